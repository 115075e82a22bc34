// The settings window: which handler each of its events runs.
#include "app/program_context.hpp"

namespace qelvano {

void BindSettingsWindow(Program&) {}

}  // namespace qelvano
