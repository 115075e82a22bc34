// The launcher's hotkey on GNOME: a custom keybinding (name, command, binding) of its own under a
// fixed settings path, listed in the media-keys "custom-keybindings" beside the user's others.
// Nothing happens where GNOME's media-keys schema is not installed.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qelvano {

inline constexpr std::string_view kGnomeKeybindingPath =
    "/org/gnome/settings-daemon/plugins/media-keys/custom-keybindings/qelvano/";

// "Ctrl+Alt+R" as GNOME writes it, "<Control><Alt>r"; empty when a part is not understood.
std::string GnomeAccelerator(std::string_view hotkey);

// The command as GNOME splits it (shell quoting, nothing expanded).
std::string GnomeCommandLine(const std::vector<std::string>& command);

struct GnomeSettingsPlace {
  std::string keyfile;                       // empty: the desktop's own settings (dconf)
  std::optional<std::string> schema_folder;  // only the schemas compiled there (tests)
};

class GnomeKeybinding {
 public:
  explicit GnomeKeybinding(GnomeSettingsPlace place = {});

  // GNOME's media-keys schemas are installed.
  bool Available() const;
  // Writes the binding and lists it once; false when the settings refuse it.
  bool Set(std::string_view name, const std::vector<std::string>& command,
           std::string_view accelerator) const;
  // Unlists the binding and clears its keys; the other bindings stay as they are.
  void Remove() const;

 private:
  GnomeSettingsPlace place_;
};

}  // namespace qelvano
