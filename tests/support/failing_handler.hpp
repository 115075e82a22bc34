// A handler that reads a list past its end: how the tests make the running program meet an
// internal error, and so open the error window.
#pragma once

#include <string_view>

#include "app/program_context.hpp"
#include "core/internal_error.hpp"
#include "ui/names.hpp"

namespace qelvano::test_support {

inline void BindFailingHandler(Program& program, std::string_view control, EventKind event) {
  program.gui.Bind(names::kMainWindow, control, event,
                   [](const Event&) { RaiseInternalError(ErrorKind::IndexAboveLast); });
}

}  // namespace qelvano::test_support
