// What the user does in an edit box: keys, typed characters, an input method's result, paste,
// cut and undo. Each reaches the model as input, after the native caret and selection; the box
// itself changes nothing of its text, and shows what the model then pushes.
#include "platform/win32/dialogs.hpp"
#include "platform/win32/native_window.hpp"
#include "platform/win32/text_convert.hpp"

namespace qelvano {

LRESULT NativeWindow::HandleEditMessage(NativeControl& control, UINT message, WPARAM w, LPARAM l) {
  switch (message) {
    case EM_CANUNDO:
      return OnCanUndo(control);
    case WM_CHAR:
    case WM_IME_CHAR:
      return OnChar(control, message, w, l);
    case WM_IME_COMPOSITION:
      return OnComposition(control, w, l);
    case WM_KEYDOWN:
      return OnEditKeyDown(control, w, l);
    case WM_PASTE:
      OnPaste(control);
      return 0;
    case WM_CUT:
      OnCut(control);
      return 0;
    case WM_CLEAR:
      EditWith(control, &UserInput::UserDeleteSelection);
      return 0;
    case WM_UNDO:
      OnUndoKey(control);
      return 0;
    case EM_UNDO:
      OnUndoKey(control);
      return TRUE;
    default:
      return DefSubclassProc(control.handle, message, w, l);
  }
}

LRESULT NativeWindow::OnCanUndo(const NativeControl& control) {
  const EditMenuState states = EditMenuOf(*control.state, false);
  return states.undo || states.redo ? TRUE : FALSE;
}

LRESULT NativeWindow::OnChar(NativeControl& control, UINT message, WPARAM w, LPARAM l) {
  const auto character = static_cast<wchar_t>(w);
  switch (character) {
    case L'\b':
      EditWith(control, &UserInput::UserBackspace);
      return 0;
    case 0x16:  // Ctrl+V
      OnPaste(control);
      return 0;
    case 0x18:  // Ctrl+X
      OnCut(control);
      return 0;
    case 0x1A:  // Ctrl+Z
      OnUndoKey(control);
      return 0;
    case 0x7F:  // Ctrl+Backspace: no edit of its own here
      return 0;
    default:
      break;
  }
  // Other control keys (copy, select all, Tab) stay with the edit box.
  if (character < 0x20) return DefSubclassProc(control.handle, message, w, l);
  // A character outside the BMP comes as two messages, and reaches the model whole.
  if (character >= 0xD800 && character <= 0xDBFF) {
    high_surrogate_ = character;
    return 0;
  }
  std::wstring typed;
  if (character >= 0xDC00 && character <= 0xDFFF && high_surrogate_ != 0) typed += high_surrogate_;
  high_surrogate_ = 0;
  typed += character;
  const std::string text = Narrow(typed);
  Edit(control, [&text](UserInput& input, std::string_view window, std::string_view box) {
    input.UserType(window, box, text);
  });
  return 0;
}

LRESULT NativeWindow::OnEditKeyDown(NativeControl& control, WPARAM w, LPARAM l) {
  if (w != VK_DELETE) return DefSubclassProc(control.handle, WM_KEYDOWN, w, l);
  if (GetKeyState(VK_SHIFT) < 0) {
    OnCut(control);  // Shift+Delete
  } else {
    EditWith(control, &UserInput::UserDelete);
  }
  return 0;
}

LRESULT NativeWindow::OnComposition(NativeControl& control, WPARAM w, LPARAM l) {
  constexpr LPARAM kResult =
      GCS_RESULTSTR | GCS_RESULTREADSTR | GCS_RESULTCLAUSE | GCS_RESULTREADCLAUSE;
  // What is still being composed shows in the input method's own window. The box shows only the
  // model's text: an edit box that composes in place (Wine's does) would move its caret away
  // from the model's selection, and the result would land beside it.
  if ((l & ~kResult) != 0) DefWindowProcW(control.handle, WM_IME_COMPOSITION, w, l & ~kResult);
  if ((l & GCS_RESULTSTR) == 0) return 0;
  std::wstring result;
  if (HIMC context = ImmGetContext(control.handle)) {
    const LONG bytes = ImmGetCompositionStringW(context, GCS_RESULTSTR, nullptr, 0);
    if (bytes > 0) {
      result.resize(static_cast<std::size_t>(bytes) / sizeof(wchar_t));
      ImmGetCompositionStringW(context, GCS_RESULTSTR, result.data(), static_cast<DWORD>(bytes));
    }
    ImmReleaseContext(control.handle, context);
  }
  if (result.empty()) return 0;
  const std::string text = Narrow(result);
  Edit(control, [&text](UserInput& input, std::string_view window, std::string_view box) {
    input.UserCommitComposition(window, box, text);
  });
  return 0;
}

void NativeWindow::OnPaste(NativeControl& control) {
  const std::optional<std::string> text = ReadClipboardText(handle_);
  if (!text) return;
  // The clipboard's text as it is: its line breaks, and any lone CR in it, are the model's to
  // take.
  Edit(control, [&text](UserInput& input, std::string_view window, std::string_view box) {
    input.UserPaste(window, box, *text);
  });
}

void NativeWindow::OnCut(NativeControl& control) {
  DefSubclassProc(control.handle, WM_COPY, 0, 0);
  EditWith(control, &UserInput::UserDeleteSelection);
}

void NativeWindow::OnUndoKey(NativeControl& control) {
  Edit(control, [](UserInput& input, std::string_view window, std::string_view box) {
    input.UserEditKey(window, box, EditKey::Undo);
  });
}

void NativeWindow::EditWith(NativeControl& control, EditEntry entry) {
  Edit(control, [entry](UserInput& input, std::string_view window, std::string_view box) {
    (input.*entry)(window, box);
  });
}

void NativeWindow::Edit(
    NativeControl& control,
    const std::function<void(UserInput&, std::string_view, std::string_view)>& edit) {
  DWORD start = 0;
  DWORD end = 0;
  SendMessageW(control.handle, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
               reinterpret_cast<LPARAM>(&end));
  // Positions in the box's text count UTF-16 units, the model's count characters; a lone CR is
  // one of each.
  const std::wstring text = NativeText(control.handle);
  const int from = CodePoints(text, static_cast<int>(start));
  const int to = CodePoints(text, static_cast<int>(end));
  const std::string_view window = model_.Name();
  const std::string_view name = control.state->Name();
  UserInput& input = input_;
  Report([&] {
    input.UserMoveSelection(window, name, from, to);
    edit(input, window, name);
  });
}

}  // namespace qelvano
