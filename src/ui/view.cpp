/*
 * Derives from a window's views what a backend may offer: edit-menu states, a control found by
 * name, and whether a control is on screen through its chain of containers.
 */
#include "ui/view.hpp"

namespace qelvano {

EditMenuState EditMenuOf(const ControlView& box, bool clipboard_has_text) {
  const bool editable = box.enabled && !box.read_only;
  // A read-only box with selection 2 to 5 may copy but may not cut, paste or remove.
  const bool selected = box.selection_start != box.selection_end;
  return {.undo = editable && box.can_undo,
          .redo = editable && box.can_redo,
          .cut = editable && selected,
          .copy = selected,
          .paste = editable && clipboard_has_text,
          .remove = editable && selected,
          .select_all = true};
}

const ControlView* WindowView::FindView(std::string_view control) const {
  for (const ControlView& c : AllControls()) {
    if (c.Name() == control) return &c;
  }
  return nullptr;
}

bool WindowView::IsShown(const ControlView& control) const {
  if (!control.visible) return false;
  if (control.row->container.empty()) return true;
  const ControlView* container = FindView(control.row->container);
  if (container == nullptr) return true;
  // A page below 0 ties the control to no tab page; otherwise it shows only while its tab
  // control's current page matches that page.
  if (control.row->page >= 0 && container->Kind() == ControlKind::TabControl &&
      container->current_page != control.row->page) {
    return false;
  }
  return IsShown(*container);
}

}  // namespace qelvano
