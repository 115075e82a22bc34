// The messages of the window itself, one small handler each: what the user did goes to the model
// as input; the rest is the system's.
#include "platform/win32/native_window.hpp"

namespace qelvano {

LRESULT NativeWindow::HandleMessage(UINT message, WPARAM w, LPARAM l) {
  switch (message) {
    case WM_CLOSE:
      return OnClose();
    case WM_COMMAND:
      return OnCommand(LOWORD(w), HIWORD(w));
    case WM_NOTIFY:
      return OnNotify(*reinterpret_cast<const NMHDR*>(l));
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
      return OnColour(reinterpret_cast<HDC>(w), reinterpret_cast<HWND>(l));
    case WM_DRAWITEM:
      return OnDrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(l));
    case WM_ERASEBKGND:
      return OnEraseBackground(reinterpret_cast<HDC>(w));
    case WM_RBUTTONDOWN:
      return OnRightButtonDown({GET_X_LPARAM(l), GET_Y_LPARAM(l)});
    case WM_CONTEXTMENU:
      return OnContextMenu({GET_X_LPARAM(l), GET_Y_LPARAM(l)});
    case WM_DPICHANGED:
      // The X and the Y DPI are the same on Windows; fonts go by the Y one.
      return OnDpiChanged(HIWORD(w), reinterpret_cast<const RECT*>(l));
    case WM_NCHITTEST:
      return OnHitTest(w, l);
    case WM_THEMECHANGED:
    case WM_SYSCOLORCHANGE:
      page_background_.Forget();
      return DefWindowProcW(handle_, message, w, l);
    default:
      return DefWindowProcW(handle_, message, w, l);
  }
}

LRESULT NativeWindow::OnClose() {
  const std::string_view name = model_.Name();
  UserInput& input = input_;
  Report([&input, name] { input.UserRequestClose(name); });
  return 0;
}

LRESULT NativeWindow::OnCommand(int id, int code) {
  // A control changed by the backend itself reports nothing; IDOK and IDCANCEL do nothing.
  NativeControl* control = FindById(id);
  if (updating_ != 0 || control == nullptr || control->handle == nullptr) return 0;
  const std::string_view window = model_.Name();
  const std::string_view name = control->state->Name();
  UserInput& input = input_;
  HWND handle = control->handle;
  switch (control->state->Kind()) {
    case ControlKind::Button:
    case ControlKind::CheckBox:
    case ControlKind::RadioButton:
    case ControlKind::ColourPicker:  // the model opens the colour dialog through the toolkit
      if (code == BN_CLICKED) Report([&] { input.UserClick(window, name); });
      break;
    case ControlKind::ListBox: {
      const int index = static_cast<int>(SendMessageW(handle, LB_GETCURSEL, 0, 0));
      if (code == LBN_SELCHANGE) {
        Report([&] { input.UserSelect(window, name, index); });
      } else if (code == LBN_DBLCLK && index >= 0) {
        Report([&] { input.UserDoubleClickItem(window, name, index); });
      }
      break;
    }
    case ControlKind::ComboBox:
      if (code == CBN_SELCHANGE) {
        const int index = static_cast<int>(SendMessageW(handle, CB_GETCURSEL, 0, 0));
        Report([&] { input.UserSelect(window, name, index); });
      }
      break;
    default:  // an edit box's own notifications: each edit reached the model as input before
      break;
  }
  return 0;
}

LRESULT NativeWindow::OnNotify(const NMHDR& header) {
  NativeControl* control = Find(header.hwndFrom);
  if (control != nullptr && header.code == static_cast<UINT>(NM_CUSTOMDRAW) &&
      control->state->Kind() == ControlKind::CheckBox) {
    return OnCheckBoxDraw(*control, reinterpret_cast<const NMCUSTOMDRAW&>(header));
  }
  if (updating_ != 0 || control == nullptr || header.code != static_cast<UINT>(TCN_SELCHANGE)) {
    return 0;
  }
  const int page = static_cast<int>(SendMessageW(control->handle, TCM_GETCURSEL, 0, 0));
  const std::string_view window = model_.Name();
  const std::string_view name = control->state->Name();
  UserInput& input = input_;
  Report([&] { input.UserSwitchPage(window, name, page); });
  return 0;
}

LRESULT NativeWindow::OnRightButtonDown(POINT client) {
  // Labels let the click through to the window: it names the label under the pointer.
  const HWND child = ChildWindowFromPointEx(handle_, client, CWP_SKIPINVISIBLE);
  const NativeControl* control = Find(child);
  const std::string_view window = model_.Name();
  const std::string_view name = control != nullptr ? control->state->Name() : std::string_view();
  POINT screen = client;
  ClientToScreen(handle_, &screen);
  UserInput& input = input_;
  Report([&] { input.UserRightButtonDown(window, name, {screen.x, screen.y}); });
  return 0;
}

LRESULT NativeWindow::OnContextMenu(POINT screen) {
  // (-1, -1) is the menu key or Shift+F10. The one the right button's release sends is not
  // handled: the menu opened on the press.
  if (screen.x == -1 && screen.y == -1) OnMenuKey();
  return 0;
}

void NativeWindow::OnMenuKey() {
  // The menu hangs from the focused control's bottom-left corner, else from the client area's.
  const NativeControl* focused = Find(GetFocus());
  POINT corner{0, 0};
  if (focused != nullptr) {
    RECT rect;
    GetWindowRect(focused->handle, &rect);
    corner = {rect.left, rect.bottom};
  } else {
    ClientToScreen(handle_, &corner);
  }
  const std::string_view window = model_.Name();
  UserInput& input = input_;
  Report([&] { input.UserRequestMenuByKeyboard(window, {corner.x, corner.y}); });
}

LRESULT NativeWindow::OnHitTest(WPARAM w, LPARAM l) {
  const LRESULT hit = DefWindowProcW(handle_, WM_NCHITTEST, w, l);
  // A window without a title bar of its own use is dragged by its background.
  return hit == HTCLIENT && model_.Layout().drag_by_background ? HTCAPTION : hit;
}

}  // namespace qelvano
