// Start-up and shutdown of the whole program: the switches, the single instance, saving at
// close, the first-run help button and the context menu.
#include <gtest/gtest.h>

#include "platform/replace_file.hpp"
#include "support/program_under_test.hpp"
#include "ui/names.hpp"

namespace qelvano {
namespace {

using namespace std::chrono_literals;
using namespace names;
using test_support::ProgramUnderTest;

// A fresh program has no Setting.dat, and with nothing excluded closing writes none.
TEST(Lifecycle, ClosingWithoutCheckedBoxesSavesNothingAndEndsWithZero) {
  ProgramUnderTest program;
  program.Start();
  program.RunFor(10ms);
  program.RequestClose(kMainWindow);
  EXPECT_EQ(program.ExitCode(), 0);
  EXPECT_FALSE(program.files.Exists(program.SettingsFile()));
}

// Four draws fill four displays; then the second and fourth are checked for exclusion before
// closing.
TEST(Lifecycle, ClosingWithCheckedBoxesSavesOnceKeepingTheRoundsNumbers) {
  ProgramUnderTest program;
  program.Start();
  program.RunFor(5ms);
  for (int i = 0; i < 4; ++i)
    program.Click(kMainWindow, kDrawButton);
  const std::string second = program.Text(kMainWindow, kDisplays[1]);
  const std::string fourth = program.Text(kMainWindow, kDisplays[3]);
  program.Click(kMainWindow, kExcludeBoxes[1]);
  program.Click(kMainWindow, kExcludeBoxes[3]);
  program.RequestClose(kMainWindow);
  EXPECT_EQ(program.ExitCode(), 0);
  const AppSettings stored = program.StoredSettings();
  // The two checked displays' numbers follow the entries already in the list, in display order.
  EXPECT_EQ(stored.ExclusionList, (TextList{"25", "26", second, fourth}));
  // The two numbers fixed and not excluded are stored with the pool; the excluded ones are not.
  EXPECT_EQ(stored.CandidatePool.size(), 56u);
  // The excluded number must be gone from the stored pool.
  EXPECT_EQ(std::count(stored.CandidatePool.begin(), stored.CandidatePool.end(), second), 0);
}

// Closing through the Exit menu still ends with 0, but it skips the save that closing the window
// makes, even with a box checked.
TEST(Lifecycle, ExitMenuSavesNothing) {
  ProgramUnderTest program;
  program.Start();
  program.RunFor(5ms);
  program.Click(kMainWindow, kDrawButton);
  program.Click(kMainWindow, kExcludeBoxes[0]);
  program.Menu(kMenuExit);
  EXPECT_EQ(program.ExitCode(), 0);
  EXPECT_FALSE(program.files.Exists(program.SettingsFile()));
}

// Only "/min", "/install" and "/uninstall", in exact lower case, are switches; unknown arguments
// are passed over, and a matched "/min" stops the scan, so any "/install" after it is never
// reached.
TEST(Lifecycle, SwitchesAreExactAndOnlyThreeCount) {
  struct Case {
    std::vector<std::string> arguments;
    bool window_opens;
    bool shortcut_written;
  } cases[] = {
      {{}, true, false},
      {{"/min"}, true, false},
      {{"/MIN"}, true, false},
      {{"-min"}, true, false},
      {{"/min "}, true, false},
      {{"/install"}, false, true},
      {{"x", "/install"}, false, true},
      {{"/uninstall"}, false, false},
      {{"/min", "/install"}, true, false},
      // A near-miss of "/min" must not be taken for it: the "/install" after it is reached.
      {{"/MIN", "/install"}, false, true},
      {{"-min", "/install"}, false, true},
      {{"/min ", "/install"}, false, true},
      {{" /min", "/install"}, false, true},
      {{"/mi", "/install"}, false, true},
      {{"/minimal", "/install"}, false, true},
      {{"/INSTALL"}, true, false},
      {{"/uninstall ", "/install"}, false, true},
  };
  for (const Case& c : cases) {
    ProgramUnderTest program;
    // Each case gets its own program, so no launcher entry carries over from one case to the next.
    program.Start(c.arguments);
    const std::string label = ::testing::PrintToString(c.arguments);
    EXPECT_EQ(program.IsOpen(kMainWindow), c.window_opens) << label;
    EXPECT_EQ(!program.launcher.Entries().empty(), c.shortcut_written) << label;
    if (c.window_opens) {
      program.RequestClose(kMainWindow);
      // Closing must leave the launcher as the switches left it: closing itself writes no
      // shortcut.
      EXPECT_EQ(program.launcher.Entries().empty(), !c.shortcut_written) << label;
    }
    EXPECT_EQ(program.ExitCode(), 0) << label;
    // No case shows a box, not even "/uninstall" with nothing installed.
    EXPECT_TRUE(program.MessageBoxes().empty()) << label;
  }
}

TEST(Lifecycle, InstalledShortcutStartsTheProgramMinimisedWithTheHotkey) {
  ProgramUnderTest program;
  program.Start({"/install"});
  ASSERT_EQ(program.launcher.Entries().size(), 1u);
  const LauncherEntry& entry = program.launcher.Entries().begin()->second;
  EXPECT_EQ(entry.target, program.folder.Path("qelvano"));
  // The working directory is the program's folder with a trailing separator.
  EXPECT_EQ(entry.working_directory,
            program.folder.Path() + std::string(test_support::kPathSeparator));
  EXPECT_EQ(entry.arguments, "/min");
  EXPECT_EQ(entry.hotkey, "Ctrl+Alt+R");
  EXPECT_EQ(entry.description, "本为Qelvano快捷键的实现！");

  ProgramUnderTest again;
  // The second program gets a copy of the first one's launcher, so "/uninstall" finds the entry
  // written by "/install".
  again.launcher = program.launcher;
  again.Start({"/uninstall"});
  EXPECT_TRUE(again.launcher.Entries().empty());
}

TEST(Lifecycle, MenuReportsWhetherTheShortcutWasWritten) {
  ProgramUnderTest program;
  // Set before Start, so the first 关联快捷键 fails and shows the error text; after SetFailing(false)
  // the second one succeeds.
  program.launcher.SetFailing(true);
  program.Start();
  program.Menu(kMenuInstallHotkey);
  program.launcher.SetFailing(false);
  program.Menu(kMenuInstallHotkey);
  program.Menu(kMenuRemoveHotkey);
  ASSERT_EQ(program.MessageBoxes().size(), 3u);
  EXPECT_EQ(program.MessageBoxes()[0].box.text, "出错！，无法创建对象，你可能缺少VB5STKIT.DLL");
  EXPECT_EQ(program.MessageBoxes()[1].box.text, "完毕！");
  EXPECT_EQ(program.MessageBoxes()[2].box.text, "完毕！");
  EXPECT_EQ(program.MessageBoxes()[2].box.caption, "信息：");
  // The removal reports 完毕！ and leaves no entry.
  EXPECT_TRUE(program.launcher.Entries().empty());
}

TEST(Lifecycle, RemovingAShortcutThatIsNotThereWritesNothing) {
  ProgramUnderTest program;
  program.Start();
  program.Menu(kMenuRemoveHotkey);
  ASSERT_EQ(program.MessageBoxes().size(), 1u);
  EXPECT_EQ(program.MessageBoxes()[0].box.text, "完毕！");
  ProgramUnderTest switched;
  switched.Start({"/uninstall"});
  // WriteCount summed over both programs: neither the menu nor the switch writes when there is no
  // entry to remove.
  EXPECT_EQ(program.launcher.WriteCount() + switched.launcher.WriteCount(), 0);
  EXPECT_TRUE(switched.MessageBoxes().empty());
}

TEST(Lifecycle, SecondStartRaisesTheFirstAndEndsBeforeReadingSwitches) {
  ProgramUnderTest program;
  // With the instance held elsewhere, start raises the first instance and ends: no window is made,
  // and "/install" is never acted on.
  program.instance_guard.SetHeldElsewhere(true);
  program.Start({"/install"});
  EXPECT_EQ(program.ExitCode(), 0);
  EXPECT_EQ(program.instance_guard.RaiseCount(), 1);
  EXPECT_TRUE(program.toolkit.CreatedWindows().empty());
  EXPECT_TRUE(program.launcher.Entries().empty());
}

TEST(Lifecycle, HelpButtonShowsOnlyOnTheFirstRun) {
  ProgramUnderTest first;
  first.Start();
  EXPECT_TRUE(first.Shown(kMainWindow, kHelpButton));
  first.Click(kMainWindow, kHelpButton);
  EXPECT_TRUE(first.IsOpen(kHelpWindow));

  ProgramUnderTest later;
  AppSettings settings;
  DefaultSettings(settings);
  // A settings file written before start is what makes this run not the first one, so 按钮1 stays
  // hidden.
  ASSERT_TRUE(SaveSettings(later.files, later.SettingsFile(), settings));
  later.Start();
  EXPECT_FALSE(later.Shown(kMainWindow, kHelpButton));
}

TEST(Lifecycle, StartClearsWhatACutOffSaveLeftAndLoadsTheWholeFile) {
  ProgramUnderTest program;
  AppSettings settings;
  DefaultSettings(settings);
  settings.MaxValue = 70;
  ASSERT_TRUE(SaveSettings(program.files, program.SettingsFile(), settings));
  // A leftover beside Setting.dat, as a save cut off midway leaves it; start must delete it and
  // still read MaxValue 70 from the real file.
  const std::string leftover = TemporaryPathFor(program.SettingsFile());
  test_support::WriteBytes(leftover, "half a save");
  program.Start();
  EXPECT_FALSE(program.files.Exists(leftover));
  EXPECT_EQ(program.Settings().MaxValue, 70);
}

TEST(Lifecycle, ContextMenuOpensAtTheCursorOverTheBackgroundDisplaysAndLabel) {
  ProgramUnderTest program;
  program.Start();
  const Point at{200, 100};
  // The background (an empty control name), two displays and the label each open the menu; the
  // three buttons open none, hence 4 menus.
  for (std::string_view control : {std::string_view(), kDisplays[0], kDisplays[4], kExcludeLabel}) {
    program.RightClick(kMainWindow, control, at);
  }
  for (std::string_view control : {kDrawButton, kStashButton, kShowStashButton}) {
    program.RightClick(kMainWindow, control, at);
  }
  ASSERT_EQ(program.toolkit.Menus().size(), 4u);
  const ShownMenu& menu = program.toolkit.Menus()[0];
  // The menu opens 3 px right and down from the cursor: (200, 100) gives (203, 103).
  EXPECT_EQ(menu.at.x, 203);
  EXPECT_EQ(menu.at.y, 103);
  EXPECT_EQ(menu.items, (std::vector<std::string>{"保存暂存数据", "关联快捷键", "卸载快捷键",
                                                  "设置", "帮助", "退出"}));
}

TEST(Lifecycle, DisplaysTakeColourAndSizeFromTheStoredSettings) {
  ProgramUnderTest program;
  AppSettings settings;
  DefaultSettings(settings);
  // With MaxValue 2000 and a red colour stored, every display must use 48 points and that colour.
  settings.MaxValue = 2000;
  settings.TextColour = static_cast<std::int32_t>(Rgb(200, 0, 0));
  ASSERT_TRUE(SaveSettings(program.files, program.SettingsFile(), settings));
  program.Start();
  for (std::string_view display : kDisplays) {
    EXPECT_EQ(program.Control(kMainWindow, display).font_points, 48);
    EXPECT_EQ(program.Control(kMainWindow, display).text_colour, Rgb(200, 0, 0));
  }
}

// The edit boxes of the help window the user sees.
std::vector<std::string> ShownTexts(const ProgramUnderTest& program) {
  // The help window must be shown.
  const ShownWindow& help = *program.toolkit.Shown(kHelpWindow);
  std::vector<std::string> shown;
  for (const ControlView& control : help.AllControls()) {
    // Only edit boxes that are shown count, in the order AllControls gives them.
    if (control.Kind() == ControlKind::EditBox && help.IsShown(control))
      shown.emplace_back(control.Name());
  }
  return shown;
}

TEST(Lifecycle, HelpWindowShowsTheChosenTopicAndEnterClosesIt) {
  // Each topic and the one text it shows; the pages' order differs from the boxes' numbers.
  const struct {
    std::string caption, edit_box;
  } topics[] = {
      {"简介", "编辑框1"},           {"版本", "编辑框2"},         {"功能：抽取", "编辑框3"},
      {"功能：排除数", "编辑框4"},   {"功能：快捷键", "编辑框5"}, {"功能：语音功能", "编辑框7"},
      {"功能：字体颜色", "编辑框8"}, {"协助改进", "编辑框6"},
  };
  ProgramUnderTest program;
  program.Start();
  program.Menu(kMenuHelp);
  ASSERT_TRUE(program.IsOpen(kHelpWindow));
  EXPECT_EQ(ShownTexts(program), std::vector<std::string>{"编辑框1"});
  // On opening, 编辑框1 shows and no topic is selected, so selected is -1.
  EXPECT_EQ(program.Control(kHelpWindow, kTopicList).selected, -1);
  std::vector<std::string> captions;
  for (const auto& topic : topics)
    captions.push_back(topic.caption);
  EXPECT_EQ(program.Items(kHelpWindow, kTopicList), captions);
  // Backwards, so that no topic shows its text only because the one before it was chosen.
  for (int k = static_cast<int>(std::size(topics)) - 1; k >= 0; --k) {
    program.Select(kHelpWindow, kTopicList, k);
    EXPECT_EQ(ShownTexts(program), std::vector<std::string>{topics[k].edit_box})
        << topics[k].caption;
  }
  // Enter closes only the help window; the main window stays open.
  program.PressEnter(kHelpWindow);
  EXPECT_FALSE(program.IsOpen(kHelpWindow));
  EXPECT_TRUE(program.IsOpen(kMainWindow));
}

}  // namespace
}  // namespace qelvano
