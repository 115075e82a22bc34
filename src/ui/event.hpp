// Events that reach the program's handlers, and the binding of a handler to a window's control.
#pragma once

#include <functional>
#include <string_view>

#include "ui/layout.hpp"

namespace qelvano {

enum class EventKind {
  Created,         // the window, after all its controls exist
  CloseRequested,  // the title bar's close button or the system menu
  Destroying,      // the window is about to be destroyed
  Clicked,
  ContentChanged,
  SelectionChanged,
  ItemDoubleClicked,
  ColourPicked,
  TimerTick,
  RightButtonDown,   // control empty = the client area; point in screen pixels
  MenuKeyPressed,    // the menu key or Shift+F10; point: the focused control's bottom-left
  MenuItemSelected,  // control = the item's caption
};

struct Event {
  EventKind kind;
  std::string_view window;
  std::string_view control;  // empty for the window itself
  Point screen_point;
};

using Handler = std::function<void(const Event&)>;

struct Binding {
  std::string_view window;
  std::string_view control;
  EventKind kind;
  Handler handler;
};

}  // namespace qelvano
