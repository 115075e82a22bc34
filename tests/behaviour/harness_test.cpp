// The harness the behaviour tests stand on: it ends a program the test left running before it
// destroys what that program uses, and it refuses what a user could not do, so "nothing happened"
// can only pass when the user really could have tried.
#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "support/program_under_test.hpp"
#include "ui/names.hpp"

namespace qelvano {
namespace {

using namespace names;
using test_support::ProgramUnderTest;
using ::testing::HasSubstr;
using ::testing::ThrowsMessage;

TEST(Harness, AProgramStillRunningWhenTheTestEndsIsEndedWhileItsFolderIsThere) {
  bool ended = false;
  bool folder_there = false;
  {
    ProgramUnderTest program;
    program.when_the_program_ends = [&ended, &folder_there, folder = program.folder.Path()] {
      ended = true;
      folder_there = std::filesystem::is_directory(folder);
    };
    program.Start();
    program.Click(kMainWindow, kShowStashButton);  // a modal window: a loop inside a loop
    ASSERT_TRUE(program.IsOpen(kStashWindow));
  }
  EXPECT_TRUE(ended);
  EXPECT_TRUE(folder_there);
}

TEST(HeadlessDriver, RefusesWhatAUserCannotDoNamingTheWindowAndControl) {
  ProgramUnderTest program;
  program.Start();
  EXPECT_THAT(
      [&] { program.Click(kMainWindow, kExcludeBoxes[0]); },
      ThrowsMessage<std::logic_error>("cannot click 主窗口 / 排除1: the control is disabled"));
  EXPECT_THAT(
      [&] { program.Click(kStashWindow, kClipboardButton); },
      ThrowsMessage<std::logic_error>("cannot click 暂存区 / 按钮1: the window is not open"));
  EXPECT_THAT([&] { program.Type(kMainWindow, "数框", "1"); },
              ThrowsMessage<std::logic_error>(HasSubstr("主窗口 / 数框: the window has no such")));
  EXPECT_THAT([&] { program.Menu("没有的项"); },
              ThrowsMessage<std::logic_error>("the menu of 主窗口 has no item 没有的项"));
  program.AnswerNextMessageBox(MessageAnswer::Yes);
  EXPECT_THAT([&] { program.Menu(kMenuRemoveHotkey); },  // answered by a box with only 确定
              ThrowsMessage<std::logic_error>(HasSubstr("has no button 是")));

  program.Click(kMainWindow, kShowStashButton);
  EXPECT_THAT([&] { program.Click(kMainWindow, kDrawButton); },
              ThrowsMessage<std::logic_error>(HasSubstr("主窗口 / 抽取: the window is disabled")));
  program.RequestClose(kStashWindow);
  program.Menu(kMenuSettings);
  EXPECT_THAT([&] { program.Click(kSettingsWindow, kExcludeButton); },
              ThrowsMessage<std::logic_error>("cannot click 设置 / 排除: the control is hidden"));
  program.SwitchPage(kSettingsWindow, kSettingsTabs, 1);
  const int items = static_cast<int>(program.Items(kSettingsWindow, kCandidateBox).size());
  EXPECT_THAT([&] { program.Select(kSettingsWindow, kCandidateBox, items); },
              ThrowsMessage<std::logic_error>(HasSubstr("cannot choose item")));
}

TEST(HeadlessDriver, AScriptedAnswerNoQuestionUsedFailsTheTest) {
  EXPECT_NONFATAL_FAILURE(
      {
        ProgramUnderTest program;
        program.Start();
        program.AnswerNextMessageBox(MessageAnswer::Yes);
        program.RequestClose(kMainWindow);  // nothing excluded: it closes without asking
      },
      "a scripted answer no question used: message box answer 是");
  EXPECT_NONFATAL_FAILURE(
      {
        ProgramUnderTest program;
        program.Start();
        program.AnswerNextSaveDialog("/tmp/x.txt");
      },
      "a scripted answer no question used: save dialog answer /tmp/x.txt");
}

}  // namespace
}  // namespace qelvano
