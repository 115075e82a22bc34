// The native window of each control kind, and how a property of the control model reaches it.
// What a control does with the user's input is the window's (native_window.hpp).
#pragma once

#include <memory>
#include <string>

#include "platform/win32/look.hpp"
#include "platform/win32/picture.hpp"
#include "ui/toolkit.hpp"
#include "ui/window.hpp"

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

// Pushes the model's value of one property to the native window. Shown state and focus are the
// window's, as they involve the other controls.
void ApplyProperty(NativeControl& control, Property property, Look& look);

// Shows one inserted or removed item of a list or combo box, or all of them anew. The selection
// follows as its own property.
void ApplyItemChange(const NativeControl& control, ItemChange change);

// The control's text as the native window holds it.
std::wstring NativeText(HWND handle);

}  // namespace qelvano
