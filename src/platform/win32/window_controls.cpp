// The window's controls: made from the model's views, stacked so that containers lie beneath
// what they hold, shown as the model shows them, and placed at the window's DPI.
#include "platform/win32/control_ids.hpp"
#include "platform/win32/native_window.hpp"

namespace qelvano {

void NativeWindow::CreateControls() {
  controls_.resize(model_.ControlCount());
  for (std::size_t i = 0; i < controls_.size(); ++i) {
    NativeControl& control = controls_[i];
    control.state = &model_.ControlAt(i);
    CreateNativeControl(control, handle_, ControlBounds(model_, *control.state, look_),
                        kFirstControlId + static_cast<int>(i), look_);
    if (control.handle == nullptr) continue;
    SetWindowSubclass(control.handle, &ControlProc, i, reinterpret_cast<DWORD_PTR>(this));
    // A display whose timer started before the window opened rolls from the start.
    if (control.state->rolling) pacer_.SetRolling(control.handle, true);
  }
  StackContainersBeneath();
  GroupRadioButtons();
  ShowShownControls();
}

void NativeWindow::GroupRadioButtons() {
  // Each run of radio buttons in the Tab order is a group of its own, which the arrow keys stay
  // in: its first button and the control after it begin groups. Containers lie beneath the rest.
  bool after_radio = false;
  for (NativeControl& control : controls_) {
    const ControlKind kind = control.state->Kind();
    if (control.handle == nullptr || kind == ControlKind::TabControl ||
        kind == ControlKind::GroupBox) {
      continue;
    }
    const bool radio = kind == ControlKind::RadioButton;
    if (radio != after_radio) {
      SetWindowLongW(control.handle, GWL_STYLE,
                     GetWindowLongW(control.handle, GWL_STYLE) | WS_GROUP);
    }
    after_radio = radio;
  }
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

void NativeWindow::PlaceControls() {
  for (NativeControl& control : controls_) {
    if (control.handle == nullptr) continue;
    const RECT bounds = ControlBounds(model_, *control.state, look_);
    SetWindowPos(control.handle, nullptr, bounds.left, bounds.top, bounds.right - bounds.left,
                 bounds.bottom - bounds.top, SWP_NOZORDER | SWP_NOACTIVATE);
    ApplyProperty(control, Property::Font, look_);
  }
}

LRESULT NativeWindow::OnDpiChanged(int dpi, const RECT* suggested) {
  if (dpi <= 0) return 0;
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
  return 0;
}

}  // namespace qelvano
