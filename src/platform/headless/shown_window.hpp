// The headless screen's copy of one window: what a native window would show, fed only by the
// toolkit port's calls. Tests read this copy, never the model, so a change the model forgets to
// push shows up as a stale control here, as it would on a real screen.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ui/toolkit.hpp"
#include "ui/view.hpp"

namespace qelvano {

class ShownWindow final : public WindowView {
 public:
  // Copies what the window shows as it is created.
  explicit ShownWindow(const WindowView& created);

  std::size_t ControlCount() const override { return controls_.size(); }
  const ControlView& ControlAt(std::size_t index) const override { return controls_[index]; }

  // Takes one pushed property of a control from the model's view. Text brings the box's
  // can-undo and can-redo along: they change with it. False when the push cannot apply (no such
  // control, an item out of range): a fault of the model's pushes.
  bool Show(const ControlView& control, Property property);
  bool ShowItems(const ControlView& control, ItemChange change);

  // The control the model last gave the keyboard focus; empty = none.
  const std::string& Focus() const { return focus_; }

 private:
  ControlView* Shown(std::string_view control);

  std::vector<ControlView> controls_;
  std::string focus_;
};

}  // namespace qelvano
