/*
 * Builds a window's live control states from its layout rows, and finds rows and states by name
 * with a linear search that returns the first match. Each state keeps a pointer to its layout row,
 * so the layout must outlive the window.
 */
#include "ui/window.hpp"

#include <algorithm>
#include <utility>

namespace qelvano {

const ControlRow* WindowLayout::Find(std::string_view control) const {
  const auto it = std::find_if(controls.begin(), controls.end(),
                               [&](const ControlRow& c) { return c.name == control; });
  return it == controls.end() ? nullptr : &*it;
}

bool WindowLayout::Rolls(std::string_view label) const {
  return std::any_of(controls.begin(), controls.end(),
                     [label](const ControlRow& row) { return row.drives == label; });
}

void ControlState::SetUndo(EditUndo step) {
  undo = std::move(step);
  // The two flags never hold together: a valid record offers undo until it is marked as redo, and
  // an invalid record clears both.
  can_undo = undo.valid && !undo.is_redo;
  can_redo = undo.valid && undo.is_redo;
}

Window::Window(const WindowLayout& layout) : WindowView(layout) {
  controls_.reserve(layout.controls.size());
  for (const ControlRow& c : layout.controls) {
    ControlState state;
    state.row = &c;
    // A save dialog's text is its title; its file name starts empty.
    if (c.kind != ControlKind::SaveDialog) state.text = std::string(c.text);
    state.visible = c.visible;
    state.enabled = c.enabled;
    state.checked = c.checked;
    state.read_only = c.edit.read_only;
    state.text_colour = c.text_colour;
    for (std::string_view item : c.items) {
      // Only list boxes and combo boxes take the layout's items, and each item starts with data 0.
      if (c.kind == ControlKind::ListBox || c.kind == ControlKind::ComboBox) {
        state.items.push_back({std::string(item), 0});
      }
    }
    state.timer_period = c.timer_period;
    controls_.push_back(std::move(state));
  }
}

ControlState* Window::Find(std::string_view control) {
  const auto it = std::find_if(controls_.begin(), controls_.end(),
                               [&](const ControlState& c) { return c.Name() == control; });
  return it == controls_.end() ? nullptr : &*it;
}

const ControlState* Window::Find(std::string_view control) const {
  // Shares the non-const search; the cast writes nothing.
  return const_cast<Window*>(this)->Find(control);
}

}  // namespace qelvano
