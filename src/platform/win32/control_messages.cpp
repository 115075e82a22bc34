// The messages of the controls, through one subclass procedure: the focus and the right button
// of every control are input; an edit box's keys and texts go on to edit_input.cpp. All else is
// the control's own.
#include <algorithm>

#include "platform/win32/control_ids.hpp"
#include "platform/win32/native_window.hpp"

namespace qelvano {

LRESULT CALLBACK NativeWindow::ControlProc(HWND window, UINT message, WPARAM w, LPARAM l,
                                           UINT_PTR index, DWORD_PTR self) {
  auto* owner = reinterpret_cast<NativeWindow*>(self);
  if (message == WM_NCDESTROY) RemoveWindowSubclass(window, &ControlProc, index);
  if (owner == nullptr || index >= owner->controls_.size()) {
    return DefSubclassProc(window, message, w, l);
  }
  return owner->HandleControlMessage(owner->controls_[index], message, w, l);
}

LRESULT NativeWindow::HandleControlMessage(NativeControl& control, UINT message, WPARAM w,
                                           LPARAM l) {
  switch (message) {
    case WM_SETFOCUS:
      return OnControlFocus(control, w, l);
    case WM_KILLFOCUS:
      return OnControlFocusLost(control, w, l);
    case WM_RBUTTONDOWN:
      return OnControlRightButtonDown(control, w, l);
    case WM_ERASEBKGND:
      return OnControlErase(control, reinterpret_cast<HDC>(w));
    case kShownTextMessage:
      return OnShownText(control, w, l);
    default:
      if (control.state->Kind() == ControlKind::EditBox) {
        return HandleEditMessage(control, message, w, l);
      }
      return DefSubclassProc(control.handle, message, w, l);
  }
}

LRESULT NativeWindow::OnShownText(const NativeControl& control, WPARAM size, LPARAM buffer) {
  const std::wstring* newest = pacer_.Newest(control.handle);
  const std::wstring text = newest != nullptr ? *newest : NativeText(control.handle);
  if (size == 0 || buffer == 0) return static_cast<LRESULT>(text.size());
  const std::size_t copied = std::min<std::size_t>(text.size(), size - 1);
  auto* out = reinterpret_cast<wchar_t*>(buffer);
  text.copy(out, copied);
  out[copied] = L'\0';
  return static_cast<LRESULT>(copied);
}

LRESULT NativeWindow::OnControlFocus(NativeControl& control, WPARAM w, LPARAM l) {
  const LRESULT result = DefSubclassProc(control.handle, WM_SETFOCUS, w, l);
  // The focus the backend moves to show the model's is no input.
  if (updating_ == 0) {
    const std::string_view window = model_.Name();
    const std::string_view name = control.state->Name();
    UserInput& input = input_;
    Report([&] { input.UserFocus(window, name); });
  }
  return result;
}

LRESULT NativeWindow::OnControlFocusLost(NativeControl& control, WPARAM w, LPARAM l) {
  const HWND handle = control.handle;  // the report may destroy this window
  // Leaving the box rewrites an integer box; the model learns first where the caret was.
  if (updating_ == 0 && control.state->Kind() == ControlKind::EditBox) {
    Edit(control, [](UserInput&, std::string_view, std::string_view) {});
  }
  return DefSubclassProc(handle, WM_KILLFOCUS, w, l);
}

LRESULT NativeWindow::OnControlRightButtonDown(NativeControl& control, WPARAM w, LPARAM l) {
  const HWND handle = control.handle;  // the report may destroy this window
  POINT screen{GET_X_LPARAM(l), GET_Y_LPARAM(l)};
  ClientToScreen(handle, &screen);
  const std::string_view window = model_.Name();
  const std::string_view name = control.state->Name();
  UserInput& input = input_;
  Report([&] { input.UserRightButtonDown(window, name, {screen.x, screen.y}); });
  return DefSubclassProc(handle, WM_RBUTTONDOWN, w, l);
}

}  // namespace qelvano
