// The live state of an open window and its controls, built from a layout. Backends read this
// state to draw; only the control model (Gui) writes it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/event_loop.hpp"
#include "ui/layout.hpp"

namespace qelvano {

// The other side of the user's last edit of an edit box: undo goes there, redo comes back.
struct EditUndo {
  std::string text;
  int selection_start = 0;
  int selection_end = 0;
  bool valid = false;
  bool is_redo = false;  // once undone, the step leads forward again
};

struct ListItem {
  std::string text;
  std::int32_t data = 0;
};

// The properties a control has at run time. What a property means for a kind is told in gui.hpp.
struct ControlState {
  const ControlRow* row = nullptr;  // the layout row the control was built from
  std::string text;
  bool visible = true;  // as the program set it; a hidden tab page hides it too (IsShown)
  bool enabled = true;
  bool checked = false;
  bool read_only = false;
  int font_points = 0;  // 0 = the layout's font
  Colour text_colour = kBlack;
  Colour colour = kBlack;  // colour pickers
  std::vector<ListItem> items;
  int selected = -1;
  int current_page = 0;     // tab controls
  int selection_start = 0;  // edit boxes, in characters
  int selection_end = 0;
  EditUndo undo;  // edit boxes; a write by the program forgets it
  int timer_period = 0;
  TimerId timer = 0;

  std::string_view Name() const { return row->name; }
  ControlKind Kind() const { return row->kind; }
};

class Window {
 public:
  explicit Window(const WindowLayout& layout);

  const WindowLayout& Layout() const { return *layout_; }
  std::string_view Name() const { return layout_->name; }

  // Nothing when the window has no control of that name.
  ControlState* Find(std::string_view control);
  const ControlState* Find(std::string_view control) const;
  std::vector<ControlState>& Controls() { return controls_; }
  const std::vector<ControlState>& Controls() const { return controls_; }

  // Shown on screen: visible itself, and every container it stands in is shown on this page.
  bool IsShown(const ControlState& control) const;

  bool enabled = true;
  std::string focus;  // the control with the keyboard focus; empty = none

 private:
  const WindowLayout* layout_;
  std::vector<ControlState> controls_;
};

}  // namespace qelvano
