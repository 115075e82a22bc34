// The five windows as data: each function returns the layout a window is built from at every
// opening. How controls behave at run time is the control model's, not these tables'.
#pragma once

#include <span>

#include "ui/layout.hpp"

namespace qelvano {

// The program's name as screen readers and the main window's caption give it.
inline constexpr std::string_view kProgramName = "Qelvano";

const WindowLayout& MainWindowLayout();
const WindowLayout& SettingsWindowLayout();
const WindowLayout& StashWindowLayout();
const WindowLayout& HelpWindowLayout();
const WindowLayout& ErrorWindowLayout();

// The five layouts above, main window first.
std::span<const WindowLayout* const> AllLayouts();

}  // namespace qelvano
