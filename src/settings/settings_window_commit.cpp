// Committing the settings window: the two rules on the range, taking the window over into the
// settings, restyling the displays and saving.
#include "settings/settings_window_commit.hpp"

#include <string>
#include <utility>
#include <vector>

#include "settings/display_style.hpp"
#include "settings/settings_store.hpp"
#include "settings/settings_window.hpp"
#include "ui/names.hpp"

namespace qelvano {
namespace {

using namespace names;

void Warn(Gui& gui, std::string text) {
  gui.ShowMessage({std::move(text), "提示", MessageButtons::Ok, MessageIcon::Warning});
}

}  // namespace

RangeLists RebuildListsForRange(std::int32_t min_value, std::int32_t max_value,
                                const TextList& excluded_box) {
  RangeLists lists;
  if (max_value < min_value) return lists;
  const auto size = static_cast<std::size_t>(std::int64_t{max_value} - min_value + 1);
  // The pool holds each number of the range once, in its canonical text, so removing the first
  // match of every text of the box takes out exactly the numbers some item names in that exact
  // text; an item outside the range or written otherwise ("07") matches nothing.
  std::vector<bool> named(size, false);
  for (const std::string& text : excluded_box) {
    const std::int32_t number = TextToInt(text);
    if (number < min_value || number > max_value) continue;
    lists.ExclusionList.push_back(text);
    if (IntToText(number) == text)
      named[static_cast<std::size_t>(std::int64_t{number} - min_value)] = true;
  }
  lists.CandidatePool.reserve(size);
  for (std::size_t i = 0; i < size; ++i) {
    if (!named[i]) {
      lists.CandidatePool.push_back(
          IntToText(static_cast<std::int32_t>(min_value + static_cast<std::int64_t>(i))));
    }
  }
  return lists;
}

bool CommitSettingsWindow(const SettingsWindowContext& context) {
  Gui& gui = context.gui;
  AppSettings& settings = context.settings;
  const std::int32_t max_value = TextToInt(gui.Text(kSettingsWindow, kMaxBox));
  const std::int32_t min_value = TextToInt(gui.Text(kSettingsWindow, kMinBox));
  if (max_value < min_value) {
    Warn(gui, "最大值必须大于或等于最小值");
    return false;
  }
  if (min_value <= 0) {
    Warn(gui, "最小值必须大于0");
    return false;
  }
  context.window.PendingChanges = 0;
  const Colour colour = gui.PickerColour(kSettingsWindow, kColourPicker);
  settings.TextColour = static_cast<std::int32_t>(colour);
  ApplyDisplayColour(gui, colour);
  settings.VoiceOn = gui.Checked(kSettingsWindow, kVoiceBox);
  settings.VoiceChinese = gui.Checked(kSettingsWindow, kChineseVoice);
  if (max_value != settings.MaxValue || min_value != settings.MinValue) {
    // A new range: the pool is built afresh from it, and the boxes show the result.
    settings.MaxValue = max_value;
    settings.MinValue = min_value;
    RangeLists lists = RebuildListsForRange(min_value, max_value, BoxTexts(gui, kExcludedBox));
    settings.CandidatePool = std::move(lists.CandidatePool);
    settings.ExclusionList = std::move(lists.ExclusionList);
    FillNumberLists(gui, settings);
  } else {
    // The same range: the moves made in the boxes are taken over as they stand, order included.
    settings.ExclusionList = BoxTexts(gui, kExcludedBox);
    settings.CandidatePool = BoxTexts(gui, kCandidateBox);
  }
  ApplyDisplayStyle(gui, settings.MaxValue);
  SaveSettings(context.files, context.settings_path, settings);
  return true;
}

}  // namespace qelvano
