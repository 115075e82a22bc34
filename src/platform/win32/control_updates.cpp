// What the model pushes: each property and item change of a control, shown at once, except a
// label's text rewritten within a frame, which shows at the frame's end. The notifications the
// native controls send meanwhile are the backend's own doing, no input.
#include "platform/win32/native_window.hpp"
#include "platform/win32/text_convert.hpp"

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
    case Property::Rolling:
      if (control->handle != nullptr) pacer_.SetRolling(control->handle, control->state->rolling);
      break;
    case Property::Text:
      if (control->state->Kind() == ControlKind::Label && control->handle != nullptr) {
        pacer_.SetText(control->handle, Widen(control->state->text));
      } else {
        ApplyProperty(*control, property, look_);
      }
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
