// What a backend shows, as the control model decided it: a read-only view of each window and
// control. A backend draws these and reports input; it decides nothing from them beyond how to
// draw. The model's own records (undo text, timers, the focus it keeps) are not part of a view.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "ui/layout.hpp"

namespace qelvano {

struct ListItem {
  std::string text;
  std::int32_t data = 0;
};

// What a control shows. What a property means for a kind is told in gui.hpp.
struct ControlView {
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
  // Edit boxes: the one step the box keeps goes back (undo) or, once undone, forth (redo).
  bool can_undo = false;
  bool can_redo = false;
  // Labels: the timer that rewrites the text (the layout's `drives`) runs. What the label shows
  // changes at every tick; a screen reader is told the text once it stops.
  bool rolling = false;

  std::string_view Name() const { return row->name; }
  ControlKind Kind() const { return row->kind; }
};

// The states of an edit box's context menu. The clipboard is the backend's to read.
struct EditMenuState {
  bool undo = false;
  bool redo = false;
  bool cut = false;
  bool copy = false;
  bool paste = false;
  bool remove = false;
  bool select_all = true;
};
EditMenuState EditMenuOf(const ControlView& box, bool clipboard_has_text);

// What a window shows: its layout, whether it takes input, and its controls' views in layout
// order.
class WindowView {
 public:
  class Controls;

  virtual ~WindowView() = default;

  const WindowLayout& Layout() const { return *layout_; }
  std::string_view Name() const { return layout_->name; }
  virtual std::size_t ControlCount() const = 0;
  virtual const ControlView& ControlAt(std::size_t index) const = 0;
  Controls AllControls() const;
  // Nothing when the window has no control of that name.
  const ControlView* FindView(std::string_view control) const;
  // Shown on screen: visible itself, and every container it stands in is shown on this page.
  bool IsShown(const ControlView& control) const;

  bool enabled = true;

 protected:
  explicit WindowView(const WindowLayout& layout) : layout_(&layout) {}
  WindowView(const WindowView&) = default;
  WindowView& operator=(const WindowView&) = default;

 private:
  const WindowLayout* layout_;
};

// The controls of a window view, for range-for.
class WindowView::Controls {
 public:
  class Iterator {
   public:
    using value_type = ControlView;
    using difference_type = std::ptrdiff_t;
    Iterator() = default;
    Iterator(const WindowView* window, std::size_t index) : window_(window), index_(index) {}
    const ControlView& operator*() const { return window_->ControlAt(index_); }
    const ControlView* operator->() const { return &**this; }
    Iterator& operator++() {
      ++index_;
      return *this;
    }
    Iterator operator++(int) { return {window_, index_++}; }
    bool operator==(const Iterator& other) const { return index_ == other.index_; }

   private:
    const WindowView* window_ = nullptr;
    std::size_t index_ = 0;
  };

  explicit Controls(const WindowView& window) : window_(&window) {}
  Iterator begin() const { return {window_, 0}; }
  Iterator end() const { return {window_, window_->ControlCount()}; }
  std::size_t size() const { return window_->ControlCount(); }

 private:
  const WindowView* window_;
};

inline WindowView::Controls WindowView::AllControls() const {
  return Controls(*this);
}

}  // namespace qelvano
