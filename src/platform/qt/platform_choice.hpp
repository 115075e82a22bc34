// Which of Qt's platforms the program runs on, chosen from the session's environment before Qt
// starts. The user's QT_QPA_PLATFORM always wins; Qt sees no command-line options of its own.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace qelvano {

struct PlatformChoice {
  std::string platform;  // for QT_QPA_PLATFORM; empty: leave Qt's own choice
  std::string problem;   // why the program cannot run here; empty when it can
};

struct Session {
  // The value of an environment variable; nullopt or empty when it is not set.
  std::function<std::optional<std::string>(const char*)> environment;
  // Qt's Wayland platform plug-in is installed; asked only in a session without an X display.
  std::function<bool()> wayland_support;
  bool needs_window = true;  // false when the switches end the program before any window
};

PlatformChoice ChoosePlatform(const Session& session);

// Qt's Wayland platform plug-in is in one of Qt's plug-in folders.
bool WaylandSupportInstalled();

}  // namespace qelvano
