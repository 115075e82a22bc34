// The hotkey shortcut on Windows: a shell link in the Start Menu's Programs folder under
// 附件\辅助工具, where the shell reads its hotkey. The all-users folder is used when it can be
// written, the user's own otherwise; removal looks in both.
#pragma once

#include <string>
#include <vector>

#include "platform/desktop.hpp"

namespace qelvano {

class ShellLinkLauncher final : public Launcher {
 public:
  // Needs COM initialised on the calling thread.
  bool Write(LauncherEntry& entry) override;
  bool Exists(const std::string& path) override;
  void Remove(const std::string& path) override;

  // Where an entry of that name is written: the first folder whose Programs folder is writable.
  static std::wstring LinkPath(const std::string& name);
  // Every place an entry of that name may be, all users' first.
  static std::vector<std::wstring> CandidatePaths(const std::string& name);
};

// "Ctrl+Alt+R" as the shell link's hotkey word; 0 for the empty text or one it cannot read.
unsigned short ParseHotkey(const std::string& hotkey);

}  // namespace qelvano
