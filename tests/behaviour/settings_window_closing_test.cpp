// Counting the edits in the settings window and the three ways of closing it: none loses an edit
// without asking, and Enter saves from anywhere in the window.
#include <gtest/gtest.h>

#include <functional>

#include "behaviour/settings_window_driver.hpp"

namespace qelvano {
namespace {

using namespace settings_window_driver;

// The maximum box is edited one key at a time here. A selection of (-1, -1) replaces the
// whole-text selection of (0, -1) that Retype uses, so each Backspace removes a single character.
// The expected counts show that the fourth keystroke lowers the counter from 3 to 2, yet it stays
// above zero.
TEST(SettingsWindowClosing, RetypingTheMaximumCountsEveryKeystroke) {
  ProgramUnderTest program;
  Start(program);
  Open(program);
  ShowPage(program, kRangePage);
  program.Do([](Gui& gui) { gui.SetTextSelection(kSettingsWindow, kMaxBox, -1, -1); });
  std::vector<int> counts;
  program.Backspace(kSettingsWindow, kMaxBox);
  counts.push_back(Pending(program));
  program.Backspace(kSettingsWindow, kMaxBox);
  counts.push_back(Pending(program));
  program.Type(kSettingsWindow, kMaxBox, "6");
  counts.push_back(Pending(program));
  program.Type(kSettingsWindow, kMaxBox, "0");
  counts.push_back(Pending(program));
  EXPECT_EQ(counts, (std::vector<int>{1, 2, 3, 2}));
  // Two Backspaces followed by "6" and "0" leave "60", so the box held exactly two characters
  // before the edits.
  EXPECT_EQ(program.Text(kSettingsWindow, kMaxBox), "60");

  // The counter still says there are edits, so closing asks; No keeps everything as it was.
  program.RequestClose(kSettingsWindow);
  // This is exactly one box, with the text of the save question.
  EXPECT_EQ(MessageTexts(program), (std::vector<std::string>{"是否保存设置！"}));
  EXPECT_FALSE(program.IsOpen(kSettingsWindow));
  // Neither the live settings nor the stored file changed, so answering No discarded the edits
  // without applying or writing any of them.
  EXPECT_EQ(program.Settings(), Defaults());
  EXPECT_EQ(program.StoredSettings(), Defaults());
}

// Clicking the stored voice twice counts -2, so one real change leaves the counter at -1; the
// close request still asks, because the window differs from the settings.
TEST(SettingsWindowClosing, CloseRequestAsksAboutARealChangeEvenWithTheCounterBelowZero) {
  ProgramUnderTest program;
  AppSettings stored = Defaults();
  stored.VoiceOn = true;
  Start(program, stored);
  Open(program);
  ShowPage(program, kColourVoicePage);
  program.Click(kSettingsWindow, kChineseVoice);
  program.Click(kSettingsWindow, kChineseVoice);
  // Each click on the voice that is already stored lowers the counter by one, so the counter
  // cannot be the only thing the close request checks.
  EXPECT_EQ(Pending(program), -2);
  program.PickColour(kSettingsWindow, kColourPicker, kRed);
  EXPECT_EQ(Pending(program), -1);
  // The answer is queued before the request, because the close request opens the box and waits for
  // it.
  program.AnswerNextMessageBox(MessageAnswer::Yes);
  program.RequestClose(kSettingsWindow);
  EXPECT_EQ(MessageTexts(program), (std::vector<std::string>{"是否保存设置！"}));
  EXPECT_FALSE(program.IsOpen(kSettingsWindow));
  // Answering Yes stores the picked colour, pushes it to every display of the main window, and
  // resets the counter to zero.
  EXPECT_EQ(program.StoredSettings().TextColour, static_cast<std::int32_t>(kRed));
  for (std::string_view display : kDisplays)
    EXPECT_EQ(program.Control(kMainWindow, display).text_colour, kRed);
  EXPECT_EQ(Pending(program), 0);
}

TEST(SettingsWindowClosing, EveryKindOfEditMakesTheCloseRequestAskAndNoDropsIt) {
  ProgramUnderTest program;
  AppSettings stored = Defaults();
  // The voice is on so that the language buttons can be clicked; with the voice off they stay
  // disabled until the voice box is ticked, as a later test shows.
  stored.VoiceOn = true;
  const std::vector<std::function<void(ProgramUnderTest&)>> edits = {
      [](ProgramUnderTest& p) { Retype(p, kMinBox, "2"); },
      [](ProgramUnderTest& p) { Retype(p, kMaxBox, "61"); },
      [](ProgramUnderTest& p) { Exclude(p, "1"); },
      [](ProgramUnderTest& p) { Restore(p, "26"); },
      [](ProgramUnderTest& p) {
        ShowPage(p, kColourVoicePage);
        p.PickColour(kSettingsWindow, kColourPicker, kRed);
      },
      [](ProgramUnderTest& p) {
        ShowPage(p, kColourVoicePage);
        p.Click(kSettingsWindow, kVoiceBox);
      },
      [](ProgramUnderTest& p) {
        ShowPage(p, kColourVoicePage);
        p.Click(kSettingsWindow, kEnglishVoice);
      },
  };
  Start(program, stored);
  // Each edit runs in a freshly opened window on the same stored settings.
  for (std::size_t i = 0; i < edits.size(); ++i) {
    Open(program);
    edits[i](program);
    program.RequestClose(kSettingsWindow);  // answered No
    // MessageBoxes accumulates across iterations, so a size of i + 1 means this edit raised
    // exactly one box.
    EXPECT_EQ(program.MessageBoxes().size(), i + 1) << "edit " << i;
    EXPECT_FALSE(program.IsOpen(kSettingsWindow)) << "edit " << i;
    // After No, the settings are back to stored, so the next edit starts from the same state.
    EXPECT_EQ(program.Settings(), stored) << "edit " << i;
  }
  // Nothing edited: the window closes without a word.
  Open(program);
  program.RequestClose(kSettingsWindow);
  // The count is unchanged from the loop's end, so opening and closing without edits raised no
  // box.
  EXPECT_EQ(program.MessageBoxes().size(), edits.size());
  EXPECT_FALSE(program.IsOpen(kSettingsWindow));
}

TEST(SettingsWindowClosing, CancelClosesWithoutAskingOrSaving) {
  ProgramUnderTest program;
  Start(program);
  Open(program);
  Retype(program, kMaxBox, "30");
  Exclude(program, "3");
  // Cancel is clicked after two edits, a new maximum and an exclusion, yet no box follows and
  // nothing is stored.
  program.Click(kSettingsWindow, kCancelButton);
  EXPECT_FALSE(program.IsOpen(kSettingsWindow));
  EXPECT_TRUE(program.MessageBoxes().empty());
  EXPECT_EQ(program.Settings(), Defaults());
  EXPECT_EQ(program.StoredSettings(), Defaults());
}

TEST(SettingsWindowClosing, SavingWithTheVoiceOffKeepsTheEnglishChoice) {
  ProgramUnderTest program;
  AppSettings stored = Defaults();
  stored.VoiceChinese = false;
  Start(program, stored);
  Open(program);
  Retype(program, kMaxBox, "50");
  program.Click(kSettingsWindow, kSaveButton);
  // The voice stays off and the stored English choice is kept.
  EXPECT_FALSE(program.Settings().VoiceOn);
  EXPECT_FALSE(program.Settings().VoiceChinese);
  EXPECT_FALSE(program.StoredSettings().VoiceChinese);

  // Switching the voice on and choosing Chinese is what changes it.
  Open(program);
  ShowPage(program, kColourVoicePage);
  program.Click(kSettingsWindow, kVoiceBox);
  EXPECT_TRUE(program.Enabled(kSettingsWindow, kChineseVoice));
  program.Click(kSettingsWindow, kChineseVoice);
  EXPECT_FALSE(program.Checked(kSettingsWindow, kEnglishVoice));
  // Ticking the voice box and choosing Chinese each count as one edit.
  EXPECT_EQ(Pending(program), 2);
  program.Click(kSettingsWindow, kSaveButton);
  EXPECT_TRUE(program.StoredSettings().VoiceOn);
  EXPECT_TRUE(program.StoredSettings().VoiceChinese);
}

TEST(SettingsWindowClosing, EnterSavesAndClosesFromTheMaximumAndFromTheExcludeButton) {
  ProgramUnderTest program;
  Start(program);
  Open(program);
  Retype(program, kMaxBox, "9");
  // Retype leaves the focus in the maximum box, so Enter is pressed from there.
  EXPECT_EQ(program.Focused(kSettingsWindow), kMaxBox);
  program.PressEnter(kSettingsWindow);
  EXPECT_FALSE(program.IsOpen(kSettingsWindow));
  EXPECT_EQ(program.StoredSettings().MaxValue, 9);
  // Saving a maximum of 9 rebuilds the candidate pool from the minimum of the defaults up to 9.
  EXPECT_EQ(program.Settings().CandidatePool, Numbers(1, 9));
  EXPECT_EQ(program.Control(kMainWindow, kDisplays[4]).font_points, 100);

  Open(program);
  ShowPage(program, kExclusionPage);
  // Turning to the exclusion page puts the focus on the exclude button, and it stays there after
  // the click.
  EXPECT_EQ(program.Focused(kSettingsWindow), kExcludeButton);
  program.Select(kSettingsWindow, kCandidateBox, 0);
  program.Click(kSettingsWindow, kExcludeButton);
  EXPECT_EQ(program.Focused(kSettingsWindow), kExcludeButton);
  program.PressEnter(kSettingsWindow);
  EXPECT_FALSE(program.IsOpen(kSettingsWindow));
  // Only "1" is excluded. Enter on the focused button saved and closed the window instead of
  // pressing the button again.
  EXPECT_EQ(program.StoredSettings().ExclusionList, (TextList{"1"}));
  EXPECT_EQ(program.StoredSettings().CandidatePool, Numbers(2, 9));
  EXPECT_TRUE(program.MessageBoxes().empty());
}

}  // namespace
}  // namespace qelvano
