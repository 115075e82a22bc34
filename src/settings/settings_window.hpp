// The settings window's behaviour: filling it from the settings, counting the user's edits, moving
// numbers between the two boxes, committing and the three ways of closing. The layout and which
// event runs which handler belong to ui/ and app/; the list rebuild to settings_window_commit.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/text.hpp"
#include "platform/files.hpp"
#include "settings/app_settings.hpp"
#include "ui/gui.hpp"

namespace qelvano {

// The window's own state. It outlives the window; every opening resets it.
struct SettingsWindowState {
  // Edits since the window was filled or last committed: +1 for a step away from the stored
  // settings, -1 for a step back. It can go negative.
  std::int32_t PendingChanges = 0;
};

// Everything the handlers that save work on.
struct SettingsWindowContext {
  Gui& gui;
  AppSettings& settings;
  SettingsWindowState& window;
  FileSystem& files;
  const std::string& settings_path;
};

// Origin marks of the boxes' items: where a number stood when the window was filled.
inline constexpr std::int32_t kWasExcluded = 0;
inline constexpr std::int32_t kWasCandidate = 1;

// --- Filling (settings_window.cpp) ----------------------------------------------------------
void FillSettingsWindow(Gui& gui, const AppSettings& settings, SettingsWindowState& window);

// --- Counting the edits (settings_window.cpp) -----------------------------------------------
// Also keeps the maximum at 20000 or below, with the warning label shown.
void MaxBoxChanged(Gui& gui, const AppSettings& settings, SettingsWindowState& window);
void MinBoxChanged(Gui& gui, const AppSettings& settings, SettingsWindowState& window);
void ColourPicked(Gui& gui, const AppSettings& settings, SettingsWindowState& window);
// Enables the two voice buttons only while 语音 is checked.
void VoiceBoxClicked(Gui& gui, const AppSettings& settings, SettingsWindowState& window);
void ChineseVoiceClicked(const AppSettings& settings, SettingsWindowState& window);
void EnglishVoiceClicked(const AppSettings& settings, SettingsWindowState& window);

// --- The two number boxes (settings_window_lists.cpp) ---------------------------------------
// Empties both boxes and fills them from the pool and the exclusion list, with their marks.
void FillNumberLists(Gui& gui, const AppSettings& settings);
// The texts of a number box's items, in box order.
TextList BoxTexts(Gui& gui, std::string_view box);
// 排除: moves the chosen candidate to the end of the excluded box.
void ExcludeSelected(Gui& gui, SettingsWindowState& window);
// Double click in the excluded box: moves the number back to the end of the candidates.
void RestoreSelected(Gui& gui, SettingsWindowState& window);

// --- Committing and closing (settings_window_commit.cpp, settings_window_close.cpp) --------
// Checks the range; when it passes, saves the whole window as the settings and, once the file is
// written, takes it over into the settings in memory and restyles the displays. False when a rule
// rejected the values or the file could not be written: its message has been shown and nothing
// changed.
bool CommitSettingsWindow(const SettingsWindowContext& context);
// True when the window shows anything a commit would store differently: the range texts, the
// numbers in either box (in any order), the colour or the voice options.
bool HasUnsavedEdits(Gui& gui, const AppSettings& settings);
// 保存 and Enter: commit, and close unless the values were rejected.
void SaveAndCloseSettingsWindow(const SettingsWindowContext& context);
// 取消: closes without asking or saving.
void CancelSettingsWindow(Gui& gui);
// The title bar's close: asks whether to save while edits are pending, then closes; a rejected
// save keeps the window open.
void RequestCloseSettingsWindow(const SettingsWindowContext& context);

}  // namespace qelvano
