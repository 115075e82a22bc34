// The launcher on Linux desktops: an XDG desktop entry in the user's applications folder that
// runs the program with its arguments, carries the hotkey for desktops that read it from the
// entry (KDE), and on GNOME a custom keybinding beside it.
#pragma once

#include <string>

#include "platform/desktop.hpp"
#include "platform/linux/gnome_keybinding.hpp"
#include "platform/posix/posix_files.hpp"

namespace qelvano {

struct LauncherPlaces {
  std::string applications_folder;  // where a bare entry name goes
  GnomeSettingsPlace gnome;
};

// $XDG_DATA_HOME/applications, or ~/.local/share/applications; GNOME's own settings.
LauncherPlaces UserLauncherPlaces();

class LinuxLauncher final : public Launcher {
 public:
  explicit LinuxLauncher(LauncherPlaces places = UserLauncherPlaces());

  // Writes the entry in one step and sets or clears the GNOME keybinding with it; entry.path
  // becomes the full path of the file. True only when the file was written and, where GNOME's
  // schema exists, its keybinding too. A path that cannot be quoted safely (control characters,
  // not UTF-8) writes nothing.
  bool Write(LauncherEntry& entry) override;
  bool Exists(const std::string& path) override;
  // Removes the entry and the keybinding that went with it.
  void Remove(const std::string& path) override;

  // A bare name goes into the applications folder; ".desktop" is added where it is missing.
  std::string EntryPath(const std::string& path) const;
  // The installed icon beside the program (<prefix>/share/icons/…), else the icon's theme name.
  static std::string IconFor(const std::string& program);

 private:
  LauncherPlaces places_;
  GnomeKeybinding gnome_;
  PosixFileSystem files_;
};

}  // namespace qelvano
