#include "platform/win32/native_window.hpp"

#include "platform/win32/control_ids.hpp"
#include "platform/win32/dialogs.hpp"
#include "platform/win32/first_window_wait.hpp"
#include "platform/win32/text_convert.hpp"

namespace qelvano {
namespace {

constexpr int kIconResource = 1;

const wchar_t* RegisterWindowClass(const WindowLayout& layout, std::wstring& name) {
  // The main window's class is how a second instance finds it; the others share one class.
  name = layout.class_name.empty() ? L"qelvano.window" : Widen(layout.class_name);
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW existing{};
  existing.cbSize = sizeof existing;
  if (GetClassInfoExW(instance, name.c_str(), &existing)) return name.c_str();
  WNDCLASSEXW window_class{};
  window_class.cbSize = sizeof window_class;
  window_class.lpfnWndProc = DefWindowProcW;  // the trampoline takes over at WM_NCCREATE
  window_class.hInstance = instance;
  window_class.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(kIconResource));
  window_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  window_class.lpszClassName = name.c_str();
  RegisterClassExW(&window_class);
  return name.c_str();
}

// The window's outer rectangle at the look's DPI, centred on the primary screen.
RECT CentredBounds(const WindowLayout& layout, const Look& look) {
  const int width = look.Scale(layout.outer.width);
  const int height = look.Scale(layout.outer.height);
  const int left = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
  const int top = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
  return {left, top, left + width, top + height};
}

}  // namespace

NativeWindow::NativeWindow(const WindowView& model, UserInput& input, Win32EventLoop& loop,
                           const Look& screen, HWND owner)
    : model_(model), input_(input), loop_(loop), look_(screen.Face(), screen.Dpi()) {
  const WindowLayout& layout = model.Layout();
  std::wstring class_name;
  RegisterWindowClass(layout, class_name);
  DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
  if (layout.minimize_box) style |= WS_MINIMIZEBOX;
  DWORD extended = WS_EX_CONTROLPARENT;
  if (layout.always_on_top) extended |= WS_EX_TOPMOST;
  RECT bounds = CentredBounds(layout, look_);
  handle_ = CreateWindowExW(extended, class_name.c_str(), Widen(layout.caption).c_str(), style,
                            bounds.left, bounds.top, bounds.right - bounds.left,
                            bounds.bottom - bounds.top, layout.taskbar_button ? nullptr : owner,
                            nullptr, GetModuleHandleW(nullptr), nullptr);
  if (handle_ == nullptr) return;
  SetWindowLongPtrW(handle_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  SetWindowLongPtrW(handle_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&WindowProc));
  // The screen it opened on may have a DPI of its own (a projector made the primary screen after
  // the session began): sized for that one, before anything is placed.
  const int dpi = WindowDpi(handle_, look_.Dpi());
  if (dpi != look_.Dpi()) {
    look_.SetDpi(dpi);
    bounds = CentredBounds(layout, look_);
    SetWindowPos(handle_, nullptr, bounds.left, bounds.top, bounds.right - bounds.left,
                 bounds.bottom - bounds.top, SWP_NOZORDER | SWP_NOACTIVATE);
  }
  CreateControls();
  ShowWindow(handle_, SW_SHOW);
  UpdateWindow(handle_);
  FirstWindowShown();
}

NativeWindow::~NativeWindow() {
  *alive_ = false;
  if (handle_ == nullptr) return;
  // From here on the window's messages are no input.
  SetWindowLongPtrW(handle_, GWLP_USERDATA, 0);
  for (std::size_t i = 0; i < controls_.size(); ++i) {
    if (controls_[i].handle != nullptr) {
      RemoveWindowSubclass(controls_[i].handle, &ControlProc, i);
    }
  }
  DestroyWindow(handle_);
  for (NativeControl& control : controls_)
    DestroyNativeControl(control);
}

void NativeWindow::CreateControls() {
  controls_.resize(model_.ControlCount());
  for (std::size_t i = 0; i < controls_.size(); ++i) {
    NativeControl& control = controls_[i];
    control.state = &model_.ControlAt(i);
    CreateNativeControl(control, handle_, ControlBounds(model_, *control.state, look_),
                        kFirstControlId + static_cast<int>(i), look_);
    if (control.handle == nullptr) continue;
    SetWindowSubclass(control.handle, &ControlProc, i, reinterpret_cast<DWORD_PTR>(this));
  }
  StackContainersBeneath();
  ShowShownControls();
}

