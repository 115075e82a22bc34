// Driving the settings window in tests: opening it, typing over a number box, moving a number
// between the two boxes, and reading the edit counter.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "support/program_under_test.hpp"
#include "ui/names.hpp"

namespace qelvano::settings_window_driver {

using namespace std::chrono_literals;
using namespace names;
using test_support::ProgramUnderTest;

// These are the tab indices that SwitchPage takes, in tab order.
inline constexpr int kRangePage = 0;
inline constexpr int kExclusionPage = 1;
inline constexpr int kColourVoicePage = 2;
inline constexpr Colour kRed = 0x0000FF;

// Both ends are included, so the list is empty when from > to. The texts are canonical, for
// example 1 to 3 gives "1", "2", "3".
inline TextList Numbers(std::int32_t from, std::int32_t to) {
  TextList texts;
  for (std::int32_t n = from; n <= to; ++n)
    texts.push_back(IntToText(n));
  return texts;
}

// The first list is taken by value and extended, so neither argument changes.
inline TextList Join(TextList first, const TextList& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

inline AppSettings Defaults() {
  AppSettings settings;
  DefaultSettings(settings);
  return settings;
}

// ASSERT_TRUE returns only from this helper, so a failed save is recorded but the calling test
// still goes on. RunFor gives the started program 5 ms to settle.
inline void Start(ProgramUnderTest& program, const AppSettings& stored = Defaults()) {
  ASSERT_TRUE(SaveSettings(program.files, program.SettingsFile(), stored));
  program.Start();
  program.RunFor(5ms);
}
inline void Open(ProgramUnderTest& program) {
  program.Menu(kMenuSettings);
  ASSERT_TRUE(program.IsOpen(kSettingsWindow));
}
// The page index must be one of the three tab constants above.
inline void ShowPage(ProgramUnderTest& program, int page) {
  program.SwitchPage(kSettingsWindow, kSettingsTabs, page);
}
// Selects the whole text of a number box and types over it.
inline void Retype(ProgramUnderTest& program, std::string_view box, std::string_view text) {
  ShowPage(program, kRangePage);
  // The number boxes are on the range page, so that page is shown first. A selection of (0, -1)
  // covers the whole text, so the single Backspace clears it before typing.
  program.Do([box](Gui& gui) { gui.SetTextSelection(kSettingsWindow, box, 0, -1); });
  program.Backspace(kSettingsWindow, box);
  program.Type(kSettingsWindow, box, text);
}
inline void SetRange(ProgramUnderTest& program, std::string_view min_text,
                     std::string_view max_text) {
  Retype(program, kMinBox, min_text);
  Retype(program, kMaxBox, max_text);
}
inline std::vector<std::string> Shown(const ProgramUnderTest& program, std::string_view box) {
  return program.Items(kSettingsWindow, box);
}
// A missing number records a failure and returns -1, which the caller passes on unchanged.
inline int IndexOf(const ProgramUnderTest& program, std::string_view box, std::string_view number) {
  const std::vector<std::string> items = program.Items(kSettingsWindow, box);
  const auto it = std::find(items.begin(), items.end(), number);
  if (it == items.end()) ADD_FAILURE() << number << " is not in " << box;
  return it == items.end() ? -1 : static_cast<int>(it - items.begin());
}
inline void Exclude(ProgramUnderTest& program, std::string_view number) {
  ShowPage(program, kExclusionPage);
  // The number is first selected in the candidate box and then moved over with the exclude button.
  program.Select(kSettingsWindow, kCandidateBox, IndexOf(program, kCandidateBox, number));
  program.Click(kSettingsWindow, kExcludeButton);
}
inline void Restore(ProgramUnderTest& program, std::string_view number) {
  ShowPage(program, kExclusionPage);
  // A double click on an excluded number moves it back. The number is located with IndexOf.
  program.DoubleClickItem(kSettingsWindow, kExcludedBox, IndexOf(program, kExcludedBox, number));
}
// The counter can go below zero, for example when the stored voice is clicked again.
inline int Pending(const ProgramUnderTest& program) {
  return program.State().settings_window.PendingChanges;
}
// The texts come in the order the boxes were shown.
inline std::vector<std::string> MessageTexts(const ProgramUnderTest& program) {
  std::vector<std::string> texts;
  for (const ShownMessageBox& shown : program.MessageBoxes())
    texts.push_back(shown.box.text);
  return texts;
}

}  // namespace qelvano::settings_window_driver
