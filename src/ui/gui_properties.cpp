// The properties of controls as the program reads and writes them: finding the control (or raising
// the internal error that addressing it raises), and pushing each change to the backend.
#include <algorithm>

#include "ui/edit_text.hpp"
#include "ui/gui.hpp"

namespace qelvano {

Window& Gui::WindowOf(std::string_view window) {
  // Unlike Control, any window that is not open raises NoSuchWindowOrControl, even when a layout
  // by that name exists.
  Window* open = FindOpen(window);
  if (open == nullptr) RaiseInternalError(ErrorKind::NoSuchWindowOrControl);
  return *open;
}

ControlState& Gui::Control(std::string_view window, std::string_view control) {
  Window* open = FindOpen(window);
  if (open == nullptr) {
    // A known window that is merely closed gets ControlOfClosedWindow; a name with no layout gets
    // NoSuchWindowOrControl.
    RaiseInternalError(windows_.LayoutOf(window) != nullptr ? ErrorKind::ControlOfClosedWindow
                                                            : ErrorKind::NoSuchWindowOrControl);
  }
  ControlState* state = open->Find(control);
  if (state == nullptr) RaiseInternalError(ErrorKind::NoSuchWindowOrControl);
  return *state;
}

// Every pushed change goes through here. While an input call runs (input_depth_ above 0), the push
// is also recorded under the open window's own name, so that call's InputScope does not push the
// same property again.
void Gui::Changed(std::string_view window, ControlState& control, Property property) {
  Window& open = WindowOf(window);
  toolkit_.Update(open, control, property);
  if (input_depth_ > 0) {
    pushed_in_input_.push_back({std::string(open.Name()), std::string(control.Name()), property});
  }
}

// The value is not compared with the old one, so the property is pushed even when unchanged.
template <typename T>
void Gui::Write(std::string_view window, std::string_view control, T ControlView::*field, T value,
                Property property) {
  ControlState& state = Control(window, control);
  state.*field = value;
  Changed(window, state, property);
}

const std::string& Gui::Text(std::string_view window, std::string_view control) {
  return Control(window, control).text;
}

void Gui::SetText(std::string_view window, std::string_view control, std::string_view text) {
  ControlState& state = Control(window, control);
  state.text = std::string(text);
  // Any text written by the program clears the undo history.
  state.SetUndo({});
  const int length = CharCount(state.text);
  // The selection is clamped to the new character count. For example, "hello" selected 3..5 and
  // then set to "ab" leaves 2..2.
  state.selection_start = std::min(state.selection_start, length);
  state.selection_end = std::min(state.selection_end, length);
  Changed(window, state, Property::Text);
  // Only edit boxes raise ContentChanged, and they do so after the new text has been pushed.
  if (state.Kind() == ControlKind::EditBox) {
    Raise(EventKind::ContentChanged, WindowOf(window).Name(), state.Name());
  }
}

bool Gui::Checked(std::string_view window, std::string_view control) {
  return Control(window, control).checked;
}

void Gui::SetChecked(std::string_view window, std::string_view control, bool checked) {
  Write(window, control, &ControlState::checked, checked, Property::Checked);
}

bool Gui::Enabled(std::string_view window, std::string_view control) {
  return Control(window, control).enabled;
}

void Gui::SetEnabled(std::string_view window, std::string_view control, bool enabled) {
  Write(window, control, &ControlState::enabled, enabled, Property::Enabled);
}

bool Gui::Visible(std::string_view window, std::string_view control) {
  return Control(window, control).visible;
}

void Gui::SetVisible(std::string_view window, std::string_view control, bool visible) {
  Write(window, control, &ControlState::visible, visible, Property::Visible);
}

int Gui::TimerPeriod(std::string_view window, std::string_view control) {
  return Control(window, control).timer_period;
}

void Gui::SetTimerPeriod(std::string_view window, std::string_view control, int period) {
  ControlState& state = Control(window, control);
  // Negative periods count as 0. So -5 given to a stopped timer (period 0) changes nothing.
  period = std::max(period, 0);
  // An unchanged period returns here without touching the timer.
  if (period == state.timer_period) return;
  state.timer_period = period;
  if (period == 0) {
    StopTimer(WindowOf(window), state);
  } else {
    // A change between two positive periods also goes here, calling StartTimer again with the new
    // period already stored.
    StartTimer(WindowOf(window), state);
  }
}

int Gui::FontPoints(std::string_view window, std::string_view control) {
  return Control(window, control).font_points;
}

void Gui::SetFontPoints(std::string_view window, std::string_view control, int points) {
  Write(window, control, &ControlState::font_points, points, Property::Font);
}

Colour Gui::TextColour(std::string_view window, std::string_view control) {
  return Control(window, control).text_colour;
}

void Gui::SetTextColour(std::string_view window, std::string_view control, Colour colour) {
  Write(window, control, &ControlState::text_colour, colour, Property::TextColour);
}

Colour Gui::PickerColour(std::string_view window, std::string_view control) {
  return Control(window, control).colour;
}

void Gui::SetPickerColour(std::string_view window, std::string_view control, Colour colour) {
  Write(window, control, &ControlState::colour, colour, Property::PickerColour);
}

void Gui::SetReadOnly(std::string_view window, std::string_view control, bool read_only) {
  Write(window, control, &ControlState::read_only, read_only, Property::ReadOnly);
}

void Gui::SetTextSelection(std::string_view window, std::string_view control, int start, int end) {
  ControlState& state = Control(window, control);
  const int length = CharCount(state.text);
  // Any position below 0 or past the end becomes the end; the order of start and end is not
  // enforced. With 4 characters, (1, -1) gives 1..4 and (7, 2) gives 4..2.
  const auto clamp = [length](int position) {
    return position < 0 || position > length ? length : position;
  };
  state.selection_start = clamp(start);
  state.selection_end = clamp(end);
  Changed(window, state, Property::TextSelection);
}

int Gui::ItemCount(std::string_view window, std::string_view control) {
  return static_cast<int>(Control(window, control).items.size());
}

const ListItem& Gui::Item(std::string_view window, std::string_view control, int index) {
  ControlState& state = Control(window, control);
  // Negative indices raise IndexBelowFirst, and indices at or past the count raise IndexAboveLast.
  if (index < 0) RaiseInternalError(ErrorKind::IndexBelowFirst);
  if (index >= static_cast<int>(state.items.size())) RaiseInternalError(ErrorKind::IndexAboveLast);
  return state.items[static_cast<std::size_t>(index)];
}

void Gui::AddItem(std::string_view window, std::string_view control, std::string_view text,
                  std::int32_t data) {
  ControlState& state = Control(window, control);
  // New items always go at the end, and the toolkit is told of an insert at size - 1. The
  // selection is neither changed nor pushed.
  state.items.push_back({std::string(text), data});
  toolkit_.UpdateItems(WindowOf(window), state,
                       {ItemChange::Kind::Inserted, static_cast<int>(state.items.size()) - 1});
}

void Gui::RemoveItem(std::string_view window, std::string_view control, int index) {
  ControlState& state = Control(window, control);
  // Unlike Item, an index out of range is ignored without raising.
  if (index < 0 || index >= static_cast<int>(state.items.size())) return;
  state.items.erase(state.items.begin() + index);
  // Removing the selected item clears the selection. Removing one before it shifts the selection
  // down: selected 3 with item 1 removed becomes 2.
  if (state.selected == index) {
    state.selected = -1;
  } else if (state.selected > index) {
    --state.selected;
  }
  // The item change is pushed before the selection, which is pushed even when it did not move.
  toolkit_.UpdateItems(WindowOf(window), state, {ItemChange::Kind::Removed, index});
  Changed(window, state, Property::Selected);
}

void Gui::ClearItems(std::string_view window, std::string_view control) {
  ControlState& state = Control(window, control);
  state.items.clear();
  // Clearing always drops the selection to -1, and the reset reaches the toolkit as a single
  // change at index 0.
  state.selected = -1;
  toolkit_.UpdateItems(WindowOf(window), state, {ItemChange::Kind::Reset, 0});
  Changed(window, state, Property::Selected);
}

int Gui::Selected(std::string_view window, std::string_view control) {
  return Control(window, control).selected;
}

void Gui::SetSelected(std::string_view window, std::string_view control, int index) {
  ControlState& state = Control(window, control);
  // Any index outside the items, not only -1, selects nothing.
  state.selected = index >= 0 && index < static_cast<int>(state.items.size()) ? index : -1;
  Changed(window, state, Property::Selected);
}

int Gui::CurrentPage(std::string_view window, std::string_view control) {
  return Control(window, control).current_page;
}

void Gui::SetCurrentPage(std::string_view window, std::string_view control, int page) {
  ControlState& state = Control(window, control);
  // A page_count of 0 is treated as one page, so only page 0 is accepted. With 3 pages, 0..2 are
  // accepted. Any other page is ignored and nothing is pushed.
  if (page < 0 || page >= std::max(state.row->page_count, 1)) return;
  state.current_page = page;
  Changed(window, state, Property::CurrentPage);
}

}  // namespace qelvano
