#include "ui/layouts/layouts.hpp"

#include <array>

namespace qelvano {

std::span<const WindowSpec* const> AllLayouts() {
  static const std::array<const WindowSpec*, 5> layouts = {
      &MainWindowLayout(), &SettingsWindowLayout(), &StashWindowLayout(),
      &HelpWindowLayout(), &ErrorWindowLayout(),
  };
  return layouts;
}

}  // namespace qelvano
