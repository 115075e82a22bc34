// The main window's menu without a mouse: the menu key (or Shift+F10) opens it at the focused
// control, with its first item selected, and its items run the same handlers as after a right
// click.
#include <gtest/gtest.h>

#include <functional>

#include "support/program_under_test.hpp"
#include "ui/names.hpp"

namespace qelvano {
namespace {

using namespace std::chrono_literals;
using namespace names;
using test_support::ProgramUnderTest;

const std::vector<std::string> kMenuCaptions{"保存暂存数据", "关联快捷键", "卸载快捷键",
                                             "设置",         "帮助",       "退出"};

// A first run shows 按钮1, and a full round enables every 排除 box: each control that can take
// the focus then does.
TEST(MenuKey, OpensTheMenuAtTheFocusedControlWhicheverItIs) {
  struct Case {
    std::string_view control;
    Point menu_at;  // the control's bottom-left corner + (3, 3)
  };
  const Case cases[] = {
      {kDrawButton, {93, 204}},       {kStashButton, {316, 204}},
      {kShowStashButton, {539, 204}}, {kHelpButton, {691, 204}},
      {kExcludeBoxes[0], {63, 161}},  {kExcludeBoxes[1], {218, 161}},
      {kExcludeBoxes[2], {373, 161}}, {kExcludeBoxes[3], {528, 161}},
      {kExcludeBoxes[4], {685, 161}},
  };
  ProgramUnderTest program;
  program.Start();
  program.RunFor(5ms);
  for (int i = 0; i < 5; ++i)
    program.Click(kMainWindow, kDrawButton);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.control));
    program.Focus(kMainWindow, c.control);
    ASSERT_EQ(program.Focused(kMainWindow), c.control);
    const std::size_t before = program.toolkit.Menus().size();
    program.PressMenuKey(kMainWindow);
    ASSERT_EQ(program.toolkit.Menus().size(), before + 1);
    const ShownMenu& menu = program.toolkit.Menus().back();
    EXPECT_EQ(menu.window, kMainWindow);
    EXPECT_EQ(menu.at.x, c.menu_at.x);
    EXPECT_EQ(menu.at.y, c.menu_at.y);
    EXPECT_EQ(menu.opening, MenuOpening::ByKeyboard);
    EXPECT_EQ(menu.items, kMenuCaptions);
  }
  // Dismissing it changed nothing: the round is still complete and the focus stays.
  EXPECT_EQ(program.Focused(kMainWindow), kExcludeBoxes[4]);
  EXPECT_FALSE(program.Checked(kMainWindow, kExcludeBoxes[4]));
}

TEST(MenuKey, ARightClickStillOpensTheMenuAsAMouseMenu) {
  ProgramUnderTest program;
  program.Start();
  program.RightClick(kMainWindow, kDisplays[2], {500, 400});
  ASSERT_EQ(program.toolkit.Menus().size(), 1u);
  EXPECT_EQ(program.toolkit.Menus()[0].opening, MenuOpening::ByMouse);
}

TEST(MenuKey, ChoosingSettingsRunsTheSameHandlerAsAfterARightClick) {
  const std::pair<const char*, std::function<void(ProgramUnderTest&)>> ways[] = {
      {"right click", [](ProgramUnderTest& p) { p.RightClick(kMainWindow, kDisplays[0]); }},
      {"menu key", [](ProgramUnderTest& p) { p.PressMenuKey(kMainWindow); }},
  };
  for (const auto& [way, open_menu] : ways) {
    SCOPED_TRACE(way);
    ProgramUnderTest program;
    program.Start();
    program.RunFor(5ms);
    program.Click(kMainWindow, kDrawButton);
    program.Click(kMainWindow, kDrawButton);
    ASSERT_EQ(program.Text(kMainWindow, kDrawButton), "抽取(3)");
    program.toolkit.AnswerNextMenu(std::string(kMenuSettings));
    open_menu(program);
    // A new round has begun, and the settings window is open.
    EXPECT_EQ(program.Text(kMainWindow, kDrawButton), "抽取(1)");
    EXPECT_TRUE(program.IsOpen(kSettingsWindow));
  }
}

TEST(MenuKey, DoesNothingWhileAModalWindowIsOpen) {
  ProgramUnderTest program;
  program.Start();
  program.Click(kMainWindow, kShowStashButton);
  ASSERT_TRUE(program.IsOpen(kStashWindow));
  // The main window is disabled under the modal one; a key a backend reports anyway opens nothing.
  EXPECT_FALSE(program.State().gui.FindOpen(kMainWindow)->enabled);
  program.Do([](Gui& gui) { gui.UserRequestMenuByKeyboard(kMainWindow, {0, 0}); });
  EXPECT_TRUE(program.toolkit.Menus().empty());
}

}  // namespace
}  // namespace qelvano
