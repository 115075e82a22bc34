// Keys taken from the window's messages before they are dispatched: Enter goes to the model's
// rule, the menu key opens the model's menu, the arrows choose among radio buttons, and Tab, the
// other arrows and the rest of the dialog keys go to the system's dialog manager.
#include "platform/win32/native_window.hpp"

namespace qelvano {

bool NativeWindow::PreTranslate(MSG& message) {
  if (message.message == WM_KEYDOWN && message.wParam == VK_RETURN) {
    // An edit box that takes Enter inserts the line break at its native caret.
    NativeControl* focused = Find(GetFocus());
    if (focused != nullptr && focused->state->Kind() == ControlKind::EditBox) {
      Edit(*focused, [](UserInput& input, std::string_view window, std::string_view) {
        input.UserPressEnter(window);
      });
    } else {
      const std::string_view name = model_.Name();
      UserInput& input = input_;
      Report([&input, name] { input.UserPressEnter(name); });
    }
    return true;
  }
  if ((message.message == WM_KEYDOWN || message.message == WM_KEYUP) && message.wParam == VK_APPS) {
    // Windows turns the released menu key into WM_CONTEXTMENU at (-1, -1) in DefWindowProc, and
    // Wine does not: taken here, it works alike on both, and once.
    if (message.message == WM_KEYUP) {
      SendMessageW(message.hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(message.hwnd),
                   MAKELPARAM(-1, -1));
    }
    return true;
  }
  if (message.message == WM_KEYDOWN && (message.wParam == VK_UP || message.wParam == VK_DOWN ||
                                        message.wParam == VK_LEFT || message.wParam == VK_RIGHT)) {
    const NativeControl* focused = Find(GetFocus());
    if (focused != nullptr && focused->state->Kind() == ControlKind::RadioButton) {
      ChooseNextRadioButton(focused->handle, message.wParam == VK_UP || message.wParam == VK_LEFT);
      return true;
    }
  }
  // Esc reaches the window as IDCANCEL, which nothing handles.
  return IsDialogMessageW(handle_, &message) != FALSE;
}

void NativeWindow::ChooseNextRadioButton(HWND from, bool previous) {
  // The dialog manager moves the focus only: it chooses only buttons that check themselves, and
  // the model checks these.
  const HWND next = GetNextDlgGroupItem(handle_, from, previous);
  const NativeControl* chosen = Find(next);
  if (next == from || chosen == nullptr || chosen->state->Kind() != ControlKind::RadioButton) {
    return;
  }
  const std::string_view window = model_.Name();
  const std::string_view name = chosen->state->Name();
  UserInput& input = input_;
  // Chosen before it takes the focus: Windows clicks a radio button that gains the focus
  // unchosen, which would choose it twice.
  if (Report([&] { input.UserClick(window, name); })) SetFocus(next);
}

}  // namespace qelvano
