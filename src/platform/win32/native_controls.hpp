// The native window of each control kind, and how the model's view of a control reaches it.
// What a control does with the user's input is the window's (native_window.hpp).
#pragma once

#include <memory>
#include <string>

#include "platform/win32/look.hpp"
#include "platform/win32/picture.hpp"
#include "ui/toolkit.hpp"
#include "ui/view.hpp"

namespace qelvano {

struct NativeControl {
  const ControlView* state = nullptr;  // the model's control, read only
  HWND handle = nullptr;  // none for timers, dialogs and page containers without a strip
  HFONT font = nullptr;   // owned; none for kinds that show no text
  std::unique_ptr<Picture> picture;
};

// The control's rectangle on its window's client area, scaled: containers place their contents.
RECT ControlBounds(const WindowView& window, const ControlView& control, const Look& look);

// Creates the control's native window (hidden), or nothing for kinds that have none.
void CreateNativeControl(NativeControl& control, HWND parent, RECT bounds, int id, Look& look);
void DestroyNativeControl(NativeControl& control);

// --- Showing the model's view (control_properties.cpp) -------------------------------------------

// Whether the kind's native window shows the control's text (a picture box and a colour picker
// draw instead).
bool ShowsText(ControlKind kind);

// Shows the model's value of one property on the native window; nothing is sent when it shows
// that value already. Shown state and focus are the window's, as they involve the other controls.
void ApplyProperty(NativeControl& control, Property property, Look& look);

// Shows one inserted or removed item of a list or combo box, or all of them anew. The selection
// follows as its own property.
void ApplyItemChange(const NativeControl& control, ItemChange change);

// A list's or combo box's item height, by its font and the layout's extra height.
void ApplyItemHeight(const NativeControl& control, Look& look);

// The control's text as the native window holds it.
std::wstring NativeText(HWND handle);

}  // namespace qelvano
