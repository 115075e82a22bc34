// The process from entry to exit, on whatever platform the backend hands in.
#pragma once

#include <string>
#include <vector>

#include "app/platform.hpp"

namespace qelvano {

// Runs the program with its arguments (program name excluded) and returns its exit code: 0, or
// -1 after a fatal error report. Windows splits its command line with SplitCommandLine first;
// on Linux the arguments arrive split.
int RunProgram(const Platform& platform, const std::vector<std::string>& arguments);

}  // namespace qelvano
