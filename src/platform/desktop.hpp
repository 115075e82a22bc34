// Ports to the desktop around the program: the single-instance guard and the launcher entry that
// carries the global hotkey.
#pragma once

#include <string>

namespace qelvano {

class InstanceGuard {
 public:
  virtual ~InstanceGuard() = default;
  // Takes the named lock; false when another instance holds it (or it cannot be taken).
  virtual bool Acquire(const std::string& name) = 0;
  // Restores, raises and activates the running instance's main window and keeps it on top.
  virtual void RaiseRunningInstance() = 0;
  virtual void Release() = 0;
};

struct LauncherEntry {
  std::string path;  // where the entry is written (may gain the platform's extension)
  std::string target;
  std::string arguments;
  std::string working_directory;
  std::string icon;
  int window_style = 0;
  std::string description;
  std::string hotkey;  // e.g. "Ctrl+Alt+R"; empty for none
};

class Launcher {
 public:
  virtual ~Launcher() = default;
  // Writes the entry in place of any older one; false when it was not written.
  virtual bool Write(LauncherEntry& entry) = 0;
  virtual bool Exists(const std::string& path) = 0;
  virtual void Remove(const std::string& path) = 0;
};

}  // namespace qelvano
