// The live state of an open window and its controls, built from a layout. Only the control model
// (Gui) writes it; backends see it through its views (view.hpp).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/event_loop.hpp"
#include "ui/layout.hpp"
#include "ui/view.hpp"

namespace qelvano {

// The other side of the user's last edit of an edit box: undo goes there, redo comes back.
struct EditUndo {
  std::string text;
  int selection_start = 0;
  int selection_end = 0;
  bool valid = false;
  bool is_redo = false;  // once undone, the step leads forward again
};

// A control as the model keeps it: what it shows, and the model's own records.
struct ControlState : ControlView {
  EditUndo undo;  // edit boxes; a write by the program forgets it
  int timer_period = 0;
  TimerId timer = 0;

  // Keeps the view's can-undo and can-redo in step with the undo record.
  void SetUndo(EditUndo step);
};

class Window final : public WindowView {
 public:
  explicit Window(const WindowLayout& layout);

  // Nothing when the window has no control of that name.
  ControlState* Find(std::string_view control);
  const ControlState* Find(std::string_view control) const;
  std::vector<ControlState>& Controls() { return controls_; }
  const std::vector<ControlState>& Controls() const { return controls_; }

  std::size_t ControlCount() const override { return controls_.size(); }
  const ControlView& ControlAt(std::size_t index) const override { return controls_[index]; }

  std::string focus;  // the control with the keyboard focus; empty = none

 private:
  std::vector<ControlState> controls_;
};

}  // namespace qelvano
