// The five windows as data: each function returns the layout a window is built from at every
// opening. How controls behave at run time is the control model's, not these tables'.
#pragma once

#include <span>

#include "ui/layout.hpp"

namespace qelvano {

const WindowSpec& MainWindowLayout();
const WindowSpec& SettingsWindowLayout();
const WindowSpec& StashWindowLayout();
const WindowSpec& HelpWindowLayout();
const WindowSpec& ErrorWindowLayout();

// The five layouts above, main window first.
std::span<const WindowSpec* const> AllLayouts();

}  // namespace qelvano