void NativeWindow::PlaceControls() {
  for (NativeControl& control : controls_) {
    if (control.handle == nullptr) continue;
    const RECT bounds = ControlBounds(model_, *control.state, look_);
    SetWindowPos(control.handle, nullptr, bounds.left, bounds.top, bounds.right - bounds.left,
                 bounds.bottom - bounds.top, SWP_NOZORDER | SWP_NOACTIVATE);
    ApplyProperty(control, Property::Font, look_);
  }
}

void NativeWindow::OnDpiChanged(int dpi, const RECT* suggested) {
  if (dpi <= 0) return;
  look_.SetDpi(dpi);
  ++updating_;  // resizing the boxes is no input
  if (suggested != nullptr) {
    SetWindowPos(handle_, nullptr, suggested->left, suggested->top,
                 suggested->right - suggested->left, suggested->bottom - suggested->top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  }
  PlaceControls();
  --updating_;
  RedrawWindow(handle_, nullptr, nullptr, RDW_ERASE | RDW_INVALIDATE | RDW_ALLCHILDREN);
}

void NativeWindow::StackContainersBeneath() {
  // A new child window goes beneath its siblings, so a container created before what it holds
  // would paint over all of it. Once every control exists, the containers go to the bottom, the
  // last one first: a container precedes what it holds, so each ends up above the container it
  // stands in. The other controls keep the layout's order, which the Tab key follows; a container
  // that takes the focus moves to the end of that round, the same round when it comes first.
  for (auto control = controls_.rbegin(); control != controls_.rend(); ++control) {
    const ControlKind kind = control->state->Kind();
    if (control->handle == nullptr ||
        (kind != ControlKind::TabControl && kind != ControlKind::GroupBox)) {
      continue;
    }
    SetWindowPos(control->handle, HWND_BOTTOM, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }
}

void NativeWindow::ShowShownControls() {
  for (NativeControl& control : controls_) {
    if (control.handle == nullptr) continue;
    const bool shown = model_.IsShown(*control.state);
    if ((IsWindowVisible(control.handle) != FALSE) != shown) {
      ShowWindow(control.handle, shown ? SW_SHOWNA : SW_HIDE);
    }
  }
}

NativeControl* NativeWindow::Find(HWND handle) {
  if (handle == nullptr) return nullptr;
  for (NativeControl& control : controls_) {
    if (control.handle == handle) return &control;
  }
  return nullptr;
}

NativeControl* NativeWindow::FindById(int id) {
  const int index = id - kFirstControlId;
  if (index < 0 || index >= static_cast<int>(controls_.size())) return nullptr;
  return &controls_[static_cast<std::size_t>(index)];
}

bool NativeWindow::Report(const std::function<void()>& report) {
  const std::shared_ptr<bool> alive = alive_;
  loop_.Guard(report);
  return *alive;
}

void NativeWindow::Update(const ControlView& state, Property property) {
  NativeControl* control = nullptr;
  for (NativeControl& candidate : controls_) {
    if (candidate.state == &state) control = &candidate;
  }
  if (control == nullptr) return;
  ++updating_;
  if (property == Property::Visible || property == Property::CurrentPage) {
    ApplyProperty(*control, property, look_);
    ShowShownControls();
  } else if (property == Property::Focus) {
    if (control->handle != nullptr && GetFocus() != control->handle) SetFocus(control->handle);
  } else {
    ApplyProperty(*control, property, look_);
  }
  --updating_;
}

void NativeWindow::UpdateItems(const ControlView& state, ItemChange change) {
  for (NativeControl& control : controls_) {
    if (control.state != &state) continue;
    ++updating_;
    ApplyItemChange(control, change);
    --updating_;
  }
}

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
  // Esc reaches the window as IDCANCEL, which nothing handles.
  return IsDialogMessageW(handle_, &message) != FALSE;
}

// --- Messages of the window ------------------------------------------------------------------

LRESULT CALLBACK NativeWindow::WindowProc(HWND window, UINT message, WPARAM w, LPARAM l) {
  auto* self = reinterpret_cast<NativeWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (self == nullptr) return DefWindowProcW(window, message, w, l);
  return self->OnMessage(message, w, l);
}

LRESULT NativeWindow::OnMessage(UINT message, WPARAM w, LPARAM l) {
  switch (message) {
    case WM_CLOSE: {
      const std::string_view name = model_.Name();
      UserInput& input = input_;
      Report([&input, name] { input.UserRequestClose(name); });
      return 0;
    }
    case WM_COMMAND:
      if (updating_ == 0) OnCommand(LOWORD(w), HIWORD(w));
      return 0;
    case WM_NOTIFY:
      if (updating_ == 0) OnNotify(*reinterpret_cast<const NMHDR*>(l));
      return 0;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
      return OnColour(reinterpret_cast<HDC>(w), reinterpret_cast<HWND>(l));
    case WM_DRAWITEM:
      OnDrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(l));
      return TRUE;
    case WM_ERASEBKGND: {
      RECT client;
      GetClientRect(handle_, &client);
      FillRect(reinterpret_cast<HDC>(w), &client, look_.Brush(model_.Layout().background));
      return 1;
    }
    case WM_RBUTTONDOWN:
      OnRightButton({GET_X_LPARAM(l), GET_Y_LPARAM(l)});
      return 0;
    case WM_CONTEXTMENU:
      // (-1, -1) is the menu key or Shift+F10. The one the right button's release sends is
      // not handled: the menu opened on the press.
      if (GET_X_LPARAM(l) == -1 && GET_Y_LPARAM(l) == -1) OnMenuKey();
      return 0;
    case WM_DPICHANGED:
      // The X and the Y DPI are the same on Windows; fonts go by the Y one.
      OnDpiChanged(HIWORD(w), reinterpret_cast<const RECT*>(l));
      return 0;
    case WM_NCHITTEST: {
      const LRESULT hit = DefWindowProcW(handle_, message, w, l);
      // A window without a title bar of its own use is dragged by its background.
      return hit == HTCLIENT && model_.Layout().drag_by_background ? HTCAPTION : hit;
    }
    default:
      return DefWindowProcW(handle_, message, w, l);
  }
}

