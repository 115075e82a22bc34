// The settings window as the user works it: what it shows on opening, the 20000 cap, the two
// rules (a rejected save keeps the window and its edits), the range rebuild, and moving numbers
// between the boxes.
#include <gtest/gtest.h>

#include <algorithm>

#include "behaviour/settings_window_driver.hpp"

namespace qelvano {
namespace {

using namespace settings_window_driver;

// A fresh program opens the window on the defaults: range 1..60 with 25 and 26 already excluded,
// so the candidate box skips them and holds 58 numbers.
TEST(SettingsWindow, OpensShowingTheDefaults) {
  ProgramUnderTest program;
  Start(program);
  Open(program);
  EXPECT_EQ(program.Text(kSettingsWindow, kMinBox), "1");
  EXPECT_EQ(program.Text(kSettingsWindow, kMaxBox), "60");
  EXPECT_EQ(Shown(program, kCandidateBox), Join(Numbers(1, 24), Numbers(27, 60)));
  EXPECT_EQ(Shown(program, kExcludedBox), (TextList{"25", "26"}));
  // Each item carries a mark of the box it started in: 1 for every candidate and 0 for every
  // excluded number; the moving test relies on this mark staying with an item that changes box.
  for (const ListItem& item : program.Control(kSettingsWindow, kCandidateBox).items)
    EXPECT_EQ(item.data, 1);
  for (const ListItem& item : program.Control(kSettingsWindow, kExcludedBox).items)
    EXPECT_EQ(item.data, 0);
  EXPECT_EQ(program.Control(kSettingsWindow, kColourPicker).colour, kBlack);
  EXPECT_FALSE(program.Checked(kSettingsWindow, kVoiceBox));
  EXPECT_TRUE(program.Checked(kSettingsWindow, kChineseVoice));
  EXPECT_FALSE(program.Checked(kSettingsWindow, kEnglishVoice));
  EXPECT_FALSE(program.Enabled(kSettingsWindow, kChineseVoice));
  EXPECT_FALSE(program.Enabled(kSettingsWindow, kEnglishVoice));
  EXPECT_EQ(program.Control(kSettingsWindow, kSettingsTabs).current_page, kRangePage);
  EXPECT_FALSE(program.Shown(kSettingsWindow, kLimitLabel));
  // Pending counts the moves not yet saved, so opening starts it at zero.
  EXPECT_EQ(Pending(program), 0);
  EXPECT_TRUE(program.MessageBoxes().empty());
}

// Each case writes its settings to the file before Start, so the window must show what was read
// back rather than the defaults; red differs from the default black and proves the colour was read
// too.
TEST(SettingsWindow, VoiceButtonsShowTheStoredChoiceEnabledOnlyWithTheVoiceOn) {
  struct Case {
    bool voice_on, chinese;
  } cases[] = {{false, true}, {false, false}, {true, true}, {true, false}};
  for (const Case& c : cases) {
    ProgramUnderTest program;
    AppSettings stored = Defaults();
    stored.VoiceOn = c.voice_on;
    stored.VoiceChinese = c.chinese;
    stored.TextColour = static_cast<std::int32_t>(kRed);
    ASSERT_TRUE(SaveSettings(program.files, program.SettingsFile(), stored));
    program.Start();
    program.Menu(kMenuSettings);
    const std::string label = "on " + ::testing::PrintToString(c.voice_on) + " chinese " +
                              ::testing::PrintToString(c.chinese);
    EXPECT_EQ(program.Checked(kSettingsWindow, kVoiceBox), c.voice_on) << label;
    EXPECT_EQ(program.Checked(kSettingsWindow, kChineseVoice), c.chinese) << label;
    // Exactly one voice button is checked, and English is checked whenever Chinese is not.
    EXPECT_EQ(program.Checked(kSettingsWindow, kEnglishVoice), !c.chinese) << label;
    // The voice buttons are enabled exactly when the voice box is checked, so with the voice off
    // the choice is shown but greyed.
    EXPECT_EQ(program.Enabled(kSettingsWindow, kChineseVoice), c.voice_on) << label;
    EXPECT_EQ(program.Enabled(kSettingsWindow, kEnglishVoice), c.voice_on) << label;
    EXPECT_EQ(program.Control(kSettingsWindow, kColourPicker).colour, kRed) << label;
    // Saving without an edit stores what was there, the English choice included.
    program.Click(kSettingsWindow, kSaveButton);
    EXPECT_FALSE(program.IsOpen(kSettingsWindow)) << label;
    // A save with no edits writes back settings equal to those stored, which shows that a greyed
    // English choice is not lost.
    EXPECT_EQ(program.StoredSettings(), stored) << label;
  }
}

// Typing a maximum over the cap replaces the text with 20000 at once; the label stays through page
// switches and only a reopened window hides it.
TEST(SettingsWindow, AMaximumAbove20000BecomesTheCapWithTheWarningUntilReopened) {
  ProgramUnderTest program;
  Start(program);
  Open(program);
  Retype(program, kMaxBox, "25000");
  EXPECT_EQ(program.Text(kSettingsWindow, kMaxBox), "20000");
  const ControlView& box = program.Control(kSettingsWindow, kMaxBox);
  // The caret sits at 5, the length of "20000", rather than where the typed text ended.
  EXPECT_EQ(box.selection_start, 5);
  EXPECT_EQ(box.selection_end, 5);
  EXPECT_TRUE(program.Shown(kSettingsWindow, kLimitLabel));
  EXPECT_TRUE(program.MessageBoxes().empty());
  ShowPage(program, kExclusionPage);
  ShowPage(program, kRangePage);
  EXPECT_TRUE(program.Shown(kSettingsWindow, kLimitLabel));

  program.Click(kSettingsWindow, kSaveButton);
  EXPECT_EQ(program.Settings().MaxValue, 20000);
  // 19998 is the 20000 numbers of 1..20000 less the excluded 25 and 26, which both stay inside the
  // new range.
  EXPECT_EQ(program.Settings().CandidatePool.size(), 19998u);
  EXPECT_EQ(program.Settings().ExclusionList, (TextList{"25", "26"}));
  // For this range the first display is set to 36 points; the one-number range below gives 100.
  EXPECT_EQ(program.Control(kMainWindow, kDisplays[0]).font_points, 36);
  Open(program);
  EXPECT_FALSE(program.Shown(kSettingsWindow, kLimitLabel));
  EXPECT_EQ(program.Text(kSettingsWindow, kMaxBox), "20000");

  // Typed in front of the digits, the capped text still leaves the caret at its end.
  Retype(program, kMaxBox, "60");
  // With the caret at 0, typing "999" makes "99960", which is over the cap, so the box shows 20000
  // and the caret moves to 5, not 3.
  program.Do([](Gui& gui) { gui.SetTextSelection(kSettingsWindow, kMaxBox, 0, 0); });
  program.Type(kSettingsWindow, kMaxBox, "999");
  EXPECT_EQ(program.Text(kSettingsWindow, kMaxBox), "20000");
  EXPECT_EQ(program.Control(kSettingsWindow, kMaxBox).selection_start, 5);
  EXPECT_EQ(program.Control(kSettingsWindow, kMaxBox).selection_end, 5);
}

// A range holding a single number is accepted even when that number is excluded and the pool is
// left empty.
TEST(SettingsWindow, ARangeOfOneNumberPassesWithAndWithoutItExcluded) {
  for (const bool exclude_seven : {false, true}) {
    ProgramUnderTest program;
    program.Start();
    program.Menu(kMenuSettings);
    // 7 is excluded before the range shrinks to 7..7, so it lies inside the new range and stays in
    // the exclusions.
    if (exclude_seven) Exclude(program, "7");
    Retype(program, kMinBox, "7");
    Retype(program, kMaxBox, "7");
    program.Click(kSettingsWindow, kSaveButton);
    const std::string label = exclude_seven ? "7 excluded" : "7 not excluded";
    EXPECT_FALSE(program.IsOpen(kSettingsWindow)) << label;
    EXPECT_TRUE(program.MessageBoxes().empty()) << label;
    const AppSettings stored = program.StoredSettings();
    EXPECT_EQ(stored.MinValue, 7) << label;
    EXPECT_EQ(stored.MaxValue, 7) << label;
    // With 7 excluded the pool is empty, yet the save succeeds without a message.
    EXPECT_EQ(stored.CandidatePool, exclude_seven ? TextList{} : TextList{"7"}) << label;
    EXPECT_EQ(stored.ExclusionList, exclude_seven ? TextList{"7"} : TextList{}) << label;
    EXPECT_EQ(program.Settings(), stored) << label;
    EXPECT_EQ(program.Control(kMainWindow, kDisplays[0]).font_points, 100) << label;
  }
}

// A rejected save shows the rule's message and keeps the window open with every edit, so the
// user can correct the range; the settings and the file stay as they were.
TEST(SettingsWindow, ARejectedSaveKeepsTheWindowOpenWithTheEdits) {
  struct Case {
    const char* min_text;
    const char* max_text;
    const char* message;
  } cases[] = {
      {"10", "5", "最大值必须大于或等于最小值"},
      {"5", "", "最大值必须大于或等于最小值"},  // an empty maximum counts as 0
      {"0", "10", "最小值必须大于0"},
      {"-3", "10", "最小值必须大于0"},
      {"", "", "最小值必须大于0"},
  };
  // Each case runs twice, once by the save button and once by a close request answered Yes.
  for (const bool through_close_request : {false, true}) {
    for (const Case& c : cases) {
      ProgramUnderTest program;
      program.Start();
      program.Menu(kMenuSettings);
      Exclude(program, "12");
      Retype(program, kMinBox, c.min_text);
      Retype(program, kMaxBox, c.max_text);
      // The texts are read back after typing, so the checks compare against what the boxes
      // actually showed.
      const std::string min_shown = program.Text(kSettingsWindow, kMinBox);
      const std::string max_shown = program.Text(kSettingsWindow, kMaxBox);
      // Pending is recorded before the save so the test can show that a rejected save leaves the
      // move count untouched.
      const int pending = Pending(program);
      if (through_close_request) {
        program.AnswerNextMessageBox(MessageAnswer::Yes);
        program.RequestClose(kSettingsWindow);
      } else {
        program.Click(kSettingsWindow, kSaveButton);
      }
      const std::string label = std::string(c.min_text) + ".." + c.max_text +
                                (through_close_request ? " by the close request" : " by 保存");
      // A close request first asks its Yes/No question, so on that path the rule's warning is the
      // second box; the button path shows only the warning.
      ASSERT_EQ(program.MessageBoxes().size(), through_close_request ? 2u : 1u) << label;
      const MessageRequest& shown = program.MessageBoxes().back().box;
      EXPECT_EQ(shown.text, c.message) << label;
      EXPECT_EQ(shown.caption, "提示") << label;
      EXPECT_EQ(shown.buttons, MessageButtons::Ok) << label;
      EXPECT_EQ(shown.icon, MessageIcon::Warning) << label;
      ASSERT_TRUE(program.IsOpen(kSettingsWindow)) << label;
      EXPECT_EQ(program.Text(kSettingsWindow, kMinBox), min_shown) << label;
      EXPECT_EQ(program.Text(kSettingsWindow, kMaxBox), max_shown) << label;
      EXPECT_EQ(program.Items(kSettingsWindow, kExcludedBox), (TextList{"25", "26", "12"}))
          << label;
      EXPECT_EQ(Pending(program), pending) << label;
      EXPECT_EQ(program.Settings(), Defaults()) << label;
      // The program was fresh and nothing was accepted, so no settings file may exist yet.
      EXPECT_FALSE(program.files.Exists(program.SettingsFile())) << label;

      // Corrected, the same window saves everything, the exclusion made before included.
      Retype(program, kMinBox, "1");
      Retype(program, kMaxBox, "40");
      program.Click(kSettingsWindow, kSaveButton);
      EXPECT_FALSE(program.IsOpen(kSettingsWindow)) << label;
      EXPECT_EQ(program.StoredSettings().ExclusionList, (TextList{"25", "26", "12"})) << label;
      EXPECT_EQ(program.StoredSettings().MaxValue, 40) << label;
    }
  }
}

// In the first case the new maximum of 30 keeps 25 and 26 inside the range, so both stay excluded;
// in the second, 20 drops them and leaves nothing excluded.
TEST(SettingsWindow, ANewRangeRebuildsThePoolAndKeepsOnlyExclusionsInside) {
  struct Case {
    const char* max_text;
    TextList pool;
    TextList exclusions;
  } cases[] = {
      {"30", Join(Numbers(1, 24), Numbers(27, 30)), {"25", "26"}},
      {"20", Numbers(1, 20), {}},
  };
  for (const Case& c : cases) {
    ProgramUnderTest program;
    program.Start();
    program.Menu(kMenuSettings);
    Retype(program, kMaxBox, c.max_text);
    // The answer is queued before the close request because closing with an edit asks whether to
    // save.
    program.AnswerNextMessageBox(MessageAnswer::Yes);
    program.RequestClose(kSettingsWindow);
    ASSERT_EQ(program.MessageBoxes().size(), 1u) << c.max_text;
    EXPECT_EQ(program.MessageBoxes()[0].box.text, "是否保存设置！");
    EXPECT_EQ(program.MessageBoxes()[0].box.buttons, MessageButtons::YesNo);
    EXPECT_FALSE(program.IsOpen(kSettingsWindow)) << c.max_text;
    EXPECT_EQ(program.Settings().CandidatePool, c.pool) << c.max_text;
    EXPECT_EQ(program.Settings().ExclusionList, c.exclusions) << c.max_text;
    EXPECT_EQ(program.StoredSettings(), program.Settings()) << c.max_text;
    // The displays roll over the new pool at once.
    program.RunFor(20ms);
    for (std::string_view display : kDisplays) {
      const std::string shown = program.Text(kMainWindow, display);
      EXPECT_NE(std::find(c.pool.begin(), c.pool.end(), shown), c.pool.end()) << shown;
    }
    // Reopening shows the saved pool and exclusions, not the old defaults.
    program.Menu(kMenuSettings);
    EXPECT_EQ(program.Items(kSettingsWindow, kCandidateBox), c.pool) << c.max_text;
    EXPECT_EQ(program.Items(kSettingsWindow, kExcludedBox), c.exclusions) << c.max_text;
  }
}

// 25 is restored and 40 excluded before the range becomes 1..30: 40 now lies outside and leaves
// the exclusions, while 25 stays a candidate, giving a pool of 1..25 and 27..30.
TEST(SettingsWindow, ANewRangeTakesOverTheMovesMadeInTheBoxes) {
  ProgramUnderTest program;
  Start(program);
  Open(program);
  Restore(program, "25");
  Exclude(program, "40");
  SetRange(program, "1", "30");
  program.Click(kSettingsWindow, kSaveButton);
  EXPECT_EQ(program.Settings().ExclusionList, (TextList{"26"}));
  EXPECT_EQ(program.Settings().CandidatePool, Join(Numbers(1, 25), Numbers(27, 30)));
}

// 12 goes to the end of the excluded box, and the selection stays at index 11, which now holds 13.
TEST(SettingsWindow, MovingANumberAndBackCountsUpAndDownAndKeepsItsMark) {
  ProgramUnderTest program;
  Start(program);
  Open(program);
  Exclude(program, "12");
  EXPECT_EQ(Pending(program), 1);
  EXPECT_EQ(Shown(program, kExcludedBox), (TextList{"25", "26", "12"}));
  EXPECT_EQ(program.Control(kSettingsWindow, kCandidateBox).selected, 11);  // now "13"
  EXPECT_EQ(Shown(program, kCandidateBox)[11], "13");
  Restore(program, "12");
  // 12 started as a candidate (mark 1), so moving it back returns Pending to 0, though it now sits
  // last in the candidate box.
  EXPECT_EQ(Pending(program), 0);
  EXPECT_EQ(Shown(program, kCandidateBox).back(), "12");
  Restore(program, "25");  // it started excluded: away +1, back -1
  EXPECT_EQ(Pending(program), 1);
  Exclude(program, "25");
  EXPECT_EQ(Pending(program), 0);
  // 25 returns to the excluded box still carrying its original mark 0.
  EXPECT_EQ(program.Control(kSettingsWindow, kExcludedBox).items.back().data, 0);

  // Only the order changed: closing asks nothing and stores nothing.
  program.RequestClose(kSettingsWindow);
  EXPECT_FALSE(program.IsOpen(kSettingsWindow));
  EXPECT_TRUE(program.MessageBoxes().empty());
  EXPECT_EQ(program.Settings().CandidatePool, Join(Numbers(1, 24), Numbers(27, 60)));

  Open(program);
  Exclude(program, "12");
  Restore(program, "12");
  // The same out-and-back move followed by a save does store the new order: 12 comes last, in a
  // pool of 58 (60 less 25 and 26).
  program.Click(kSettingsWindow, kSaveButton);
  EXPECT_EQ(program.Settings().CandidatePool.back(), "12");
  EXPECT_EQ(program.StoredSettings().CandidatePool.back(), "12");
  EXPECT_EQ(program.Settings().CandidatePool.size(), 58u);
}

// Starts from a pool of 1, 2, 3 with nothing excluded, so every exclusion counts toward Pending.
TEST(SettingsWindow, ExcludingTheLastAndTheOnlyNumberThenNothingIsLeft) {
  ProgramUnderTest program;
  AppSettings stored = Defaults();
  stored.MaxValue = 3;
  stored.CandidatePool = {"1", "2", "3"};
  stored.ExclusionList = {};
  Start(program, stored);
  Open(program);
  ShowPage(program, kExclusionPage);
  // Nothing is selected yet, so exclude only shows a message and changes nothing.
  program.Click(kSettingsWindow, kExcludeButton);
  // MessageTexts returns the texts of every message box shown so far, in order.
  EXPECT_EQ(MessageTexts(program), (std::vector<std::string>{"你还没选择呢!"}));
  EXPECT_EQ(Pending(program), 0);

  program.Select(kSettingsWindow, kCandidateBox, 2);
  program.Click(kSettingsWindow, kExcludeButton);  // the last: the one before is chosen
  EXPECT_EQ(Shown(program, kCandidateBox), (TextList{"1", "2"}));
  EXPECT_EQ(program.Control(kSettingsWindow, kCandidateBox).selected, 1);
  program.Select(kSettingsWindow, kCandidateBox, 0);
  program.Click(kSettingsWindow, kExcludeButton);  // the first: the next is chosen
  EXPECT_EQ(Shown(program, kCandidateBox), (TextList{"2"}));
  EXPECT_EQ(program.Control(kSettingsWindow, kCandidateBox).selected, 0);
  program.Click(kSettingsWindow, kExcludeButton);  // the only one: nothing is left to choose
  EXPECT_TRUE(Shown(program, kCandidateBox).empty());
  EXPECT_EQ(program.Control(kSettingsWindow, kCandidateBox).selected, -1);
  // The excluded box lists numbers in the order they were excluded: 3, then 1, then 2.
  EXPECT_EQ(Shown(program, kExcludedBox), (TextList{"3", "1", "2"}));
  EXPECT_EQ(Pending(program), 3);

  // With the candidate box empty, exclude warns instead of moving anything, and Pending stays at
  // 3.
  program.Click(kSettingsWindow, kExcludeButton);
  ASSERT_EQ(program.MessageBoxes().size(), 2u);
  const MessageRequest& shown = program.MessageBoxes()[1].box;
  EXPECT_EQ(shown.text, "没有可以排除的!");
  EXPECT_EQ(shown.caption, "提示");
  EXPECT_EQ(shown.icon, MessageIcon::Warning);
  EXPECT_EQ(Pending(program), 3);

  // A save with every number excluded is accepted and stores an empty pool.
  program.Click(kSettingsWindow, kSaveButton);
  EXPECT_TRUE(program.Settings().CandidatePool.empty());
  EXPECT_EQ(program.Settings().ExclusionList, (TextList{"3", "1", "2"}));
}

}  // namespace
}  // namespace qelvano
