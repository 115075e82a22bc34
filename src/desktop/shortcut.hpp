// The launcher entry that starts or raises the program with the hotkey Ctrl+Alt+R: installing it,
// removing it, and the messages the menu items show. Where the entry lives and how the desktop
// registers the hotkey is the launcher port's.
#pragma once

#include "platform/desktop.hpp"
#include "platform/files.hpp"
#include "ui/gui.hpp"

namespace qelvano {

inline constexpr std::string_view kShortcutName = "请勿删除本快捷方式-Qelvano";
inline constexpr std::string_view kShortcutDescription = "本为Qelvano快捷键的实现！";
inline constexpr std::string_view kShortcutHotkey = "Ctrl+Alt+R";

// The entry for the running program with the given hotkey (empty for none). The working
// directory is the program's folder with a trailing separator.
LauncherEntry HotkeyShortcut(ProcessInfo& process, std::string_view hotkey);

// False when the entry was not written, also when the program path has no folder part.
bool WriteHotkeyShortcut(Launcher& launcher, LauncherEntry& entry);

void InstallShortcut(Gui* gui, Launcher& launcher, ProcessInfo& process);
void RemoveShortcut(Gui* gui, Launcher& launcher, ProcessInfo& process);

}  // namespace qelvano
