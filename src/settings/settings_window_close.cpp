// The three ways the settings window closes: 保存, 取消 and the title bar's close. Edits are never
// dropped without asking, and values a rule rejects stay in the window to be corrected.
#include <algorithm>
#include <string_view>

#include "settings/settings_window.hpp"
#include "ui/names.hpp"

namespace qelvano {
namespace {

using namespace names;

bool SameNumbers(TextList shown, TextList stored) {
  // The order of the lists decides nothing, so a number moved away and back is no edit.
  std::sort(shown.begin(), shown.end());
  std::sort(stored.begin(), stored.end());
  return shown == stored;
}

}  // namespace

bool HasUnsavedEdits(Gui& gui, const AppSettings& settings) {
  return gui.Text(kSettingsWindow, kMaxBox) != IntToText(settings.MaxValue) ||
         gui.Text(kSettingsWindow, kMinBox) != IntToText(settings.MinValue) ||
         !SameNumbers(BoxTexts(gui, kCandidateBox), settings.CandidatePool) ||
         !SameNumbers(BoxTexts(gui, kExcludedBox), settings.ExclusionList) ||
         gui.PickerColour(kSettingsWindow, kColourPicker) !=
             static_cast<Colour>(settings.TextColour) ||
         gui.Checked(kSettingsWindow, kVoiceBox) != settings.VoiceOn ||
         gui.Checked(kSettingsWindow, kChineseVoice) != settings.VoiceChinese;
}

void SaveAndCloseSettingsWindow(const SettingsWindowContext& context) {
  if (CommitSettingsWindow(context)) context.gui.Close(kSettingsWindow);
}

void CancelSettingsWindow(Gui& gui) {
  gui.Close(kSettingsWindow);
}

void RequestCloseSettingsWindow(const SettingsWindowContext& context) {
  Gui& gui = context.gui;
  // The counter alone can miss a real edit once it has gone below zero, so the values decide too.
  if (context.window.PendingChanges > 0 || HasUnsavedEdits(gui, context.settings)) {
    const MessageAnswer answer =
        gui.ShowMessage({"是否保存设置！", "提示", MessageButtons::YesNo, MessageIcon::None});
    if (answer == MessageAnswer::Yes && !CommitSettingsWindow(context)) return;
  }
  gui.Close(kSettingsWindow);
}

}  // namespace qelvano
