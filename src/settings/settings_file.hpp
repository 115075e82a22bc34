// The plain text of Setting.dat: a record written as CR LF separated lines, and such a text read
// back into a record. Enciphering and the file itself are left to settings_cipher and
// settings_store.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "settings/app_settings.hpp"

namespace qelvano {

// The whole plain text of the file; lists are written as they are held.
std::string EncodeSettings(const AppSettings& settings);

// The record that a plain text holds, or nothing when the text is not a usable settings file.
// Items are taken as they are; numbers are read with TextToInt and never fail.
std::optional<AppSettings> DecodeSettings(std::string_view plain);

}  // namespace qelvano
