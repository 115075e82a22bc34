#include "scenarios/scenarios.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>

#include "support/failing_handler.hpp"
#include "ui/edit_text.hpp"
#include "ui/names.hpp"

namespace qelvano::scenarios {
namespace {

using namespace std::chrono_literals;
using namespace names;

// The main window as the scenario first saw it. It is made once: every scenario ends with that
// same window, not one made again in its place.
std::uintptr_t first_main_window = 0;

// The main window open with its displays rolling.
bool Started(User& user) {
  const bool started = user.WaitFor([&] { return user.IsOpen(kMainWindow); }) &&
                       user.WaitFor([&] { return !user.Shown(kMainWindow, kDisplays[4]).empty(); });
  first_main_window = started ? user.Identity(kMainWindow) : 0;
  return started;
}

void ExpectTheFirstMainWindow(User& user) {
  EXPECT_NE(first_main_window, 0u);
  EXPECT_EQ(user.Identity(kMainWindow), first_main_window) << "the main window was made again";
}

void Exit(User& user) {
  ExpectTheFirstMainWindow(user);
  user.ChooseMenuItem(kMenuExit);
  EXPECT_EQ(user.ExitCode(), 0);
}

void FiveDrawClicks(User& user) {
  ASSERT_TRUE(Started(user));
  EXPECT_EQ(user.Title(kMainWindow), "Qelvano1.5");
  EXPECT_EQ(user.Shown(kMainWindow, kDrawButton), "抽取(1)");
  std::vector<std::string> fixed;
  for (int click = 1; click <= 5; ++click) {
    const std::string next = click < 5 ? "抽取(" + std::to_string(click + 1) + ")" : "开始";
    user.Click(kMainWindow, kDrawButton);
    ASSERT_TRUE(user.WaitFor([&] { return user.Shown(kMainWindow, kDrawButton) == next; }));
    fixed.push_back(user.Shown(kMainWindow, kDisplays[click - 1]));
    EXPECT_TRUE(user.Enabled(kMainWindow, kExcludeBoxes[click - 1]));
  }
  user.Pause(100ms);  // fixed displays stand still
  for (std::size_t k = 0; k < 5; ++k)
    EXPECT_EQ(user.Shown(kMainWindow, kDisplays[k]), fixed[k]);
  EXPECT_EQ(std::set<std::string>(fixed.begin(), fixed.end()).size(), 5u);
  for (const std::string& number : fixed) {
    const int value = std::stoi(number);
    EXPECT_TRUE(value >= 1 && value <= 60 && value != 25 && value != 26) << number;
  }
  ExpectTheFirstMainWindow(user);
  user.Close(kMainWindow);
  EXPECT_EQ(user.ExitCode(), 0);
}

void EnterOnAFocusedStashButtonDraws(User& user) {
  ASSERT_TRUE(Started(user));
  user.Focus(kMainWindow, kStashButton);
  // 抽取 is the default button; clicking 暂存 instead would say there is nothing to stash.
  user.PressEnter(kMainWindow);
  EXPECT_TRUE(user.WaitFor([&] { return user.Shown(kMainWindow, kDrawButton) == "抽取(2)"; }));
  EXPECT_EQ(user.MessageBoxText(), std::nullopt);
  Exit(user);
}

void SettingsCapATyped25000AndEnterSaves(User& user) {
  ASSERT_TRUE(Started(user));
  user.ChooseMenuItem(kMenuSettings);
  ASSERT_TRUE(user.WaitFor([&] { return user.IsOpen(kSettingsWindow); }));
  EXPECT_EQ(user.Shown(kSettingsWindow, kMaxBox), "60");
  EXPECT_FALSE(user.Visible(kSettingsWindow, kLimitLabel));
  user.Focus(kSettingsWindow, kMaxBox);
  user.SelectAll(kSettingsWindow, kMaxBox);
  user.Type(kSettingsWindow, kMaxBox, "x25000");  // "x" is no digit: refused
  EXPECT_TRUE(user.WaitFor([&] { return user.Shown(kSettingsWindow, kMaxBox) == "20000"; }));
  EXPECT_TRUE(user.Visible(kSettingsWindow, kLimitLabel));
  user.PressEnter(kSettingsWindow);  // saves and closes
  ASSERT_TRUE(user.WaitFor([&] { return !user.IsOpen(kSettingsWindow); }));
  // Five-digit numbers get the displays' smaller font.
  EXPECT_EQ(user.FontPoints(kMainWindow, kDisplays[0]), 36);
  EXPECT_TRUE(user.FileBesideProgram("Setting.dat"));
  Exit(user);
}

void StashRoundTripThroughTheClipboardAnsweredYes(User& user) {
  ASSERT_TRUE(Started(user));
  user.Click(kMainWindow, kDrawButton);
  ASSERT_TRUE(user.WaitFor([&] { return user.Shown(kMainWindow, kDrawButton) == "抽取(2)"; }));
  const std::string number = user.Shown(kMainWindow, kDisplays[0]);
  user.Click(kMainWindow, kStashButton);
  user.Click(kMainWindow, kShowStashButton);
  ASSERT_TRUE(user.WaitFor([&] { return user.IsOpen(kStashWindow); }));
  EXPECT_EQ(user.Shown(kStashWindow, kStashEdit), number + "\n");
  user.Click(kStashWindow, kClipboardButton);
  EXPECT_TRUE(user.WaitFor([&] { return user.Clipboard() == number + "\r\n"; }));

  // The clipboard pasted back at the end, then Enter: a line break, not a close.
  user.Focus(kStashWindow, kStashEdit);
  user.CaretToEnd(kStashWindow, kStashEdit);
  user.PasteClipboard(kStashWindow, kStashEdit);
  user.PressEnter(kStashWindow);
  const std::string edited = number + "\n" + number + "\n\n";
  EXPECT_TRUE(user.WaitFor([&] { return user.Shown(kStashWindow, kStashEdit) == edited; }));

  user.Close(kStashWindow);  // changed: asks first
  ASSERT_TRUE(user.WaitFor([&] { return user.MessageBoxText().has_value(); }));
  EXPECT_EQ(user.MessageBoxText(), "是否更改暂存数据！");
  user.DismissMessageBox();  // a question without a way out but its buttons
  user.Pause(100ms);
  EXPECT_EQ(user.MessageBoxText(), "是否更改暂存数据！");
  user.AnswerMessageBox("是");
  ASSERT_TRUE(user.WaitFor([&] { return !user.IsOpen(kStashWindow); }));

  user.Click(kMainWindow, kShowStashButton);
  ASSERT_TRUE(user.WaitFor([&] { return user.IsOpen(kStashWindow); }));
  EXPECT_EQ(user.Shown(kStashWindow, kStashEdit), edited);
  user.Click(kStashWindow, kClipboardButton);
  EXPECT_TRUE(
      user.WaitFor([&] { return user.Clipboard() == number + "\r\n" + number + "\r\n\r\n"; }));
  user.Close(kStashWindow);  // unchanged: no question
  ASSERT_TRUE(user.WaitFor([&] { return !user.IsOpen(kStashWindow); }));
  EXPECT_EQ(user.MessageBoxText(), std::nullopt);
  Exit(user);
}

void ErrorWindowEndsWithMinusOne(User& user) {
  ASSERT_TRUE(Started(user));
  user.RightClick(kMainWindow, kDrawButton);  // the failing handler
  ASSERT_TRUE(user.WaitFor([&] { return user.IsOpen(kErrorWindow); }));
  EXPECT_EQ(user.Title(kErrorWindow), "错误窗口");
  EXPECT_TRUE(user.StaysOnTop(kErrorWindow));
  EXPECT_EQ(user.Shown(kErrorWindow, kReportEdit),
            "错误信息如下：\n错误码：1\n错误文本：数组成员引用下标超出定义范围");
  EXPECT_TRUE(user.ReadOnly(kErrorWindow, kReportEdit));
  EXPECT_TRUE(user.AllTextSelected(kErrorWindow, kReportEdit));
  // The main window keeps rolling behind the report.
  const std::string rolling = user.Shown(kMainWindow, kDisplays[0]);
  EXPECT_TRUE(user.WaitFor([&] { return user.Shown(kMainWindow, kDisplays[0]) != rolling; }));
  ExpectTheFirstMainWindow(user);
  user.Close(kErrorWindow);
  EXPECT_EQ(user.ExitCode(), -1);
}

// The stash window open and empty, its box focused.
bool OpenEmptyStash(User& user) {
  if (!Started(user)) return false;
  user.Click(kMainWindow, kShowStashButton);
  if (!user.WaitFor([&] { return user.IsOpen(kStashWindow); })) return false;
  user.Focus(kStashWindow, kStashEdit);
  return user.Shown(kStashWindow, kStashEdit).empty();
}

// Closes the changed stash window without keeping the change, then ends the program.
void DiscardStashAndExit(User& user) {
  user.Close(kStashWindow);
  ASSERT_TRUE(user.WaitFor([&] { return user.MessageBoxText().has_value(); }));
  user.AnswerMessageBox("否");
  ASSERT_TRUE(user.WaitFor([&] { return !user.IsOpen(kStashWindow); }));
  Exit(user);
}

// A lone CR pasted into the stash box is the user's text: it stays in what is copied, and typing
// goes on right after what was pasted.
void ALoneCrPastedInTheStashStaysInWhatIsCopied(User& user) {
  ASSERT_TRUE(OpenEmptyStash(user));
  user.SetClipboard("8\r9");
  user.PasteClipboard(kStashWindow, kStashEdit);
  user.Type(kStashWindow, kStashEdit, "x");
  user.Click(kStashWindow, kClipboardButton);
  EXPECT_TRUE(user.WaitFor([&] { return user.Clipboard() == "8\r9x"; }));
  DiscardStashAndExit(user);
}

void PastedTextInTheStashBoxStopsAtTwoThousand(User& user) {
  ASSERT_TRUE(OpenEmptyStash(user));
  user.SetClipboard(std::string(2100, '7'));
  user.PasteClipboard(kStashWindow, kStashEdit);
  EXPECT_TRUE(user.WaitFor([&] { return !user.Shown(kStashWindow, kStashEdit).empty(); }));
  EXPECT_EQ(user.Shown(kStashWindow, kStashEdit), std::string(2000, '7'));
  // Ctrl+Z takes the paste back whole; the box is as the stash left it, so closing asks nothing.
  user.Undo(kStashWindow, kStashEdit);
  EXPECT_TRUE(user.WaitFor([&] { return user.Shown(kStashWindow, kStashEdit).empty(); }));
  user.Close(kStashWindow);
  ASSERT_TRUE(user.WaitFor([&] { return !user.IsOpen(kStashWindow); }));
  EXPECT_EQ(user.MessageBoxText(), std::nullopt);
  Exit(user);
}

void DroppedTextInTheStashBoxStopsAtTwoThousand(User& user) {
  if (const auto why = user.CannotDo(Action::DropText)) GTEST_SKIP() << *why;
  ASSERT_TRUE(OpenEmptyStash(user));
  // Counted in characters, not bytes: the first is three bytes long.
  user.Drop(kStashWindow, kStashEdit, "中" + std::string(2100, '7'));
  EXPECT_TRUE(user.WaitFor([&] { return !user.Shown(kStashWindow, kStashEdit).empty(); }));
  const std::string shown = user.Shown(kStashWindow, kStashEdit);
  EXPECT_EQ(CharCount(shown), 2000);
  EXPECT_EQ(shown, "中" + std::string(1999, '7'));
  DiscardStashAndExit(user);
}

// The settings window open, 最大值框 focused with its text selected, as a user about to
// replace it.
bool OpenSettingsAtTheMaximum(User& user) {
  if (!Started(user)) return false;
  user.ChooseMenuItem(kMenuSettings);
  if (!user.WaitFor([&] { return user.IsOpen(kSettingsWindow); })) return false;
  user.Focus(kSettingsWindow, kMaxBox);
  user.SelectAll(kSettingsWindow, kMaxBox);
  return true;
}

void CancelSettingsAndExit(User& user) {
  user.Click(kSettingsWindow, kCancelButton);
  ASSERT_TRUE(user.WaitFor([&] { return !user.IsOpen(kSettingsWindow); }));
  Exit(user);
}

void PastedDigitsInTheMaximumKeepFiveAndTheLimitHolds(User& user) {
  ASSERT_TRUE(OpenSettingsAtTheMaximum(user));
  user.SetClipboard("123456789");
  user.PasteClipboard(kSettingsWindow, kMaxBox);
  EXPECT_TRUE(user.WaitFor([&] { return user.Shown(kSettingsWindow, kMaxBox) == "12345"; }));
  EXPECT_FALSE(user.Visible(kSettingsWindow, kLimitLabel));
  user.SelectAll(kSettingsWindow, kMaxBox);
  user.SetClipboard("987654321");  // 98765: above the limit
  user.PasteClipboard(kSettingsWindow, kMaxBox);
  EXPECT_TRUE(user.WaitFor([&] { return user.Shown(kSettingsWindow, kMaxBox) == "20000"; }));
  EXPECT_TRUE(user.Visible(kSettingsWindow, kLimitLabel));
  CancelSettingsAndExit(user);
}

// Ctrl+Z after a paste brings the box's text back, and pressed again the pasted text, as the
// system's single-step edit box does.
void CtrlZInTheMaximumGoesBackAndForth(User& user) {
  ASSERT_TRUE(OpenSettingsAtTheMaximum(user));
  user.SetClipboard("99");
  user.PasteClipboard(kSettingsWindow, kMaxBox);
  EXPECT_TRUE(user.WaitFor([&] { return user.Shown(kSettingsWindow, kMaxBox) == "99"; }));
  user.Undo(kSettingsWindow, kMaxBox);
  EXPECT_TRUE(user.WaitFor([&] { return user.Shown(kSettingsWindow, kMaxBox) == "60"; }));
  user.Undo(kSettingsWindow, kMaxBox);
  EXPECT_TRUE(user.WaitFor([&] { return user.Shown(kSettingsWindow, kMaxBox) == "99"; }));
  CancelSettingsAndExit(user);
}

void AnInputMethodsCommitInTheMaximumIsTyping(User& user) {
  ASSERT_TRUE(OpenSettingsAtTheMaximum(user));
  // What typing gives: full-width digits are no digits the box takes; the plain ones are.
  struct Case {
    std::string text;
    std::string typed;
  };
  for (const Case& each : {Case{"２５０００", "60"}, Case{"1２3", "13"}}) {
    user.SelectAll(kSettingsWindow, kMaxBox);
    user.Type(kSettingsWindow, kMaxBox, each.text);
    user.Pause(50ms);
    EXPECT_EQ(user.Shown(kSettingsWindow, kMaxBox), each.typed) << "typed " << each.text;
    user.SelectAll(kSettingsWindow, kMaxBox);
    user.Type(kSettingsWindow, kMaxBox, "60");
    user.SelectAll(kSettingsWindow, kMaxBox);
    user.CommitInput(kSettingsWindow, kMaxBox, each.text);
    user.Pause(50ms);
    EXPECT_EQ(user.Shown(kSettingsWindow, kMaxBox), each.typed) << "committed " << each.text;
    EXPECT_FALSE(user.Visible(kSettingsWindow, kLimitLabel));
  }
  CancelSettingsAndExit(user);
}

}  // namespace

const std::vector<Scenario>& AllScenarios() {
  static const std::vector<Scenario> all = {
      {"FiveDrawClicks", {}, FiveDrawClicks},
      {"EnterOnAFocusedStashButtonDraws", {}, EnterOnAFocusedStashButtonDraws},
      {"SettingsCapATyped25000AndEnterSaves", {}, SettingsCapATyped25000AndEnterSaves},
      {"StashRoundTripThroughTheClipboardAnsweredYes",
       {},
       StashRoundTripThroughTheClipboardAnsweredYes},
      {"ErrorWindowEndsWithMinusOne",
       // A right click on 抽取 runs a handler that reads a list past its end.
       [](Program& program) {
         test_support::BindFailingHandler(program, kDrawButton, EventKind::RightButtonDown);
       },
       ErrorWindowEndsWithMinusOne},
      {"PastedTextInTheStashBoxStopsAtTwoThousand", {}, PastedTextInTheStashBoxStopsAtTwoThousand},
      {"DroppedTextInTheStashBoxStopsAtTwoThousand",
       {},
       DroppedTextInTheStashBoxStopsAtTwoThousand},
      {"ALoneCrPastedInTheStashStaysInWhatIsCopied",
       {},
       ALoneCrPastedInTheStashStaysInWhatIsCopied},
      {"PastedDigitsInTheMaximumKeepFiveAndTheLimitHolds",
       {},
       PastedDigitsInTheMaximumKeepFiveAndTheLimitHolds},
      {"CtrlZInTheMaximumGoesBackAndForth", {}, CtrlZInTheMaximumGoesBackAndForth},
      {"AnInputMethodsCommitInTheMaximumIsTyping", {}, AnInputMethodsCommitInTheMaximumIsTyping},
  };
  return all;
}

}  // namespace qelvano::scenarios