void NativeWindow::OnCommand(int id, int code) {
  NativeControl* control = FindById(id);
  if (control == nullptr || control->handle == nullptr) return;  // IDOK, IDCANCEL: nothing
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
    case ControlKind::ListBox:
    case ControlKind::ComboBox: {
      const bool list = control->state->Kind() == ControlKind::ListBox;
      const int index =
          static_cast<int>(SendMessageW(handle, list ? LB_GETCURSEL : CB_GETCURSEL, 0, 0));
      if (code == (list ? LBN_SELCHANGE : CBN_SELCHANGE)) {
        Report([&] { input.UserSelect(window, name, index); });
      } else if (list && code == LBN_DBLCLK && index >= 0) {
        Report([&] { input.UserDoubleClickItem(window, name, index); });
      }
      break;
    }
    default:  // an edit box: each of its edits reached the model as input before
      break;
  }
}

void NativeWindow::OnNotify(const NMHDR& header) {
  NativeControl* control = Find(header.hwndFrom);
  if (control == nullptr || header.code != static_cast<UINT>(TCN_SELCHANGE)) return;
  const int page = static_cast<int>(SendMessageW(control->handle, TCM_GETCURSEL, 0, 0));
  const std::string_view window = model_.Name();
  const std::string_view name = control->state->Name();
  UserInput& input = input_;
  Report([&] { input.UserSwitchPage(window, name, page); });
}

LRESULT NativeWindow::OnColour(HDC dc, HWND child) {
  const NativeControl* control = Find(child);
  const Colour background =
      control != nullptr ? control->state->row->background : model_.Layout().background;
  const Colour text = control != nullptr ? control->state->text_colour : kBlack;
  SetTextColor(dc, Look::ToColorRef(text));
  SetBkColor(dc, Look::ToColorRef(background));
  SetBkMode(dc, OPAQUE);
  return reinterpret_cast<LRESULT>(look_.Brush(background));
}

