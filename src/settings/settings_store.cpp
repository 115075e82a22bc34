/*
 * Reads and writes Setting.dat by chaining the other settings pieces. Loading deciphers the file's
 * bytes and decodes them, and saving encodes the record and enciphers it. Any failure while
 * loading leaves the defaults.
 */
#include "settings/settings_store.hpp"

#include <optional>
#include <utility>

#include "platform/replace_file.hpp"
#include "settings/settings_cipher.hpp"
#include "settings/settings_file.hpp"

namespace qelvano {
namespace {

std::string FolderOf(const std::string& path) {
  // Either separator counts. A bare file name gives an empty folder, which SaveSettings does not
  // try to create.
  const std::size_t last = path.find_last_of("/\\");
  return last == std::string::npos ? std::string() : path.substr(0, last);
}

}  // namespace

bool IsFirstRun(FileSystem& files, const std::string& settings_path) {
  return !files.Exists(settings_path);
}

void LoadSettings(FileSystem& files, const std::string& settings_path, AppSettings& settings) {
  std::optional<AppSettings> loaded;
  if (files.Exists(settings_path)) {
    if (const std::optional<std::string> bytes = files.Read(settings_path, Sharing::None)) {
      loaded = DecodeSettings(ApplySettingsCipher(*bytes));
    }
  }
  if (loaded) {
    settings = std::move(*loaded);
  } else {
    DefaultSettings(settings);
  }
}

bool SaveSettings(FileSystem& files, const std::string& settings_path,
                  const AppSettings& settings) {
  const std::string folder = FolderOf(settings_path);
  // If the folder is missing and cannot be created, the save stops here, before anything is
  // written.
  if (!folder.empty() && !files.Exists(folder) && !files.CreateDirectories(folder)) return false;
  return ReplaceFileContents(files, settings_path, ApplySettingsCipher(EncodeSettings(settings)),
                             Sharing::None);
}

}  // namespace qelvano
