#include "platform/win32/native_window.hpp"

#include "platform/win32/accessible_names.hpp"
#include "platform/win32/control_ids.hpp"
#include "platform/win32/first_window_wait.hpp"
#include "platform/win32/text_convert.hpp"
#include "platform/win32/window_class.hpp"

namespace qelvano {

NativeWindow::NativeWindow(const WindowView& model, UserInput& input, Win32EventLoop& loop,
                           FramePacer& pacer, const Look& screen, HWND owner)
    : model_(model), input_(input), loop_(loop), pacer_(pacer), look_(screen.Face(), screen.Dpi()) {
  const WindowLayout& layout = model.Layout();
  const std::wstring class_name = RegisterWindowClass(layout, &WindowProc);
  RECT bounds = CentredBounds(layout, look_);
  // The window procedure attaches this object, and sets handle_, at the first message that
  // carries it.
  const HWND created =
      CreateWindowExW(FrameExtendedStyle(layout), class_name.c_str(), Widen(layout.caption).c_str(),
                      FrameStyle(layout), bounds.left, bounds.top, bounds.right - bounds.left,
                      bounds.bottom - bounds.top, layout.taskbar_button ? nullptr : owner, nullptr,
                      GetModuleHandleW(nullptr), this);
  if (created == nullptr) {
    handle_ = nullptr;
    return;
  }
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
  if (layout.dialog) ProvideDialogRole(handle_);
  ShowWindow(handle_, SW_SHOW);
  UpdateWindow(handle_);
  // The system tells screen readers of its own dialogs' opening and closing; ours are told too.
  if (layout.dialog) NotifyWinEvent(EVENT_SYSTEM_DIALOGSTART, handle_, OBJID_WINDOW, CHILDID_SELF);
  FirstWindowShown();
}

NativeWindow::~NativeWindow() {
  *alive_ = false;
  if (handle_ == nullptr) return;
  // From here on the window's messages are no input.
  SetWindowLongPtrW(handle_, GWLP_USERDATA, 0);
  if (model_.Layout().dialog) {
    NotifyWinEvent(EVENT_SYSTEM_DIALOGEND, handle_, OBJID_WINDOW, CHILDID_SELF);
  }
  for (std::size_t i = 0; i < controls_.size(); ++i) {
    if (controls_[i].handle != nullptr) {
      RemoveWindowSubclass(controls_[i].handle, &ControlProc, i);
      pacer_.Forget(controls_[i].handle);
    }
  }
  DestroyWindow(handle_);
  for (NativeControl& control : controls_)
    DestroyNativeControl(control);
}

LRESULT CALLBACK NativeWindow::WindowProc(HWND window, UINT message, WPARAM w, LPARAM l) {
  if (message == WM_NCCREATE) {
    auto* created = static_cast<NativeWindow*>(reinterpret_cast<CREATESTRUCTW*>(l)->lpCreateParams);
    created->handle_ = window;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(created));
  }
  auto* self = reinterpret_cast<NativeWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (self == nullptr) return DefWindowProcW(window, message, w, l);
  return self->HandleMessage(message, w, l);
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

NativeControl* NativeWindow::Find(const ControlView& view) {
  for (NativeControl& control : controls_) {
    if (control.state == &view) return &control;
  }
  return nullptr;
}

bool NativeWindow::Report(const std::function<void()>& report) {
  pacer_.Flush();
  const std::shared_ptr<bool> alive = alive_;
  loop_.Guard(report);
  return *alive;
}

}  // namespace qelvano