void NativeWindow::OnDrawItem(const DRAWITEMSTRUCT& item) {
  NativeControl* control = Find(item.hwndItem);
  if (control == nullptr) return;
  RECT bounds = item.rcItem;
  if (control->state->Kind() == ControlKind::PictureBox) {
    FillRect(item.hDC, &bounds, look_.Brush(control->state->row->background));
    if (control->picture) control->picture->Draw(item.hDC, bounds);
    return;
  }
  // The colour picker: a push button with the chosen colour inside it.
  const bool pushed = (item.itemState & ODS_SELECTED) != 0;
  DrawFrameControl(item.hDC, &bounds, DFC_BUTTON, DFCS_BUTTONPUSH | (pushed ? DFCS_PUSHED : 0));
  const int inset = look_.Scale(4);
  InflateRect(&bounds, -inset, -inset);
  FillRect(item.hDC, &bounds, look_.Brush(control->state->colour));
  FrameRect(item.hDC, &bounds, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  if ((item.itemState & ODS_FOCUS) != 0) {
    InflateRect(&bounds, inset / 2, inset / 2);
    DrawFocusRect(item.hDC, &bounds);
  }
}

void NativeWindow::OnRightButton(POINT client) {
  // Labels let the click through to the window: it names the label under the pointer.
  const HWND child = ChildWindowFromPointEx(handle_, client, CWP_SKIPINVISIBLE);
  const NativeControl* control = Find(child);
  const std::string_view window = model_.Name();
  const std::string_view name = control != nullptr ? control->state->Name() : std::string_view();
  POINT screen = client;
  ClientToScreen(handle_, &screen);
  UserInput& input = input_;
  Report([&] { input.UserRightButtonDown(window, name, {screen.x, screen.y}); });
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

// --- Messages of the controls ------------------------------------------------------------------

LRESULT CALLBACK NativeWindow::ControlProc(HWND window, UINT message, WPARAM w, LPARAM l,
                                           UINT_PTR index, DWORD_PTR self) {
  auto* owner = reinterpret_cast<NativeWindow*>(self);
  if (message == WM_NCDESTROY) RemoveWindowSubclass(window, &ControlProc, index);
  if (owner == nullptr || index >= owner->controls_.size()) {
    return DefSubclassProc(window, message, w, l);
  }
  NativeControl& control = owner->controls_[index];
  if (control.state->Kind() == ControlKind::EditBox && message == EM_CANUNDO) {
    return EditQuery(control, message);
  }
  if (owner->OnControlMessage(control, message, w, l)) return message == EM_UNDO ? TRUE : 0;
  return DefSubclassProc(window, message, w, l);
}

LRESULT NativeWindow::EditQuery(const NativeControl& control, UINT) {
  const EditMenuState states = EditMenuOf(*control.state, false);
  return states.undo || states.redo ? TRUE : FALSE;
}

bool NativeWindow::OnControlMessage(NativeControl& control, UINT message, WPARAM w, LPARAM l) {
  const std::string_view window = model_.Name();
  const std::string_view name = control.state->Name();
  UserInput& input = input_;
  switch (message) {
    case WM_SETFOCUS:
      if (updating_ == 0) {
        DefSubclassProc(control.handle, message, w, l);
        Report([&] { input.UserFocus(window, name); });
        return true;
      }
      return false;
    case WM_KILLFOCUS:
      // Leaving the box rewrites an integer box with the caret where it was.
      if (updating_ == 0 && control.state->Kind() == ControlKind::EditBox) {
        Edit(control, [](UserInput&, std::string_view, std::string_view) {});
      }
      return false;
    case WM_RBUTTONDOWN: {
      POINT screen{GET_X_LPARAM(l), GET_Y_LPARAM(l)};
      ClientToScreen(control.handle, &screen);
      Report([&] { input.UserRightButtonDown(window, name, {screen.x, screen.y}); });
      return false;
    }
    default:
      return control.state->Kind() == ControlKind::EditBox && OnEditMessage(control, message, w, l);
  }
}

bool NativeWindow::OnEditMessage(NativeControl& control, UINT message, WPARAM w, LPARAM l) {
  switch (message) {
    case WM_CHAR:
    case WM_IME_CHAR:
      return OnChar(control, static_cast<wchar_t>(w));
    case WM_IME_COMPOSITION:
      OnComposition(control, w, l);
      return true;
    case WM_KEYDOWN:
      if (w != VK_DELETE) return false;
      if (GetKeyState(VK_SHIFT) < 0) {
        DefSubclassProc(control.handle, WM_COPY, 0, 0);
        return EditWith(control, &UserInput::UserDeleteSelection);
      }
      return EditWith(control, &UserInput::UserDelete);
    case WM_PASTE:
      OnPaste(control);
      return true;
    case WM_CUT:
      DefSubclassProc(control.handle, WM_COPY, 0, 0);
      return EditWith(control, &UserInput::UserDeleteSelection);
    case WM_CLEAR:
      return EditWith(control, &UserInput::UserDeleteSelection);
    case WM_UNDO:
    case EM_UNDO:
      return UndoKey(control);
    default:
      return false;
  }
}

bool NativeWindow::UndoKey(NativeControl& control) {
  Edit(control, [](UserInput& input, std::string_view window, std::string_view box) {
    input.UserEditKey(window, box, EditKey::Undo);
  });
  return true;
}

bool NativeWindow::EditWith(NativeControl& control, EditEntry entry) {
  Edit(control, [entry](UserInput& input, std::string_view window, std::string_view box) {
    (input.*entry)(window, box);
  });
  return true;
}

void NativeWindow::Edit(
    NativeControl& control,
    const std::function<void(UserInput&, std::string_view, std::string_view)>& edit) {
  DWORD start = 0;
  DWORD end = 0;
  SendMessageW(control.handle, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
               reinterpret_cast<LPARAM>(&end));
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

bool NativeWindow::OnChar(NativeControl& control, wchar_t character) {
  switch (character) {
    case L'\b':
      return EditWith(control, &UserInput::UserBackspace);
    case 0x16:  // Ctrl+V
      OnPaste(control);
      return true;
    case 0x18:  // Ctrl+X
      DefSubclassProc(control.handle, WM_COPY, 0, 0);
      return EditWith(control, &UserInput::UserDeleteSelection);
    case 0x1A:  // Ctrl+Z
      return UndoKey(control);
    case 0x7F:  // Ctrl+Backspace: no edit of its own here
      return true;
    default:
      break;
  }
  // Other control keys (copy, select all, Tab) stay with the edit box.
  if (character < 0x20) return false;
  if (character >= 0xD800 && character <= 0xDBFF) {
    high_surrogate_ = character;
    return true;
  }
  std::wstring typed;
  if (character >= 0xDC00 && character <= 0xDFFF && high_surrogate_ != 0) typed += high_surrogate_;
  high_surrogate_ = 0;
  typed += character;
  const std::string text = Narrow(typed);
  Edit(control, [&text](UserInput& input, std::string_view window, std::string_view box) {
    input.UserType(window, box, text);
  });
  return true;
}

void NativeWindow::OnComposition(NativeControl& control, WPARAM w, LPARAM l) {
  constexpr LPARAM kResult =
      GCS_RESULTSTR | GCS_RESULTREADSTR | GCS_RESULTCLAUSE | GCS_RESULTREADCLAUSE;
  // What is still being composed shows in the input method's own window. The box shows only the
  // model's text: an edit box that composes in place (Wine's does) would move its caret away
  // from the model's selection, and the result would land beside it.
  if ((l & ~kResult) != 0) DefWindowProcW(control.handle, WM_IME_COMPOSITION, w, l & ~kResult);
  if ((l & GCS_RESULTSTR) == 0) return;
  std::wstring result;
  if (HIMC context = ImmGetContext(control.handle)) {
    const LONG bytes = ImmGetCompositionStringW(context, GCS_RESULTSTR, nullptr, 0);
    if (bytes > 0) {
      result.resize(static_cast<std::size_t>(bytes) / sizeof(wchar_t));
      ImmGetCompositionStringW(context, GCS_RESULTSTR, result.data(), static_cast<DWORD>(bytes));
    }
    ImmReleaseContext(control.handle, context);
  }
  if (result.empty()) return;
  const std::string text = Narrow(result);
  Edit(control, [&text](UserInput& input, std::string_view window, std::string_view box) {
    input.UserCommitComposition(window, box, text);
  });
}

void NativeWindow::OnPaste(NativeControl& control) {
  const std::optional<std::string> text = ReadClipboardText(handle_);
  if (!text) return;
  // The clipboard ends lines with CR LF; the model takes either.
  Edit(control, [&text](UserInput& input, std::string_view window, std::string_view box) {
    input.UserPaste(window, box, *text);
  });
}

}  // namespace qelvano
