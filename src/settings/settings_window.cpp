// Filling the settings window and counting every edit the user makes in it.
#include "settings/settings_window.hpp"

#include <string_view>

#include "core/text.hpp"
#include "ui/names.hpp"

namespace qelvano {
namespace {

using namespace names;

constexpr std::int32_t kLargestMaximum = 20000;

// One step away from the stored settings, or one step back towards them.
void Count(SettingsWindowState& window, bool differs) {
  window.PendingChanges += differs ? 1 : -1;
}

void EnableVoiceChoice(Gui& gui, bool enabled) {
  gui.SetEnabled(kSettingsWindow, kChineseVoice, enabled);
  gui.SetEnabled(kSettingsWindow, kEnglishVoice, enabled);
}

}  // namespace

void FillSettingsWindow(Gui& gui, const AppSettings& settings, SettingsWindowState& window) {
  // The boxes' change handlers run here too; the reset at the end discards what they counted.
  gui.SetText(kSettingsWindow, kMinBox, IntToText(settings.MinValue));
  gui.SetText(kSettingsWindow, kMaxBox, IntToText(settings.MaxValue));
  FillNumberLists(gui, settings);
  gui.SetPickerColour(kSettingsWindow, kColourPicker, static_cast<Colour>(settings.TextColour));
  gui.SetChecked(kSettingsWindow, kVoiceBox, settings.VoiceOn);
  // The stored choice shows even with the voice off, so saving then keeps it.
  gui.SetChecked(kSettingsWindow, kChineseVoice, settings.VoiceChinese);
  gui.SetChecked(kSettingsWindow, kEnglishVoice, !settings.VoiceChinese);
  EnableVoiceChoice(gui, settings.VoiceOn);
  window.PendingChanges = 0;
}

void MaxBoxChanged(Gui& gui, const AppSettings& settings, SettingsWindowState& window) {
  const std::string& text = gui.Text(kSettingsWindow, kMaxBox);
  Count(window, text != IntToText(settings.MaxValue));
  if (TextToInt(text) > kLargestMaximum) {
    // Writing the box raises this handler once more, which counts the capped text.
    gui.SetText(kSettingsWindow, kMaxBox, IntToText(kLargestMaximum));
    gui.SetTextSelection(kSettingsWindow, kMaxBox, -1, -1);
    gui.SetVisible(kSettingsWindow, kLimitLabel, true);
  }
}

void MinBoxChanged(Gui& gui, const AppSettings& settings, SettingsWindowState& window) {
  Count(window, gui.Text(kSettingsWindow, kMinBox) != IntToText(settings.MinValue));
}

void ColourPicked(Gui& gui, const AppSettings& settings, SettingsWindowState& window) {
  Count(window, gui.PickerColour(kSettingsWindow, kColourPicker) !=
                    static_cast<Colour>(settings.TextColour));
}

void VoiceBoxClicked(Gui& gui, const AppSettings& settings, SettingsWindowState& window) {
  const bool on = gui.Checked(kSettingsWindow, kVoiceBox);
  EnableVoiceChoice(gui, on);
  Count(window, on != settings.VoiceOn);
}

// The two voice buttons compare with the stored choice only, not with the button checked before
// the click.
void ChineseVoiceClicked(const AppSettings& settings, SettingsWindowState& window) {
  Count(window, !settings.VoiceChinese);
}

void EnglishVoiceClicked(const AppSettings& settings, SettingsWindowState& window) {
  Count(window, settings.VoiceChinese);
}

}  // namespace qelvano
