// The two number boxes of the settings window: filling them, and moving one number at a time
// between them. Each item carries the mark of the box it started in, so a move away counts as an
// edit and a move back undoes one.
#include <string>
#include <string_view>

#include "settings/settings_window.hpp"
#include "ui/names.hpp"

namespace qelvano {

using namespace names;

void FillNumberLists(Gui& gui, const AppSettings& settings) {
  gui.ClearItems(kSettingsWindow, kCandidateBox);
  gui.ClearItems(kSettingsWindow, kExcludedBox);
  for (const std::string& number : settings.CandidatePool) {
    gui.AddItem(kSettingsWindow, kCandidateBox, number, kWasCandidate);
  }
  for (const std::string& number : settings.ExclusionList) {
    gui.AddItem(kSettingsWindow, kExcludedBox, number, kWasExcluded);
  }
}

TextList BoxTexts(Gui& gui, std::string_view box) {
  TextList texts;
  const int count = gui.ItemCount(kSettingsWindow, box);
  texts.reserve(static_cast<std::size_t>(count));
  for (int index = 0; index < count; ++index)
    texts.push_back(gui.Item(kSettingsWindow, box, index).text);
  return texts;
}

void ExcludeSelected(Gui& gui, SettingsWindowState& window) {
  const int chosen = gui.Selected(kSettingsWindow, kCandidateBox);
  const int count = gui.ItemCount(kSettingsWindow, kCandidateBox);
  if (chosen == -1) {
    gui.ShowMessage({count == 0 ? "没有可以排除的!" : "你还没选择呢!", "提示", MessageButtons::Ok,
                     MessageIcon::Warning});
    return;
  }
  const ListItem item = gui.Item(kSettingsWindow, kCandidateBox, chosen);
  window.PendingChanges += item.data == kWasExcluded ? -1 : 1;
  gui.AddItem(kSettingsWindow, kExcludedBox, item.text, item.data);
  // The choice moves to a neighbour, so 排除 can be pressed again and again: to the number that
  // followed, or to the one before when the last number went.
  gui.SetSelected(kSettingsWindow, kCandidateBox, chosen == count - 1 ? chosen - 1 : chosen + 1);
  gui.RemoveItem(kSettingsWindow, kCandidateBox, chosen);
}

void RestoreSelected(Gui& gui, SettingsWindowState& window) {
  const int chosen = gui.Selected(kSettingsWindow, kExcludedBox);
  if (chosen == -1) return;
  const ListItem item = gui.Item(kSettingsWindow, kExcludedBox, chosen);
  window.PendingChanges += item.data == kWasExcluded ? 1 : -1;
  gui.AddItem(kSettingsWindow, kCandidateBox, item.text, item.data);
  gui.RemoveItem(kSettingsWindow, kExcludedBox, chosen);
}

}  // namespace qelvano
