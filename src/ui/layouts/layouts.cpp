/*
 * Collects the five window layouts into one static array, main window first, for code that visits
 * every window.
 */
#include "ui/layouts/layouts.hpp"

#include <array>

namespace qelvano {

std::span<const WindowLayout* const> AllLayouts() {
  static const std::array<const WindowLayout*, 5> layouts = {
      &MainWindowLayout(), &SettingsWindowLayout(), &StashWindowLayout(),
      &HelpWindowLayout(), &ErrorWindowLayout(),
  };
  return layouts;
}

}  // namespace qelvano
