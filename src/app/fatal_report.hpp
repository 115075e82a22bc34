// The report of an unexpected internal error: the error window with the code and the text, and
// the wait until the user closes it. The runtime then ends the process with -1.
#pragma once

#include <cstdint>
#include <string>

#include "ui/gui.hpp"

namespace qelvano {

std::string FatalReportText(std::int32_t code, const std::string& text);

// Opens the error window, shows the report selected and read-only, and waits while the program
// keeps running until the window is closed. Returns 1: the error has been reported.
int ShowFatalReport(Gui& gui, std::int32_t code, const std::string& text);

}  // namespace qelvano
