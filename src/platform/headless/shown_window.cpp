/*
 * Keeps the headless screen's copy of a window's controls, taken once at construction and changed
 * afterwards only by Show and ShowItems, which find a control by name and copy just the pushed
 * property or item change from the model's control.
 */
#include "platform/headless/shown_window.hpp"

#include <algorithm>
#include <string>

namespace qelvano {

// The controls are copied by value, so later changes to the model's window stay invisible here
// until pushed.
ShownWindow::ShownWindow(const WindowView& created) : WindowView(created.Layout()) {
  enabled = created.enabled;
  for (const ControlView& control : created.AllControls())
    controls_.push_back(control);
}

ControlView* ShownWindow::Shown(std::string_view control) {
  const auto it = std::find_if(controls_.begin(), controls_.end(),
                               [&](const ControlView& c) { return c.Name() == control; });
  // The first control of that name wins; nullptr when there is none.
  return it == controls_.end() ? nullptr : &*it;
}

bool ShownWindow::Show(const ControlView& control, Property property) {
  ControlView* found = Shown(control.Name());
  if (found == nullptr) return false;
  ControlView& shown = *found;
  switch (property) {
    case Property::Text:
      shown.text = control.text;
      shown.can_undo = control.can_undo;
      shown.can_redo = control.can_redo;
      break;
    case Property::Visible:
      shown.visible = control.visible;
      break;
    case Property::Enabled:
      shown.enabled = control.enabled;
      break;
    case Property::Checked:
      shown.checked = control.checked;
      break;
    case Property::ReadOnly:
      shown.read_only = control.read_only;
      break;
    case Property::Font:
      shown.font_points = control.font_points;
      break;
    case Property::TextColour:
      shown.text_colour = control.text_colour;
      break;
    case Property::PickerColour:
      shown.colour = control.colour;
      break;
    case Property::Selected:
      shown.selected = control.selected;
      break;
    case Property::CurrentPage:
      shown.current_page = control.current_page;
      break;
    case Property::TextSelection:
      shown.selection_start = control.selection_start;
      shown.selection_end = control.selection_end;
      break;
    case Property::Focus:
      // Focus is kept once per window as a name, so giving it to another control needs no change
      // to the old one.
      focus_ = std::string(control.Name());
      break;
    case Property::Rolling:
      shown.rolling = control.rolling;
      break;
  }
  return true;
}

bool ShownWindow::ShowItems(const ControlView& control, ItemChange change) {
  ControlView* shown = Shown(control.Name());
  if (shown == nullptr) return false;
  std::vector<ListItem>& items = shown->items;
  const auto at = static_cast<std::size_t>(change.index);
  switch (change.kind) {
    case ItemChange::Kind::Inserted:
      // An insert may land at the end of the shown items but must name an item the model holds;
      // with 2 shown items, index 2 inserts control.items[2] at the end, and index 3 fails.
      if (change.index < 0 || at > items.size() || at >= control.items.size()) return false;
      items.insert(items.begin() + change.index, control.items[at]);
      return true;
    case ItemChange::Kind::Removed:
      if (change.index < 0 || at >= items.size()) return false;
      items.erase(items.begin() + change.index);
      return true;
    case ItemChange::Kind::Reset:
      // Reset takes the model's whole list, whatever the copy held.
      items = control.items;
      return true;
  }
  return false;
}

}  // namespace qelvano
