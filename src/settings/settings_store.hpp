// Setting.dat on disk: whether it exists, loading it with the fall-back to the defaults, and
// saving it without ever leaving a damaged file. The format is settings_file's, the path
// settings_path's.
#pragma once

#include <string>

#include "platform/files.hpp"
#include "settings/app_settings.hpp"

namespace qelvano {

// True when nothing, neither file nor folder, exists at the settings path.
bool IsFirstRun(FileSystem& files, const std::string& settings_path);

// Fills `settings` from the file, or with the defaults when the file is missing, cannot be opened
// (held by another process, no access) or does not hold usable settings. Shows nothing.
void LoadSettings(FileSystem& files, const std::string& settings_path, AppSettings& settings);

// Writes the whole record, creating the settings folder when it is missing. The file is replaced
// in one step: when anything fails, the previous file stays as it was, and the result is false.
bool SaveSettings(FileSystem& files, const std::string& settings_path, const AppSettings& settings);

}  // namespace qelvano
