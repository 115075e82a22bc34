// Every window of the program as the screen shows it under Wine: each shown control stands where
// its layout puts it, is what a click at its centre reaches, and its rectangle holds its own ink,
// not the face of a container painted over it. The Tab key goes round the controls in the
// layout's order. The screenshots are kept in the test's folder for a look.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/internal_error.hpp"
#include "laid_out.hpp"
#include "platform/win32/look.hpp"
#include "support/failing_handler.hpp"
#include "ui/layouts/layouts.hpp"
#include "ui/names.hpp"
#include "win32_program.hpp"

namespace qelvano {
namespace {

using namespace names;

// The windows as the user sees them: made of qelvano.exe's own common controls.
class Win32WindowsOnScreen : public testing::Test {
  const WithTheProgramsControls controls_;
};

// On the screen's own DPI; the screenshot's name tells a DPI other than 96.
void ExpectDrawnAsLaidOut(const Win32Program& program, std::string_view window,
                          const std::wstring& file) {
  const int dpi = Look().Dpi();
  qelvano::ExpectDrawnAsLaidOut(program, window, WithDpi(file, dpi), dpi);
}

TEST_F(Win32WindowsOnScreen, MainWindowAfterAWholeRound) {
  Win32Program program;
  ASSERT_TRUE(WaitFor([&] { return program.IsOpen(kMainWindow); }));
  ASSERT_TRUE(WaitFor([&] { return !program.Shown(kMainWindow, kDisplays[4]).empty(); }));
  for (int click = 0; click < 5; ++click)
    program.Click(kMainWindow, kDrawButton);  // the displays stand still
  ASSERT_TRUE(WaitFor([&] { return program.Shown(kMainWindow, kDrawButton) == "开始"; }));
  // The displays' font asks for the Chinese character set, so Wine picks a face that has it.
  LOGFONTW font{};
  const auto display_font = reinterpret_cast<HFONT>(
      SendMessageW(program.Control(kMainWindow, kDisplays[0]), WM_GETFONT, 0, 0));
  GetObjectW(display_font, sizeof font, &font);
  EXPECT_EQ(font.lfCharSet, GB2312_CHARSET);
  // A first run: the help button shows too.
  ExpectDrawnAsLaidOut(program, kMainWindow, L"windows-main-window.png");
  program.ChooseMenuItem(kMenuExit);
  EXPECT_EQ(program.ExitCode(), 0);
}

TEST_F(Win32WindowsOnScreen, SettingsWindowOnEachOfItsPages) {
  Win32Program program;
  ASSERT_TRUE(WaitFor([&] { return program.IsOpen(kMainWindow); }));
  program.ChooseMenuItem(kMenuSettings);
  ASSERT_TRUE(WaitFor([&] { return program.IsOpen(kSettingsWindow); }));
  struct Page {
    std::string_view first_control;
    const wchar_t* file;
  };
  const Page pages[] = {{kMinBox, L"windows-settings-range.png"},
                        {kExcludeButton, L"windows-settings-exclusions.png"},
                        {kVoiceBox, L"windows-settings-colour-voice.png"}};
  for (int page = 0; page < 3; ++page) {
    SCOPED_TRACE(page);
    if (page > 0) program.ClickTab(kSettingsWindow, kSettingsTabs, page);
    HWND first = program.Control(kSettingsWindow, pages[page].first_control);
    ASSERT_TRUE(WaitFor([&] { return IsWindowVisible(first) != FALSE; }));
    ExpectDrawnAsLaidOut(program, kSettingsWindow, pages[page].file);
  }
  program.Click(kSettingsWindow, kCancelButton);
  ASSERT_TRUE(WaitFor([&] { return !program.IsOpen(kSettingsWindow); }));
  program.ChooseMenuItem(kMenuExit);
  EXPECT_EQ(program.ExitCode(), 0);
}

TEST_F(Win32WindowsOnScreen, StashWindowWithANumberInIt) {
  Win32Program program;
  ASSERT_TRUE(WaitFor([&] { return program.IsOpen(kMainWindow); }));
  ASSERT_TRUE(WaitFor([&] { return !program.Shown(kMainWindow, kDisplays[0]).empty(); }));
  program.Click(kMainWindow, kDrawButton);
  program.Click(kMainWindow, kStashButton);
  program.Click(kMainWindow, kShowStashButton);
  ASSERT_TRUE(WaitFor([&] { return program.IsOpen(kStashWindow); }));
  ASSERT_FALSE(program.Shown(kStashWindow, kStashEdit).empty());
  ExpectDrawnAsLaidOut(program, kStashWindow, L"windows-stash-window.png");
  program.Close(kStashWindow);  // unchanged: no question
  ASSERT_TRUE(WaitFor([&] { return !program.IsOpen(kStashWindow); }));
  program.ChooseMenuItem(kMenuExit);
  EXPECT_EQ(program.ExitCode(), 0);
}

TEST_F(Win32WindowsOnScreen, HelpWindowOnItsIntroduction) {
  Win32Program program;
  ASSERT_TRUE(WaitFor([&] { return program.IsOpen(kMainWindow); }));
  program.ChooseMenuItem(kMenuHelp);
  ASSERT_TRUE(WaitFor([&] { return program.IsOpen(kHelpWindow); }));
  ExpectDrawnAsLaidOut(program, kHelpWindow, L"windows-help-window.png");
  program.Click(kHelpWindow, kHelpOkButton);
  ASSERT_TRUE(WaitFor([&] { return !program.IsOpen(kHelpWindow); }));
  program.ChooseMenuItem(kMenuExit);
  EXPECT_EQ(program.ExitCode(), 0);
}

TEST_F(Win32WindowsOnScreen, ErrorWindowWithItsReport) {
  // A right click on 抽取 runs a handler that reads a list past its end.
  Win32Program program({}, [](Program& p) {
    test_support::BindFailingHandler(p, kDrawButton, EventKind::RightButtonDown);
  });
  ASSERT_TRUE(WaitFor([&] { return program.IsOpen(kMainWindow); }));
  program.RightClick(program.Control(kMainWindow, kDrawButton), {3, 3});
  ASSERT_TRUE(WaitFor([&] { return program.IsOpen(kErrorWindow); }));
  ExpectDrawnAsLaidOut(program, kErrorWindow, L"windows-error-window.png");
  program.Close(kErrorWindow);
  EXPECT_EQ(program.ExitCode(), -1);
}

// The thread's focused control, as the system keeps it.
HWND FocusOf(HWND window) {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info);
  return info.hwndFocus;
}

TEST_F(Win32WindowsOnScreen, TabGoesRoundTheSettingsControlsInTheLayoutsOrder) {
  Win32Program program;
  ASSERT_TRUE(WaitFor([&] { return program.IsOpen(kMainWindow); }));
  program.ChooseMenuItem(kMenuSettings);
  ASSERT_TRUE(WaitFor([&] { return program.IsOpen(kSettingsWindow); }));
  EXPECT_FALSE(IsWindowEnabled(program.FindWindowNamed(kMainWindow)));  // modal
  HWND window = program.FindWindowNamed(kSettingsWindow);
  // The voice box enables the radio buttons, which stand inside a group box in the middle of
  // their page.
  program.ClickTab(kSettingsWindow, kSettingsTabs, 2);
  program.Click(kSettingsWindow, kVoiceBox);
  ASSERT_TRUE(WaitFor(
      [&] { return IsWindowEnabled(program.Control(kSettingsWindow, kEnglishVoice)) != FALSE; }));
  std::vector<HWND> cycle;  // the layout's rows that take the focus on this page
  for (const ControlRow& row : SettingsWindowLayout().controls) {
    HWND control = program.Control(kSettingsWindow, row.name);
    if (control != nullptr && IsWindowVisible(control) && IsWindowEnabled(control) &&
        (GetWindowLongW(control, GWL_STYLE) & WS_TABSTOP) != 0) {
      cycle.push_back(control);
    }
  }
  // The strip, 保存, 取消, the checked voice (radio buttons are one stop, as everywhere on
  // Windows: checking one makes it the stop), 选择框1 and 颜色选择器1.
  ASSERT_EQ(cycle.size(), 6u);
  for (std::size_t press = 0; press <= cycle.size(); ++press) {
    HWND from = FocusOf(window);
    const auto at = std::find(cycle.begin(), cycle.end(), from);
    ASSERT_NE(at, cycle.end()) << "the focus left the page's controls";
    HWND next = at + 1 == cycle.end() ? cycle.front() : *(at + 1);
    PostMessageW(from, WM_KEYDOWN, VK_TAB, 1);
    PostMessageW(from, WM_KEYUP, VK_TAB, 1);
    EXPECT_TRUE(WaitFor([&] { return FocusOf(window) == next; }, std::chrono::seconds(2)))
        << "Tab from control " << (at - cycle.begin());
  }
  program.Click(kSettingsWindow, kCancelButton);
  ASSERT_TRUE(WaitFor([&] { return !program.IsOpen(kSettingsWindow); }));
  EXPECT_TRUE(IsWindowEnabled(program.FindWindowNamed(kMainWindow)));
  program.ChooseMenuItem(kMenuExit);
  EXPECT_EQ(program.ExitCode(), 0);
}

}  // namespace
}  // namespace qelvano
