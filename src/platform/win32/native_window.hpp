// One open window of the control model as a native top-level window. Its window procedure is a
// trampoline: it unpacks each message and reports the user's input to the control model, which
// decides everything; property changes come back through Update. The model is read, never written.
#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/win32/look.hpp"
#include "platform/win32/native_controls.hpp"
#include "platform/win32/win32_event_loop.hpp"
#include "ui/user_input.hpp"
#include "ui/view.hpp"

namespace qelvano {

class NativeWindow {
 public:
  // Creates the window and its controls, centred on the screen, and shows it. The window takes
  // the screen's face and, until it learns its own, its DPI. Windows without a taskbar button are
  // owned by `owner`, a hidden window.
  NativeWindow(const WindowView& model, UserInput& input, Win32EventLoop& loop, const Look& screen,
               HWND owner);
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
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM w, LPARAM l);
  static LRESULT CALLBACK ControlProc(HWND window, UINT message, WPARAM w, LPARAM l, UINT_PTR index,
                                      DWORD_PTR self);
  // What an edit box answers about its own undo step: the model's.
  static LRESULT EditQuery(const NativeControl& control, UINT message);
  LRESULT OnMessage(UINT message, WPARAM w, LPARAM l);
  // True when the message was handled and must not reach the control itself.
  bool OnControlMessage(NativeControl& control, UINT message, WPARAM w, LPARAM l);

  void CreateControls();
  // Every control at its layout rectangle and in its fonts at the window's DPI.
  void PlaceControls();
  // The window went to a screen of another DPI: everything follows, in the rectangle the system
  // suggests for the window.
  void OnDpiChanged(int dpi, const RECT* suggested);
  // Tab controls and group boxes beneath the controls they hold, in the z-order.
  void StackContainersBeneath();
  void OnCommand(int id, int code);
  void OnNotify(const NMHDR& header);
  LRESULT OnColour(HDC dc, HWND child);
  void OnDrawItem(const DRAWITEMSTRUCT& item);
  void OnRightButton(POINT client);
  // The menu key or Shift+F10: the system's WM_CONTEXTMENU at (-1, -1).
  void OnMenuKey();
  bool OnEditMessage(NativeControl& control, UINT message, WPARAM w, LPARAM l);
  bool OnChar(NativeControl& control, wchar_t character);
  void OnPaste(NativeControl& control);
  // The input method's messages about the composition; only its result string is input.
  void OnComposition(NativeControl& control, WPARAM w, LPARAM l);
  void ShowShownControls();
  // Reports an edit to the model, after the native caret and selection, which only the native
  // box knows until then.
  void Edit(NativeControl& control,
            const std::function<void(UserInput&, std::string_view, std::string_view)>& edit);
  using EditEntry = void (UserInput::*)(std::string_view window, std::string_view control);
  bool EditWith(NativeControl& control, EditEntry entry);
  // Ctrl+Z, as typed or sent as WM_UNDO: the model decides whether it goes back or forth.
  bool UndoKey(NativeControl& control);

  NativeControl* Find(HWND handle);
  NativeControl* FindById(int id);
  // Reports to the model inside the loop's guard. The report may destroy this window: false then,
  // and nothing of it is touched afterwards.
  bool Report(const std::function<void()>& report);

  const WindowView& model_;
  UserInput& input_;
  Win32EventLoop& loop_;
  Look look_;  // at this window's DPI
  HWND handle_ = nullptr;
  std::vector<NativeControl> controls_;  // one per control of the model, in its order
  int updating_ = 0;  // the backend itself is changing a control: its notifications are not input
  wchar_t high_surrogate_ = 0;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace qelvano
