// The program on the Win32 backend as a user meets it: the scenarios of the other backends, now
// through native windows, message boxes, the clipboard and the keyboard's Enter rule.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "core/internal_error.hpp"
#include "platform/win32/look.hpp"
#include "support/failing_handler.hpp"
#include "ui/names.hpp"
#include "win32_program.hpp"

namespace qelvano {
namespace {

using namespace names;

TEST(Win32ProgramScenarios, FiveDrawClicksFixFiveDifferentNumbers) {
  Win32Program program;
  ASSERT_TRUE(WaitFor([&] { return program.IsOpen(kMainWindow); }));
  // The fifth display showing text means the main window has finished starting.
  ASSERT_TRUE(WaitFor([&] { return !program.Shown(kMainWindow, kDisplays[4]).empty(); }));
  wchar_t class_name[32] = {};
  GetClassNameW(program.FindWindowNamed(kMainWindow), class_name, 32);
  EXPECT_STREQ(class_name, L"velquist");
  EXPECT_EQ(program.Shown(kMainWindow, kDrawButton), "抽取(1)");
  std::vector<std::string> fixed;
  for (int click = 1; click <= 5; ++click) {
    // The caption counts the next draw: after click n it reads 抽取(n+1), e.g. 抽取(3) after click 2,
    // and after the fifth it becomes 开始.
    const std::string next = click < 5 ? "抽取(" + std::to_string(click + 1) + ")" : "开始";
    program.Click(kMainWindow, kDrawButton);
    ASSERT_TRUE(WaitFor([&] { return program.Shown(kMainWindow, kDrawButton) == next; }));
    // Click n fixes display n-1 (zero-based), and that display's exclude box becomes enabled.
    fixed.push_back(program.Shown(kMainWindow, kDisplays[click - 1]));
    EXPECT_TRUE(IsWindowEnabled(program.Control(kMainWindow, kExcludeBoxes[click - 1])));
  }
  // A display still changing would differ from the value captured right after its click.
  Sleep(100);  // fixed displays stand still
  for (std::size_t k = 0; k < 5; ++k)
    EXPECT_EQ(program.Shown(kMainWindow, kDisplays[k]), fixed[k]);
  // The set drops duplicates, so a size of 5 means five different numbers.
  EXPECT_EQ(std::set<std::string>(fixed.begin(), fixed.end()).size(), 5u);
  for (const std::string& number : fixed) {
    const int value = std::stoi(number);
    // Each number lies between 1 and 60 and is neither 25 nor 26.
    EXPECT_TRUE(value >= 1 && value <= 60 && value != 25 && value != 26) << number;
  }
  // Enter clicks the default button 抽取 wherever the focus is: a new round starts.
  program.PressEnter(kMainWindow, kStashButton);
  // The round restarts with the caption back at 抽取(1), though focus was on the stash button.
  EXPECT_TRUE(WaitFor([&] { return program.Shown(kMainWindow, kDrawButton) == "抽取(1)"; }));
  program.Close(kMainWindow);
  EXPECT_EQ(program.ExitCode(), 0);
}

TEST(Win32ProgramScenarios, SettingsWindowCapsATyped25000AndEnterSavesIt) {
  Win32Program program;
  ASSERT_TRUE(WaitFor([&] { return program.IsOpen(kMainWindow); }));
  // Skipped when the program binds no handlers to the settings window.
  if (!program.Binds(kSettingsWindow)) GTEST_SKIP() << "the settings window has no behaviour yet";
  program.ChooseMenuItem(kMenuSettings);
  ASSERT_TRUE(WaitFor([&] { return program.IsOpen(kSettingsWindow); }));
  EXPECT_FALSE(IsWindowEnabled(program.FindWindowNamed(kMainWindow)));  // modal
  EXPECT_FALSE(IsWindowVisible(program.Control(kSettingsWindow, kLimitLabel)));
  HWND box = program.Control(kSettingsWindow, kMaxBox);
  EXPECT_EQ(program.Shown(kSettingsWindow, kMaxBox), "60");
  // The click focuses the box; it, the select-all and the typing share one message queue, so they
  // arrive in that order.
  PostMessageW(box, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
  PostMessageW(box, WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
  PostMessageW(box, EM_SETSEL, 0, -1);                // the typing replaces the selection
  program.Type(kSettingsWindow, kMaxBox, L"x25000");  // "x" is no digit: refused
  // 25000 exceeds 20000, so the box holds 20000 and the limit label becomes visible.
  EXPECT_TRUE(WaitFor([&] { return program.Shown(kSettingsWindow, kMaxBox) == "20000"; }));
  EXPECT_TRUE(IsWindowVisible(program.Control(kSettingsWindow, kLimitLabel)));
  program.PressEnter(kSettingsWindow, kMaxBox);  // saves and closes
  ASSERT_TRUE(WaitFor([&] { return !program.IsOpen(kSettingsWindow); }));
  EXPECT_TRUE(IsWindowEnabled(program.FindWindowNamed(kMainWindow)));
  // The displays shrink to the font of five-digit numbers.
  LOGFONTW font{};
  const auto display_font = reinterpret_cast<HFONT>(
      SendMessageW(program.Control(kMainWindow, kDisplays[0]), WM_GETFONT, 0, 0));
  GetObjectW(display_font, sizeof font, &font);
  const Look look;
  // A negative lfHeight is the character height in pixels: 36 points converted at the screen's
  // DPI.
  EXPECT_EQ(font.lfHeight, -PointsToPixels(36, look.Dpi()));
  EXPECT_EQ(font.lfCharSet, GB2312_CHARSET);
  // Saving wrote Setting.dat into the program's folder.
  EXPECT_NE(GetFileAttributesW((program.Folder() + L"\\Setting.dat").c_str()),
            INVALID_FILE_ATTRIBUTES);
  program.ChooseMenuItem(kMenuExit);
  EXPECT_EQ(program.ExitCode(), 0);
}

TEST(Win32ProgramScenarios, StashGoesToTheClipboardAndAPastedEditIsKeptAfterYes) {
  Win32Program program;
  ASSERT_TRUE(WaitFor([&] { return program.IsOpen(kMainWindow); }));
  ASSERT_TRUE(WaitFor([&] { return !program.Shown(kMainWindow, kDisplays[0]).empty(); }));
  program.Click(kMainWindow, kDrawButton);
  ASSERT_TRUE(WaitFor([&] { return program.Shown(kMainWindow, kDrawButton) == "抽取(2)"; }));
  const std::string number = program.Shown(kMainWindow, kDisplays[0]);
  program.Click(kMainWindow, kStashButton);
  program.Click(kMainWindow, kShowStashButton);
  ASSERT_TRUE(WaitFor([&] { return program.IsOpen(kStashWindow); }));
  // The stash holds the drawn number followed by CRLF.
  EXPECT_EQ(program.Shown(kStashWindow, kStashEdit), number + "\r\n");
  program.Click(kStashWindow, kClipboardButton);
  EXPECT_TRUE(WaitFor([&] { return ClipboardText() == number + "\r\n"; }));

  // The clipboard's text pasted at the end, then Enter: a line break, not a close.
  HWND edit = program.Control(kStashWindow, kStashEdit);
  PostMessageW(edit, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
  PostMessageW(edit, WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
  // Start and end both past the text put the caret at the end, so the paste appends.
  PostMessageW(edit, EM_SETSEL, 0xFFFF, 0xFFFF);
  PostMessageW(edit, WM_PASTE, 0, 0);
  program.PressEnter(kStashWindow, kStashEdit);
  // The original line, the pasted line (the clipboard held the number and CRLF) and the empty line
  // Enter adds.
  const std::string edited = number + "\r\n" + number + "\r\n\r\n";
  EXPECT_TRUE(WaitFor([&] { return program.Shown(kStashWindow, kStashEdit) == edited; }));

  program.Close(kStashWindow);  // asks first
  ASSERT_TRUE(WaitFor([&] { return program.MessageBoxText("提示").has_value(); }));
  EXPECT_EQ(program.MessageBoxText("提示"), "是否更改暂存数据！");
  program.AnswerMessageBox("提示", IDYES);
  ASSERT_TRUE(WaitFor([&] { return !program.IsOpen(kStashWindow); }));

  // Answering Yes kept the edit, so reopening the stash shows it.
  program.Click(kMainWindow, kShowStashButton);
  ASSERT_TRUE(WaitFor([&] { return program.IsOpen(kStashWindow); }));
  EXPECT_EQ(program.Shown(kStashWindow, kStashEdit), edited);
  program.Close(kStashWindow);  // unchanged: no question
  ASSERT_TRUE(WaitFor([&] { return !program.IsOpen(kStashWindow); }));
  program.ChooseMenuItem(kMenuExit);
  EXPECT_EQ(program.ExitCode(), 0);
}

// Puts text on the clipboard from the test's thread, as another program would.
void SetClipboard(const std::wstring& text) {
  // The memory is movable global memory holding the text and its terminating null; after
  // SetClipboardData it belongs to the clipboard and is not freed here.
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
  std::memcpy(GlobalLock(memory), text.c_str(), (text.size() + 1) * sizeof(wchar_t));
  GlobalUnlock(memory);
  SetClipboardData(CF_UNICODETEXT, memory);
  CloseClipboard();
}

TEST(Win32ProgramScenarios, PastesObeyTheBoxLimitsAndUndoTakesThemBack) {
  Win32Program program;
  ASSERT_TRUE(WaitFor([&] { return program.IsOpen(kMainWindow); }));
  program.Click(kMainWindow, kShowStashButton);
  ASSERT_TRUE(WaitFor([&] { return program.IsOpen(kStashWindow); }));
  HWND edit = program.Control(kStashWindow, kStashEdit);
  // 2100 digits against a box that holds 2000: the paste is cut to 2000.
  SetClipboard(std::wstring(2100, L'7'));
  PostMessageW(edit, WM_PASTE, 0, 0);
  EXPECT_TRUE(WaitFor([&] { return program.Shown(kStashWindow, kStashEdit).size() == 2000; }));
  // Ctrl+Z takes the paste back.
  PostMessageW(edit, WM_CHAR, 0x1A, 0);
  EXPECT_TRUE(WaitFor([&] { return program.Shown(kStashWindow, kStashEdit).empty(); }));
  program.Close(kStashWindow);
  ASSERT_TRUE(WaitFor([&] { return !program.IsOpen(kStashWindow); }));

  // The stash half of the test has already run when this skips.
  if (!program.Binds(kSettingsWindow)) GTEST_SKIP() << "the settings window has no behaviour yet";
  program.ChooseMenuItem(kMenuSettings);
  ASSERT_TRUE(WaitFor([&] { return program.IsOpen(kSettingsWindow); }));
  HWND box = program.Control(kSettingsWindow, kMaxBox);
  PostMessageW(box, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
  PostMessageW(box, WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
  SetClipboard(L"123456789");
  PostMessageW(box, EM_SETSEL, 0, -1);
  PostMessageW(box, WM_PASTE, 0, 0);  // the first five, then the 20000 rule
  // Cut to its first five digits, 12345 is under 20000, so the limit label stays hidden.
  EXPECT_TRUE(WaitFor([&] { return program.Shown(kSettingsWindow, kMaxBox) == "12345"; }));
  EXPECT_FALSE(IsWindowVisible(program.Control(kSettingsWindow, kLimitLabel)));
  SetClipboard(L"987654321");
  PostMessageW(box, EM_SETSEL, 0, -1);
  PostMessageW(box, WM_PASTE, 0, 0);
  // 98765 exceeds 20000 and is capped, showing the limit label again.
  EXPECT_TRUE(WaitFor([&] { return program.Shown(kSettingsWindow, kMaxBox) == "20000"; }));
  EXPECT_TRUE(IsWindowVisible(program.Control(kSettingsWindow, kLimitLabel)));
  program.Click(kSettingsWindow, kCancelButton);
  ASSERT_TRUE(WaitFor([&] { return !program.IsOpen(kSettingsWindow); }));
  program.ChooseMenuItem(kMenuExit);
  EXPECT_EQ(program.ExitCode(), 0);
}

TEST(Win32ProgramScenarios, AnInputMethodsFullWidthDigitsLeaveTheMaximumBoxAsTypingDoes) {
  Win32Program program;
  ASSERT_TRUE(WaitFor([&] { return program.IsOpen(kMainWindow); }));
  if (!program.Binds(kSettingsWindow)) GTEST_SKIP() << "the settings window has no behaviour yet";
  program.ChooseMenuItem(kMenuSettings);
  ASSERT_TRUE(WaitFor([&] { return program.IsOpen(kSettingsWindow); }));
  HWND box = program.Control(kSettingsWindow, kMaxBox);
  PostMessageW(box, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
  PostMessageW(box, WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
  PostMessageW(box, EM_SETSEL, 0, -1);
  // Full-width digits arrive as WM_IME_CHAR, as an input method commits them.
  for (const wchar_t digit : std::wstring(L"２５０００"))
    PostMessageW(box, WM_IME_CHAR, digit, 0);
  program.Type(kSettingsWindow, kMaxBox, L"7");  // a marker that the commit was handled
  // Only "7" means every full-width digit was refused and the selection over the old text stayed
  // until the typed 7 replaced it.
  EXPECT_TRUE(WaitFor([&] { return program.Shown(kSettingsWindow, kMaxBox) == "7"; }));
  program.Click(kSettingsWindow, kCancelButton);
  ASSERT_TRUE(WaitFor([&] { return !program.IsOpen(kSettingsWindow); }));
  program.ChooseMenuItem(kMenuExit);
  EXPECT_EQ(program.ExitCode(), 0);
}

TEST(Win32ProgramScenarios, InternalErrorShowsTheErrorWindowAndClosingItEndsWithMinusOne) {
  // A right click on 抽取 runs a handler that reads a list past its end.
  Win32Program program({}, [](Program& p) {
    test_support::BindFailingHandler(p, kDrawButton, EventKind::RightButtonDown);
  });
  ASSERT_TRUE(WaitFor([&] { return program.IsOpen(kMainWindow); }));
  program.RightClick(program.Control(kMainWindow, kDrawButton), {3, 3});
  ASSERT_TRUE(WaitFor([&] { return program.IsOpen(kErrorWindow); }));
  HWND window = program.FindWindowNamed(kErrorWindow);
  // The error window is topmost, so it stays in front of the main window.
  EXPECT_TRUE(GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_TOPMOST);
  HWND report = program.Control(kErrorWindow, kReportEdit);
  const std::string text = "错误信息如下：\r\n错误码：1\r\n错误文本：数组成员引用下标超出定义范围";
  EXPECT_EQ(program.Shown(kErrorWindow, kReportEdit), text);
  EXPECT_TRUE(GetWindowLongW(report, GWL_STYLE) & ES_READONLY);
  // The starting values differ from the expected ones, so the checks pass only if EM_GETSEL writes
  // both.
  DWORD start = 1;
  DWORD end = 0;
  SendMessageW(report, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, 0u);
  // The selection spans the whole report, from 0 to its length.
  EXPECT_EQ(end, static_cast<DWORD>(GetWindowTextLengthW(report)));
  // The main window keeps rolling behind the report.
  const std::string rolling = program.Shown(kMainWindow, kDisplays[0]);
  EXPECT_TRUE(WaitFor([&] { return program.Shown(kMainWindow, kDisplays[0]) != rolling; }));
  program.Close(kErrorWindow);
  // Closing the error window ends the program with exit code -1 instead of 0.
  EXPECT_EQ(program.ExitCode(), -1);
}

}  // namespace
}  // namespace qelvano
