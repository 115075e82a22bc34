#include "desktop/shortcut.hpp"

namespace qelvano {
namespace {

void ShowShortcutMessage(Gui* gui, std::string_view text) {
  if (gui != nullptr) {
    gui->ShowMessage({std::string(text), "信息：", MessageButtons::Ok, MessageIcon::None});
  }
}

}  // namespace

LauncherEntry HotkeyShortcut(ProcessInfo& process, std::string_view hotkey) {
  LauncherEntry entry;
  entry.path = std::string(kShortcutName);
  entry.target = process.ExecutablePath();
  const std::size_t separator = entry.target.rfind(process.PathSeparator());
  if (separator != std::string::npos)
    entry.working_directory = entry.target.substr(0, separator + 1);
  entry.arguments = "/min";
  entry.icon = entry.target + ",0";
  entry.window_style = 0;
  entry.description = std::string(kShortcutDescription);
  entry.hotkey = std::string(hotkey);
  return entry;
}

bool WriteHotkeyShortcut(Launcher& launcher, LauncherEntry& entry) {
  if (launcher.Exists(entry.path)) launcher.Remove(entry.path);
  if (entry.working_directory.empty()) return false;
  return launcher.Write(entry);
}

void InstallShortcut(Gui* gui, Launcher& launcher, ProcessInfo& process) {
  LauncherEntry entry = HotkeyShortcut(process, kShortcutHotkey);
  if (WriteHotkeyShortcut(launcher, entry)) {
    ShowShortcutMessage(gui, "完毕！");
  } else {
    ShowShortcutMessage(gui, "出错！，无法创建对象，你可能缺少VB5STKIT.DLL");
  }
}

void RemoveShortcut(Gui* gui, Launcher& launcher, ProcessInfo& process) {
  // The hotkey is cleared before the entry goes, so the desktop forgets it either way. With no
  // entry there is nothing to forget, and writing one only to delete it would leave its folders.
  LauncherEntry entry = HotkeyShortcut(process, "");
  if (launcher.Exists(entry.path)) WriteHotkeyShortcut(launcher, entry);
  launcher.Remove(entry.path);
  ShowShortcutMessage(gui, "完毕！");
}

}  // namespace qelvano
