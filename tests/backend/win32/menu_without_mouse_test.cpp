// The main window's menu without a mouse on Win32: the menu key (WM_CONTEXTMENU at (-1, -1))
// opens it at the focused control with its first item selected, the press-and-hold gesture stays
// on, and the right click Windows sends after a press-and-hold opens it where a click would.
#include <gtest/gtest.h>

#include "ui/names.hpp"
#include "win32_program.hpp"

namespace qelvano {
namespace {

using namespace names;

// Asked before a pen or finger press: a nonzero answer would turn press-and-hold off.
constexpr UINT kTabletQuerySystemGestureStatus = 0x02CC;

// The pop-up menu on screen (its window exists hidden for a moment before it shows).
HWND OpenMenu() {
  HWND menu = FindWindowW(L"#32768", nullptr);
  return menu != nullptr && IsWindowVisible(menu) ? menu : nullptr;
}

POINT MenuCorner() {
  RECT rect{};
  GetWindowRect(OpenMenu(), &rect);
  return {rect.left, rect.top};
}

// The focus moves as a click would move it, from the program's own input queue.
void GiveFocus(HWND control) {
  const DWORD program_thread = GetWindowThreadProcessId(control, nullptr);
  const DWORD own_thread = GetCurrentThreadId();
  AttachThreadInput(own_thread, program_thread, TRUE);
  SetFocus(control);
  AttachThreadInput(own_thread, program_thread, FALSE);
}

void PressKey(HWND target, WPARAM key) {
  PostMessageW(target, WM_KEYDOWN, key, 1);
  PostMessageW(target, WM_KEYUP, key, 1);
}

void ExpectMenuBelow(HWND control) {
  RECT rect{};
  GetWindowRect(control, &rect);
  const POINT corner = MenuCorner();
  EXPECT_EQ(corner.x, rect.left + 3);
  EXPECT_EQ(corner.y, rect.bottom + 3);
}

TEST(Win32MenuWithoutMouse, MenuKeyOpensTheMenuAtTheFocusedControlWithTheFirstItemSelected) {
  Win32Program program;
  ASSERT_TRUE(WaitFor([&] { return program.IsOpen(kMainWindow); }));
  HWND main_window = program.FindWindowNamed(kMainWindow);
  HWND stash = program.Control(kMainWindow, kStashButton);
  GiveFocus(stash);
  PressKey(stash, VK_APPS);
  ASSERT_TRUE(WaitFor([] { return OpenMenu() != nullptr; }));
  ExpectMenuBelow(stash);
  // Three times down from the selected first item is 设置.
  for (int i = 0; i < 3; ++i)
    PostMessageW(main_window, WM_KEYDOWN, VK_DOWN, 1);
  PostMessageW(main_window, WM_KEYDOWN, VK_RETURN, 1);
  ASSERT_TRUE(WaitFor([&] { return program.IsOpen(kSettingsWindow); }));
  program.Click(kSettingsWindow, kCancelButton);
  ASSERT_TRUE(WaitFor([&] { return !program.IsOpen(kSettingsWindow); }));

  // What the system sends for the menu key or Shift+F10 with the focus on 抽取.
  HWND draw = program.Control(kMainWindow, kDrawButton);
  GiveFocus(draw);
  PostMessageW(main_window, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(draw), MAKELPARAM(-1, -1));
  ASSERT_TRUE(WaitFor([] { return OpenMenu() != nullptr; }));
  ExpectMenuBelow(draw);
  PostMessageW(main_window, WM_KEYDOWN, VK_ESCAPE, 1);
  ASSERT_TRUE(WaitFor([] { return OpenMenu() == nullptr; }));
  program.ChooseMenuItem(kMenuExit);
  EXPECT_EQ(program.ExitCode(), 0);
}

TEST(Win32MenuWithoutMouse, PressAndHoldStaysOnAndItsRightClickOpensTheMenu) {
  Win32Program program;
  ASSERT_TRUE(WaitFor([&] { return program.IsOpen(kMainWindow); }));
  HWND main_window = program.FindWindowNamed(kMainWindow);
  for (HWND target : {main_window, program.Control(kMainWindow, kDisplays[1]),
                      program.Control(kMainWindow, kExcludeLabel)}) {
    EXPECT_EQ(SendMessageW(target, kTabletQuerySystemGestureStatus, 0, MAKELPARAM(200, 100)), 0);
  }
  // After a held press on display 2 Windows sends the right button's press and release.
  const POINT held{178, 40};
  POINT screen = held;
  ClientToScreen(main_window, &screen);
  program.RightClick(main_window, held);
  ASSERT_TRUE(WaitFor([] { return OpenMenu() != nullptr; }));
  EXPECT_EQ(MenuCorner().x, screen.x + 3);
  EXPECT_EQ(MenuCorner().y, screen.y + 3);
  PostMessageW(main_window, WM_KEYDOWN, VK_ESCAPE, 1);
  ASSERT_TRUE(WaitFor([] { return OpenMenu() == nullptr; }));
  // The context-menu message that follows a release opens no second menu.
  PostMessageW(main_window, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(main_window),
               MAKELPARAM(screen.x, screen.y));
  Sleep(200);
  EXPECT_EQ(OpenMenu(), nullptr);
  program.ChooseMenuItem(kMenuExit);
  EXPECT_EQ(program.ExitCode(), 0);
}

}  // namespace
}  // namespace qelvano
