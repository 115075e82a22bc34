// Where Setting.dat lives. Reading and writing it is settings_store's job.
#pragma once

#include <string>

#include "platform/files.hpp"

namespace qelvano {

// The full path of Setting.dat: beside the executable, as a portable program keeps it. Where that
// folder cannot be written (a program installed on Linux) it is
// $XDG_CONFIG_HOME/qelvano/Setting.dat, by default ~/.config/qelvano/Setting.dat. On Windows the
// executable's folder is always used.
std::string InitSettingsPath(FileSystem& files, ProcessInfo& process);

}  // namespace qelvano
