// What the model pushes: each property and item change of a control, shown at once. The
// notifications the native controls send meanwhile are the backend's own doing, no input.
#include "platform/win32/native_window.hpp"

namespace qelvano {

void NativeWindow::Update(const ControlView& view, Property property) {
  NativeControl* control = Find(view);
  if (control == nullptr) return;
  ++updating_;
  switch (property) {
    case Property::Visible:
    case Property::CurrentPage:
      // What a tab page holds comes and goes with it.
      ApplyProperty(*control, property, look_);
      ShowShownControls();
      break;
    case Property::Focus:
      if (control->handle != nullptr && GetFocus() != control->handle) SetFocus(control->handle);
      break;
    default:
      ApplyProperty(*control, property, look_);
      break;
  }
  --updating_;
}

void NativeWindow::UpdateItems(const ControlView& view, ItemChange change) {
  NativeControl* control = Find(view);
  if (control == nullptr) return;
  ++updating_;
  ApplyItemChange(*control, change);
  --updating_;
}

}  // namespace qelvano
