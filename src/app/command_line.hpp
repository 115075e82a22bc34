// Splitting the process's command line into arguments, for platforms that hand the program one
// line of text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qelvano {

// The arguments after the program name: a quoted argument runs to the next quote (without the
// quotes), any character below "!" separates, everything else runs to the next quote or separator.
std::vector<std::string> SplitCommandLine(std::string_view line);

}  // namespace qelvano
