// Committing the settings window: the two rules on the range, saving what the window shows, and
// taking it over into the settings once it is on disk.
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

namespace {

// The settings the window shows, as a commit would store them.
AppSettings SettingsFromWindow(Gui& gui, const AppSettings& stored, std::int32_t min_value,
                               std::int32_t max_value) {
  AppSettings shown = stored;
  shown.TextColour = static_cast<std::int32_t>(gui.PickerColour(kSettingsWindow, kColourPicker));
  shown.VoiceOn = gui.Checked(kSettingsWindow, kVoiceBox);
  shown.VoiceChinese = gui.Checked(kSettingsWindow, kChineseVoice);
  if (max_value != stored.MaxValue || min_value != stored.MinValue) {
    // A new range: the pool is built afresh from it.
    shown.MaxValue = max_value;
    shown.MinValue = min_value;
    RangeLists lists = RebuildListsForRange(min_value, max_value, BoxTexts(gui, kExcludedBox));
    shown.CandidatePool = std::move(lists.CandidatePool);
    shown.ExclusionList = std::move(lists.ExclusionList);
  } else {
    // The same range: the moves made in the boxes are taken over as they stand, order included.
    shown.ExclusionList = BoxTexts(gui, kExcludedBox);
    shown.CandidatePool = BoxTexts(gui, kCandidateBox);
  }
  return shown;
}

}  // namespace

bool CommitSettingsWindow(const SettingsWindowContext& context) {
  Gui& gui = context.gui;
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
  AppSettings committed = SettingsFromWindow(gui, context.settings, min_value, max_value);
  // The file first: a save the user asked for that fails keeps the window and its values as they
  // are, so the user learns of it and nothing typed is lost.
  if (!SaveSettings(context.files, context.settings_path, committed)) {
    Warn(gui, "设置没有保存，无法写入文件：\r\n" + context.settings_path);
    return false;
  }
  const bool new_range = committed.MaxValue != context.settings.MaxValue ||
                         committed.MinValue != context.settings.MinValue;
  context.settings = std::move(committed);
  context.window.PendingChanges = 0;
  ApplyDisplayColour(gui, static_cast<Colour>(context.settings.TextColour));
  if (new_range) FillNumberLists(gui, context.settings);
  ApplyDisplayStyle(gui, context.settings.MaxValue);
  return true;
}

}  // namespace qelvano
