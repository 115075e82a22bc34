/*
 * Chooses where Setting.dat goes. It goes beside the executable when the separator is a backslash
 * or that folder is writable, and otherwise under the user's configuration folder, found from
 * XDG_CONFIG_HOME or HOME. Every environment and file query goes through the ProcessInfo and
 * FileSystem passed in.
 */
#include "settings/settings_path.hpp"

#include <optional>

namespace qelvano {
namespace {

constexpr std::string_view kFileName = "Setting.dat";

std::string WithoutTrailingSeparators(std::string folder, std::string_view separator) {
  // The loop keeps at least one separator, so "/" stays "/" and "/home/u//" becomes "/home/u".
  while (folder.size() > separator.size() && folder.ends_with(separator)) {
    folder.resize(folder.size() - separator.size());
  }
  return folder;
}

// The user's configuration folder as the XDG base directories define it; a relative
// XDG_CONFIG_HOME does not count.
std::optional<std::string> ConfigFolder(ProcessInfo& process, std::string_view separator) {
  const std::optional<std::string> config = process.Environment("XDG_CONFIG_HOME");
  if (config && config->starts_with(separator))
    return WithoutTrailingSeparators(*config, separator);
  const std::optional<std::string> home = process.Environment("HOME");
  if (!home || home->empty()) return std::nullopt;
  return WithoutTrailingSeparators(*home, separator) + std::string(separator) + ".config";
}

}  // namespace

std::string InitSettingsPath(FileSystem& files, ProcessInfo& process) {
  const std::string separator(process.PathSeparator());
  const std::string executable = process.ExecutablePath();
  const std::size_t last = executable.rfind(separator);
  const std::string folder = last == std::string::npos ? std::string() : executable.substr(0, last);
  const std::string beside = folder + separator + std::string(kFileName);
  // A path with no separator, or one directly under the root, gives an empty folder. The root
  // separator is then tested in its place, and the path beside the executable begins with that
  // separator.
  if (separator == "\\" || files.IsWritableDirectory(folder.empty() ? separator : folder)) {
    return beside;
  }
  const std::optional<std::string> config = ConfigFolder(process, separator);
  // With no home folder there is nowhere better; saves then fail quietly.
  if (!config) return beside;
  return *config + separator + "qelvano" + separator + std::string(kFileName);
}

}  // namespace qelvano
