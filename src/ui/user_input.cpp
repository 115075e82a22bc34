// The user's input, as every backend reports it: the standard behaviour of each control kind,
// then the event the program handles.
#include <algorithm>
#include <utility>

#include "core/text.hpp"
#include "ui/edit_text.hpp"
#include "ui/gui.hpp"

namespace qelvano {
namespace {

// Labels, picture boxes, group boxes, timers and other kinds fall to the default and never hold
// the focus. A tab control takes it only when it shows its strip, so the help window's stripless
// pages never do.
bool TakesFocus(const ControlState& control) {
  switch (control.Kind()) {
    case ControlKind::Button:
    case ControlKind::CheckBox:
    case ControlKind::RadioButton:
    case ControlKind::EditBox:
    case ControlKind::ListBox:
    case ControlKind::ComboBox:
    case ControlKind::ColourPicker:
      return true;
    case ControlKind::TabControl:
      return control.row->tab_strip;
    default:
      return false;
  }
}

// Only an editable multi-line box keeps Enter. Enter in the stash box inserts a new line, while in
// a read-only help page or a single-line number box it goes on to the default button.
bool TakesEnter(const ControlState& control) {
  return control.Kind() == ControlKind::EditBox && control.row->edit.multi_line &&
         !control.read_only;
}

}  // namespace

// Returns null when the window is not open or is disabled (as under a modal window), or when the
// control is missing, disabled or hidden. Callers ask again after any step that can run handlers.
ControlState* Gui::InputTarget(std::string_view window, std::string_view control) {
  Window* open = FindOpen(window);
  if (open == nullptr || !open->enabled) return nullptr;
  ControlState* state = open->Find(control);
  if (state == nullptr || !state->enabled || !open->IsShown(*state)) return nullptr;
  return state;
}

void Gui::MoveFocus(Window& window, std::string_view control) {
  if (window.focus == control) return;
  // The focus is switched before anything is pushed. After the exchange, left holds the name of
  // the control that lost the focus.
  const std::string left = std::exchange(window.focus, std::string(control));
  const std::string_view name = window.Name();
  if (ControlState* target = window.Find(control)) Changed(name, *target, Property::Focus);
  // An integer box shows its number in canonical form once the user leaves it.
  ControlState* previous = window.Find(left);
  // Only a box that is being left is normalised, and only when its text changes. The caret index
  // taken before the rewrite comes back as an empty selection at that index.
  if (previous != nullptr && previous->row->edit.integer_input) {
    const std::string normal = NormaliseIntegerText(previous->text);
    if (normal != previous->text) {
      const int caret = previous->selection_end;
      SetText(name, previous->Name(), normal);
      // SetText can run handlers that close the window, so the window and the box are found again
      // by name before the caret is set.
      if (Window* still_open = FindOpen(name)) {
        if (ControlState* box = still_open->Find(left)) {
          SetTextSelection(name, box->Name(), caret, caret);
        }
      }
    }
  }
}

void Gui::Click(Window& window, ControlState& control) {
  const std::string_view name = window.Name();
  switch (control.Kind()) {
    case ControlKind::CheckBox:
      control.checked = !control.checked;
      Changed(name, control, Property::Checked);
      break;
    case ControlKind::RadioButton:
      // Clears every other checked radio button with the same container, so at most one per group
      // box stays checked; clicking 英文朗读 unchecks 中文朗读 in 分组框2.
      for (ControlState& other : window.Controls()) {
        if (&other != &control && other.Kind() == ControlKind::RadioButton &&
            other.row->container == control.row->container && other.checked) {
          other.checked = false;
          Changed(name, other, Property::Checked);
        }
      }
      control.checked = true;
      Changed(name, control, Property::Checked);
      break;
    case ControlKind::ColourPicker:
      // Returns without a Clicked event; a picker raises only ColourPicked, and only once a colour
      // has been chosen.
      PickColour(window, control);
      return;
    default:
      break;
  }
  Raise(EventKind::Clicked, name, control.Name());
}

void Gui::PickColour(Window& window, ControlState& picker) {
  const std::string_view window_name = window.Name();
  const std::string_view name = picker.Name();
  const std::optional<Colour> chosen = toolkit_.ChooseColour(window, picker.colour);
  // Checks for the program's end once the dialog's nested loop returns, as the toolkit port
  // expects of the model.
  ContinueEnding();
  // The dialog's loop may have run handlers that closed the window.
  ControlState* still = InputTarget(window_name, name);
  if (!chosen || still == nullptr) return;
  still->colour = *chosen;
  Changed(window_name, *still, Property::PickerColour);
  Raise(EventKind::ColourPicked, window_name, name);
}

void Gui::UserClick(std::string_view window, std::string_view control) {
  const InputScope scope(*this, window, control);
  ControlState* target = InputTarget(window, control);
  if (target == nullptr) return;
  Window& open = WindowOf(window);
  const std::string_view name = target->Name();
  // The focus moves before the click, so a number box being left is normalised before the click's
  // handlers run.
  if (TakesFocus(*target)) MoveFocus(open, name);
  // Leaving a box may have run handlers that closed the window or disabled the control.
  if (ControlState* still = InputTarget(window, name)) Click(WindowOf(window), *still);
}

void Gui::UserFocus(std::string_view window, std::string_view control) {
  ControlState* target = InputTarget(window, control);
  if (target == nullptr || !TakesFocus(*target)) return;
  MoveFocus(WindowOf(window), target->Name());
}

void Gui::UserPressEnter(std::string_view window) {
  Window* open = FindOpen(window);
  if (open == nullptr || !open->enabled) return;
  const InputScope scope(*this, window, open->focus);
  ControlState* focused = open->Find(open->focus);
  // Enter is tried in this order: a newline for an editable multi-line box with the focus, then
  // the focused default button, then the first enabled, shown default button in row order.
  if (focused != nullptr && TakesEnter(*focused)) {
    InsertText(window, focused->Name(), "\n", false);
    return;
  }
  if (focused != nullptr && focused->row->default_button && focused->enabled) {
    Click(*open, *focused);
    return;
  }
  for (ControlState& control : open->Controls()) {
    if (control.row->default_button && control.enabled && open->IsShown(control)) {
      Click(*open, control);
      return;
    }
  }
}

void Gui::UserSelect(std::string_view window, std::string_view control, int index) {
  const InputScope scope(*this, window, control);
  ControlState* target = InputTarget(window, control);
  if (target == nullptr) return;
  // Selecting on a tab control is a page switch and follows the same checks.
  if (target->Kind() == ControlKind::TabControl) {
    UserSwitchPage(window, control, index);
    return;
  }
  const std::string_view name = target->Name();
  // The focus moves first and the target is looked up again, because leaving a box may disable or
  // remove it. An index of -1 clears the selection. With 3 items, -1 to 2 are accepted and any
  // other index is ignored.
  UserFocus(window, name);
  target = InputTarget(window, name);
  if (target == nullptr || index < -1 || index >= static_cast<int>(target->items.size())) return;
  target->selected = index;
  Changed(window, *target, Property::Selected);
  Raise(EventKind::SelectionChanged, WindowOf(window).Name(), name);
}

void Gui::UserDoubleClickItem(std::string_view window, std::string_view control, int index) {
  const InputScope scope(*this, window, control);
  // Selects first, then raises the event only if the selection now equals index; an out-of-range
  // index never raises it.
  UserSelect(window, control, index);
  ControlState* target = InputTarget(window, control);
  if (target == nullptr || target->selected != index) return;
  Raise(EventKind::ItemDoubleClicked, WindowOf(window).Name(), target->Name());
}

void Gui::UserSwitchPage(std::string_view window, std::string_view control, int page) {
  const InputScope scope(*this, window, control);
  ControlState* tabs = InputTarget(window, control);
  // Only a tab control that shows its strip accepts a switch from the user, and only to a page
  // from 0 to page_count - 1.
  if (tabs == nullptr || tabs->Kind() != ControlKind::TabControl || !tabs->row->tab_strip ||
      page < 0 || page >= tabs->row->page_count) {
    return;
  }
  tabs->current_page = page;
  Changed(window, *tabs, Property::CurrentPage);
  // The focus goes to the first control placed directly on the page that can take it.
  Window& open = WindowOf(window);
  // Only rows whose container is the tab control itself count, so controls inside a group box on
  // the page are skipped. If none qualifies, the focus stays where it was.
  for (ControlState& c : open.Controls()) {
    if (c.row->container == tabs->Name() && c.row->page == page && TakesFocus(c) && c.enabled &&
        open.IsShown(c)) {
      MoveFocus(open, c.Name());
      return;
    }
  }
}

void Gui::UserRightButtonDown(std::string_view window, std::string_view control, Point screen) {
  Window* open = FindOpen(window);
  if (open == nullptr || !open->enabled) return;
  // An empty control means the window's background. A named control must be a live input target,
  // or the press is dropped.
  if (!control.empty() && InputTarget(window, control) == nullptr) return;
  Dispatch({EventKind::RightButtonDown, open->Name(), control, screen});
}

void Gui::UserRequestMenuByKeyboard(std::string_view window, Point anchor) {
  Window* open = FindOpen(window);
  if (open == nullptr || !open->enabled) return;
  // A keyboard request names no control and passes the anchor point in place of a mouse position.
  Dispatch({EventKind::MenuKeyPressed, open->Name(), {}, anchor});
}

void Gui::UserRequestClose(std::string_view window) {
  Window* open = FindOpen(window);
  if (open == nullptr || !open->enabled) return;
  const std::string_view name = open->Name();
  // When a handler is bound to CloseRequested for this window, that handler decides what happens.
  // Otherwise the window closes at once, and an InternalError from Close is reported instead of
  // being passed to the backend.
  if (bindings_.Find(name, {}, EventKind::CloseRequested) != nullptr) {
    Raise(EventKind::CloseRequested, name, {});
  } else {
    try {
      Close(name);
    } catch (const InternalError& error) {
      ReportInternalError(error);
    }
  }
}

}  // namespace qelvano
