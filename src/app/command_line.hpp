// The program's three switches, and splitting the process's command line into arguments for
// platforms that hand the program one line of text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qelvano {

inline constexpr std::string_view kMinSwitch = "/min";
inline constexpr std::string_view kInstallSwitch = "/install";
inline constexpr std::string_view kUninstallSwitch = "/uninstall";

// True when the first switch among the arguments writes or removes the shortcut: start-up then
// ends before it opens any window, so the program needs no display.
bool EndsBeforeAnyWindow(const std::vector<std::string>& arguments);

// The arguments after the program name: a quoted argument runs to the next quote (without the
// quotes), any character below "!" separates, everything else runs to the next quote or separator.
std::vector<std::string> SplitCommandLine(std::string_view line);

}  // namespace qelvano
