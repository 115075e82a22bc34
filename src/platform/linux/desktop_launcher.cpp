/*
 * Writes, checks and removes the launcher's desktop entry and keeps a GNOME keybinding in step
 * with it. Write resolves the path with EntryPath and builds the command from the target and its
 * whitespace-split arguments. It fills DesktopEntryFields, writes the text with
 * ReplaceFileContents, and then sets or clears the GNOME binding. Exists and Remove resolve the
 * path the same way. Remove clears the binding even when no file path can be formed.
 */
#include "platform/linux/desktop_launcher.hpp"

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <utility>

#include "platform/linux/desktop_entry.hpp"
#include "platform/replace_file.hpp"

namespace qelvano {
namespace {

constexpr std::string_view kExtension = ".desktop";
constexpr std::string_view kIconName = "qelvano";
constexpr std::string_view kInstalledIcon = "/../share/icons/hicolor/256x256/apps/qelvano.png";

// With no slash the folder is empty; "/a/b" gives "/a".
std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// The name the entry shows: its file name without the extension.
std::string ShownName(const std::string& path) {
  // Relies on the ".desktop" ending that EntryPath adds before Write calls this:
  // "/x/Reader.desktop" gives "Reader".
  std::string name = path.substr(path.rfind('/') + 1);
  return name.substr(0, name.size() - kExtension.size());
}

std::vector<std::string> CommandOf(const LauncherEntry& entry) {
  std::vector<std::string> command{entry.target};
  // Arguments are split on whitespace with no quote handling, so "a 'b c'" yields "a", "'b" and
  // "c'". The target always comes first, even when empty, and DesktopEntryText then refuses it.
  std::istringstream arguments(entry.arguments);
  for (std::string argument; arguments >> argument;)
    command.push_back(argument);
  return command;
}

}  // namespace

LauncherPlaces UserLauncherPlaces() {
  LauncherPlaces places;
  const char* data_home = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  // Only absolute values count. A relative XDG_DATA_HOME falls back to HOME; with neither, the
  // folder stays empty and bare names cannot be placed.
  if (data_home != nullptr && data_home[0] == '/') {
    places.applications_folder = std::string(data_home) + "/applications";
  } else if (home != nullptr && home[0] == '/') {
    places.applications_folder = std::string(home) + "/.local/share/applications";
  }
  return places;
}

LinuxLauncher::LinuxLauncher(LauncherPlaces places)
    : places_(std::move(places)), gnome_(places_.gnome) {}

std::string LinuxLauncher::EntryPath(const std::string& path) const {
  std::string full = path;
  // A path holding any slash is used as given, even a relative one.
  if (full.find('/') == std::string::npos) {
    if (places_.applications_folder.empty()) return {};
    full = places_.applications_folder + "/" + full;
  }
  if (full.size() < kExtension.size() ||
      full.compare(full.size() - kExtension.size(), kExtension.size(), kExtension) != 0) {
    full += kExtension;
  }
  return full;
}

std::string LinuxLauncher::IconFor(const std::string& program) {
  // For "/usr/bin/qelvano" this is "/usr/bin/../share/…". canonical fails when the file is absent,
  // which selects the theme name.
  const std::string installed = FolderOf(program) + std::string(kInstalledIcon);
  std::error_code error;
  const std::filesystem::path icon = std::filesystem::canonical(installed, error);
  return error ? std::string(kIconName) : icon.string();
}

bool LinuxLauncher::Write(LauncherEntry& entry) {
  entry.path = EntryPath(entry.path);
  if (entry.path.empty()) return false;
  const std::vector<std::string> command = CommandOf(entry);
  DesktopEntryFields fields{ShownName(entry.path),   entry.description,     command,
                            entry.working_directory, IconFor(entry.target), entry.hotkey};
  const std::optional<std::string> text = DesktopEntryText(fields);
  if (!text) return false;
  if (!files_.CreateDirectories(FolderOf(entry.path)) ||
      !ReplaceFileContents(files_, entry.path, *text, Sharing::None)) {
    return false;
  }
  // Without GNOME's schemas, the written file alone counts as success.
  if (!gnome_.Available()) return true;
  if (entry.hotkey.empty()) {
    // An empty hotkey clears an earlier binding; Remove reports nothing back.
    gnome_.Remove();
    return true;
  }
  const std::string accelerator = GnomeAccelerator(entry.hotkey);
  // A hotkey that GnomeAccelerator cannot read fails Write, although the file is already written.
  return !accelerator.empty() && gnome_.Set(fields.name, command, accelerator);
}

bool LinuxLauncher::Exists(const std::string& path) {
  const std::string full = EntryPath(path);
  return !full.empty() && files_.Exists(full);
}

void LinuxLauncher::Remove(const std::string& path) {
  const std::string full = EntryPath(path);
  if (!full.empty()) files_.Remove(full);
  gnome_.Remove();
}

}  // namespace qelvano
