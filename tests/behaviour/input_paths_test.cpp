// Every way text gets into a box obeys the box's rules: keys, paste, drop and an input method's
// commit, in the stash window's box (2000 characters) and the settings window's 最大值框 (five
// characters, integer input, at most 20000).
#include <gtest/gtest.h>

#include "core/text.hpp"
#include "support/program_under_test.hpp"
#include "ui/edit_text.hpp"
#include "ui/names.hpp"

namespace qelvano {
namespace {

using namespace std::chrono_literals;
using namespace names;
using test_support::ProgramUnderTest;

struct InputPathsTest : ::testing::Test {
  ProgramUnderTest program;

  void SetUp() override {
    program.Start();
    program.RunFor(5ms);
  }
  // 最大值框 with its text selected, as a user about to replace it.
  void OpenSettingsWithMaxSelected() {
    program.Menu(kMenuSettings);
    ASSERT_TRUE(program.IsOpen(kSettingsWindow));
    program.MoveSelection(kSettingsWindow, kMaxBox, 0, -1);
  }
};

TEST_F(InputPathsTest, PasteAndDropIntoTheStashBoxStopAtTwoThousandCharacters) {
  program.Click(kMainWindow, kShowStashButton);
  ASSERT_TRUE(program.IsOpen(kStashWindow));
  const std::string long_text(2100, '7');
  program.Paste(kStashWindow, kStashEdit, long_text);
  EXPECT_EQ(CharCount(program.Text(kStashWindow, kStashEdit)), 2000);
  program.MoveSelection(kStashWindow, kStashEdit, 0, -1);
  program.Drop(kStashWindow, kStashEdit, "中" + long_text);
  EXPECT_EQ(program.Text(kStashWindow, kStashEdit), "中" + std::string(1999, '7'));
}

TEST_F(InputPathsTest, PastedDigitsInTheMaximumBoxKeepFiveAndTheLimitStillHolds) {
  OpenSettingsWithMaxSelected();
  program.Paste(kSettingsWindow, kMaxBox, "123456789");
  EXPECT_EQ(program.Text(kSettingsWindow, kMaxBox), "12345");
  EXPECT_FALSE(program.Shown(kSettingsWindow, kLimitLabel));
  program.MoveSelection(kSettingsWindow, kMaxBox, 0, -1);
  program.Paste(kSettingsWindow, kMaxBox, "987654321");  // 98765: above the limit
  EXPECT_EQ(program.Text(kSettingsWindow, kMaxBox), "20000");
  EXPECT_TRUE(program.Shown(kSettingsWindow, kLimitLabel));
}

TEST_F(InputPathsTest, AnInputMethodsCommitGivesWhatTypingItGives) {
  const std::string full_width = "２５０００";
  OpenSettingsWithMaxSelected();
  program.Type(kSettingsWindow, kMaxBox, full_width);
  const std::string typed = program.Text(kSettingsWindow, kMaxBox);
  program.Click(kSettingsWindow, kCancelButton);
  OpenSettingsWithMaxSelected();
  program.CommitComposition(kSettingsWindow, kMaxBox, full_width);
  EXPECT_EQ(program.Text(kSettingsWindow, kMaxBox), typed);
  EXPECT_EQ(typed, "60");  // a full-width digit is no digit a number box takes
  // Pasted, the same text is kept and read as a number: the limit applies.
  program.MoveSelection(kSettingsWindow, kMaxBox, 0, -1);
  program.Paste(kSettingsWindow, kMaxBox, full_width);
  EXPECT_EQ(program.Text(kSettingsWindow, kMaxBox), "20000");
}

}  // namespace
}  // namespace qelvano
