// One open window of the control model as a native top-level window: it makes the native
// controls, shows what the model pushes and reports the user's input, which the model decides
// on. The model is read through its views, never written. Its parts, one file each:
//   native_window.cpp     creation, the window procedure's trampoline, destruction, the report
//   window_messages.cpp   the window's own messages, one handler each
//   painting.cpp          colours, the owner-drawn controls and the background
//   tab_pages.cpp         the face of the controls on a tab control's page
//   check_boxes.cpp       check boxes that show their glyph alone, at the window's DPI
//   window_controls.cpp   the controls made, stacked, shown and placed at the window's DPI
//   control_updates.cpp   what the model pushes
//   key_translation.cpp   keys taken before dispatch: Enter, the menu key, the dialog keys
//   control_messages.cpp  the controls' messages: focus and the right button
//   edit_input.cpp        what the user does in an edit box, with its native caret
#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/win32/frame_pacer.hpp"
#include "platform/win32/look.hpp"
#include "platform/win32/native_controls.hpp"
#include "platform/win32/page_background.hpp"
#include "platform/win32/win32_event_loop.hpp"
#include "ui/user_input.hpp"
#include "ui/view.hpp"

namespace qelvano {

class NativeWindow {
 public:
  // Creates the window and its controls, centred on the screen, and shows it. The window takes
  // the screen's face and, until it learns its own, its DPI. Windows without a taskbar button are
  // owned by `owner`, a hidden window. Labels' texts go through `pacer`.
  NativeWindow(const WindowView& model, UserInput& input, Win32EventLoop& loop, FramePacer& pacer,
               const Look& screen, HWND owner);
  ~NativeWindow();
  NativeWindow(const NativeWindow&) = delete;
  NativeWindow& operator=(const NativeWindow&) = delete;

  HWND Handle() const { return handle_; }
  const WindowView& Model() const { return model_; }

  void Update(const ControlView& control, Property property);
  void UpdateItems(const ControlView& control, ItemChange change);
  void SetEnabled(bool enabled) { EnableWindow(handle_, enabled); }
  // Enter goes to the model's rule; Tab and the arrows to the dialog manager. True when handled.
  bool PreTranslate(MSG& message);

 private:
  // --- The window's messages ---------------------------------------------------------------------
  // Attaches the window at WM_NCCREATE (`this` comes as the creation parameter) and hands every
  // later message to HandleMessage.
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM w, LPARAM l);
  LRESULT HandleMessage(UINT message, WPARAM w, LPARAM l);
  LRESULT OnClose();
  LRESULT OnCommand(int id, int code);
  LRESULT OnNotify(const NMHDR& header);
  LRESULT OnRightButtonDown(POINT client);
  LRESULT OnContextMenu(POINT screen);
  LRESULT OnHitTest(WPARAM w, LPARAM l);
  // The window went to a screen of another DPI: everything follows, in the rectangle the system
  // suggests for the window.
  LRESULT OnDpiChanged(int dpi, const RECT* suggested);
  LRESULT OnColour(HDC dc, HWND child);
  // The tab control whose page the control stands on and takes the face of, or nothing.
  HWND TabsBehind(const NativeControl& control);
  // The brush of the page behind a control on a tab page, with the colours set on `dc`; nothing
  // for other controls.
  HBRUSH PageColour(HDC dc, const NativeControl& control);
  // The tab controls' pages, on the window's background.
  void PaintTabPages(HDC dc);
  LRESULT OnDrawItem(const DRAWITEMSTRUCT& item);
  // A check box about to be drawn: one that shows its glyph alone is drawn here where the system
  // would draw its glyph at another DPI than the window's.
  LRESULT OnCheckBoxDraw(const NativeControl& control, const NMCUSTOMDRAW& draw);
  LRESULT OnEraseBackground(HDC dc);
  // The menu key or Shift+F10.
  void OnMenuKey();
  // An arrow key on a radio button: the next one of its group is chosen and takes the focus.
  void ChooseNextRadioButton(HWND from, bool previous);

  // --- The controls ------------------------------------------------------------------------------
  void CreateControls();
  // Every control at its layout rectangle and in its fonts at the window's DPI.
  void PlaceControls();
  // Tab controls and group boxes beneath the controls they hold, in the z-order.
  void StackContainersBeneath();
  void GroupRadioButtons();
  void ShowShownControls();

  // --- The controls' messages --------------------------------------------------------------------
  static LRESULT CALLBACK ControlProc(HWND window, UINT message, WPARAM w, LPARAM l, UINT_PTR index,
                                      DWORD_PTR self);
  LRESULT HandleControlMessage(NativeControl& control, UINT message, WPARAM w, LPARAM l);
  LRESULT OnControlFocus(NativeControl& control, WPARAM w, LPARAM l);
  LRESULT OnControlFocusLost(NativeControl& control, WPARAM w, LPARAM l);
  LRESULT OnControlRightButtonDown(NativeControl& control, WPARAM w, LPARAM l);
  // A group box paints only its frame and caption: on a tab page, what lies inside is the page.
  LRESULT OnControlErase(NativeControl& control, HDC dc);
  LRESULT OnShownText(const NativeControl& control, WPARAM size, LPARAM buffer);

  // --- Edit boxes --------------------------------------------------------------------------------
  LRESULT HandleEditMessage(NativeControl& control, UINT message, WPARAM w, LPARAM l);
  // What the box answers about its own undo step: the model's.
  static LRESULT OnCanUndo(const NativeControl& control);
  LRESULT OnChar(NativeControl& control, UINT message, WPARAM w, LPARAM l);
  LRESULT OnEditKeyDown(NativeControl& control, WPARAM w, LPARAM l);
  // The input method's messages about the composition; only its result string is input.
  LRESULT OnComposition(NativeControl& control, WPARAM w, LPARAM l);
  void OnPaste(NativeControl& control);
  // The selection goes to the clipboard first, then the model takes it out.
  void OnCut(NativeControl& control);
  // Ctrl+Z, as typed or sent as WM_UNDO: the model decides whether it goes back or forth.
  void OnUndoKey(NativeControl& control);
  // Reports an edit to the model, after the native caret and selection, which only the native
  // box knows until then.
  void Edit(NativeControl& control,
            const std::function<void(UserInput&, std::string_view, std::string_view)>& edit);
  using EditEntry = void (UserInput::*)(std::string_view window, std::string_view control);
  void EditWith(NativeControl& control, EditEntry entry);

  NativeControl* Find(HWND handle);
  NativeControl* FindById(int id);
  NativeControl* Find(const ControlView& view);
  // Reports to the model inside the loop's guard, once every changing label shows the model's
  // text. The report may destroy this window: false then, and nothing of it is touched
  // afterwards.
  bool Report(const std::function<void()>& report);

  const WindowView& model_;
  UserInput& input_;
  Win32EventLoop& loop_;
  FramePacer& pacer_;
  Look look_;  // at this window's DPI
  PageBackground page_background_;
  HWND handle_ = nullptr;
  std::vector<NativeControl> controls_;  // one per control of the model, in its order
  int updating_ = 0;  // the backend itself is changing a control: its notifications are not input
  wchar_t high_surrogate_ = 0;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace qelvano
