// The program on the Qt backend, as a user meets it: the same scenarios as on the headless
// backend, now through real widgets, dialogs and the clipboard.
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTest>
#include <cmath>
#include <set>

#include "core/internal_error.hpp"
#include "program_driver.hpp"
#include "support/failing_handler.hpp"
#include "test_windows.hpp"
#include "ui/names.hpp"

namespace qelvano {
namespace {

using namespace names;

TEST(QtProgramScenarios, FiveDrawClicksFixFiveDifferentNumbers) {
  QtProgram program;
  // Holds the number each click leaves on its display, in click order; it is checked after Run
  // returns.
  std::vector<std::string> fixed;
  auto main_open = [&] { return program.IsOpen(kMainWindow); };
  program.When(main_open, [&] {
    EXPECT_EQ(program.Shown(kMainWindow, kDrawButton), "抽取(1)");
    // window() climbs from the display to its top-level window, whose title is checked.
    EXPECT_EQ(program.Widget(kMainWindow, "随机数1")->window()->windowTitle(), "Qelvano1.5");
  });
  for (int click = 1; click <= 5; ++click) {
    // Let the displays roll a little before each click.
    program.When([&] { return !program.Shown(kMainWindow, kDisplays[4]).empty(); },
                 [&, click] {
                   program.Click(kMainWindow, kDrawButton);
                   // Straight after click n, display n-1 holds the number that click fixed.
                   fixed.push_back(program.Shown(kMainWindow, kDisplays[click - 1]));
                   EXPECT_TRUE(program.Widget(kMainWindow, kExcludeBoxes[click - 1])->isEnabled());
                   // After clicks 1 to 4 the caption counts the next draw, so click 3 leaves
                   // "抽取(4)"; the fifth click turns it back to "开始".
                   EXPECT_EQ(program.Shown(kMainWindow, kDrawButton),
                             click < 5 ? "抽取(" + std::to_string(click + 1) + ")" : "开始");
                 });
  }
  // Then adds a step with no condition of its own, after the five draws.
  program.Then([&] {
    // qWait keeps the event loop running for the 100 ms, so a display that still rolled would
    // change in that time.
    QTest::qWait(100);  // fixed displays stand still
    for (std::size_t k = 0; k < 5; ++k)
      EXPECT_EQ(program.Shown(kMainWindow, kDisplays[k]), fixed[k]);
    program.Toolkit().NativeWindow(kMainWindow)->close();
  });
  EXPECT_EQ(program.Run(), 0);
  // Five distinct strings in the set mean that no number was drawn twice.
  EXPECT_EQ(std::set<std::string>(fixed.begin(), fixed.end()).size(), 5u);
  for (const std::string& number : fixed) {
    // std::stoi throws on text that is not a number, which fails the test.
    const int value = std::stoi(number);
    EXPECT_TRUE(value >= 1 && value <= 60 && value != 25 && value != 26) << number;
  }
}

TEST(QtProgramScenarios, SettingsWindowCapsATyped25000AndEnterSavesIt) {
  QtProgram program;
  program.When([&] { return program.IsOpen(kMainWindow); },
               [&] { program.ChooseMenuItem(kMenuSettings); });
  program.When([&] { return program.IsOpen(kSettingsWindow); },
               [&] {
                 QWidget* box = program.Widget(kSettingsWindow, kMaxBox);
                 EXPECT_TRUE(program.Widget(kSettingsWindow, kLimitLabel)->isHidden());
                 // End followed by six Backspaces empties the box for any content of up to six
                 // characters.
                 program.Click(kSettingsWindow, kMaxBox);
                 QTest::keyClick(box, Qt::Key_End);
                 for (int i = 0; i < 6; ++i)
                   QTest::keyClick(box, Qt::Key_Backspace);
                 QTest::keyClicks(box, "25000");
                 // Typed key by key, 25000 ends as 20000 and the limit label shows.
                 EXPECT_EQ(program.Shown(kSettingsWindow, kMaxBox), "20000");
                 EXPECT_FALSE(program.Widget(kSettingsWindow, kLimitLabel)->isHidden());
                 QTest::keyClick(box, Qt::Key_Return);  // saves and closes
               });
  program.When([&] { return !program.IsOpen(kSettingsWindow); },
               [&] {
                 // 36 points in pixels is 36 * dpi / 72: at 96 dpi that is 48, at 120 dpi 60.
                 const double dpi = QGuiApplication::primaryScreen()->logicalDotsPerInchY();
                 EXPECT_EQ(program.Widget(kMainWindow, kDisplays[0])->font().pixelSize(),
                           std::lround(36 * dpi / 72));
                 program.ChooseMenuItem(kMenuExit);
               });
  EXPECT_EQ(program.Run(), 0);
}

TEST(QtProgramScenarios, StashGoesToTheClipboardAndAnEditSurvivesEscAndIsKeptAfterYes) {
  QtProgram program;
  std::string number;
  program.When([&] { return !program.Shown(kMainWindow, kDisplays[0]).empty(); },
               [&] {
                 // The click fixes display 0, whose number is kept and then stashed with the stash
                 // button.
                 program.Click(kMainWindow, kDrawButton);
                 number = program.Shown(kMainWindow, kDisplays[0]);
                 program.Click(kMainWindow, kStashButton);
                 program.Click(kMainWindow,
                               kShowStashButton);  // modal: the next steps run inside it
               });
  program.When([&] { return program.IsOpen(kStashWindow); },
               [&] {
                 // The edit shows each line ending in "\n", while the clipboard below gets "\r\n".
                 EXPECT_EQ(program.Shown(kStashWindow, kStashEdit), number + "\n");
                 program.Click(kStashWindow, kClipboardButton);
                 EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), number + "\r\n");
                 auto* edit =
                     static_cast<QPlainTextEdit*>(program.Widget(kStashWindow, kStashEdit));
                 program.Focus(kStashWindow, kStashEdit);
                 // The cursor goes to the end so that "8" follows the stashed line's trailing line
                 // break.
                 edit->moveCursor(QTextCursor::End);
                 QTest::keyClicks(edit, "8");
                 QTest::keyClick(edit, Qt::Key_Return);  // a line break, not a close
                 EXPECT_EQ(program.Shown(kStashWindow, kStashEdit), number + "\n8\n");
                 program.Toolkit().NativeWindow(kStashWindow)->close();  // asks first
               });
  program.When([&] { return !program.MessageBoxText().isEmpty(); },
               [&] {
                 EXPECT_EQ(program.MessageBoxText(), "是否更改暂存数据！");
                 // Neither Esc nor the title bar's close answers the question.
                 QWidget* box = QApplication::activeModalWidget();
                 // The box has no close button in its title bar.
                 EXPECT_FALSE(box->windowFlags() & Qt::WindowCloseButtonHint);
                 // Esc is tried both on the box and on its focused button, and close() is tried
                 // too; the next step checks that the question is still up.
                 QTest::keyClick(box, Qt::Key_Escape);
                 QTest::keyClick(box->focusWidget(), Qt::Key_Escape);
                 box->close();
               });
  // The question must still be open, with the edit untouched, before it is answered with "是".
  program.Then([&] {
    EXPECT_EQ(program.MessageBoxText(), "是否更改暂存数据！");
    EXPECT_TRUE(program.IsOpen(kStashWindow));
    EXPECT_EQ(program.Shown(kStashWindow, kStashEdit), number + "\n8\n");
    EXPECT_TRUE(program.AnswerMessageBox("是"));
  });
  program.When([&] { return !program.IsOpen(kStashWindow); },
               [&] { program.Click(kMainWindow, kShowStashButton); });
  program.When([&] { return program.IsOpen(kStashWindow); },
               [&] {
                 EXPECT_EQ(program.Shown(kStashWindow, kStashEdit), number + "\n8\n");
                 program.Click(kStashWindow, kClipboardButton);
                 // Each of the two lines reaches the clipboard ending in CR LF.
                 EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(),
                           number + "\r\n8\r\n");
                 program.Toolkit().NativeWindow(kStashWindow)->close();  // unchanged: no question
               });
  program.When([&] { return !program.IsOpen(kStashWindow); },
               [&] { program.ChooseMenuItem(kMenuExit); });
  EXPECT_EQ(program.Run(), 0);
}

TEST(QtProgramScenarios, HelpOpensOnTheFirstPageWithNoTopicChosenUntilTheUserPicksOne) {
  QtProgram program;
  const auto list = [&] {
    return static_cast<QListWidget*>(program.Widget(kHelpWindow, kTopicList));
  };
  const auto page_shown = [&](std::string_view edit) {
    return program.Widget(kHelpWindow, edit)->isVisible();
  };
  program.When([&] { return program.IsOpen(kMainWindow); },
               [&] { program.ChooseMenuItem(kMenuHelp); });  // modal: the next steps run inside it
  program.When(
      [&] { return program.IsOpen(kHelpWindow); },
      [&] {
        ASSERT_TRUE(QTest::qWaitForWindowActive(program.Toolkit().NativeWindow(kHelpWindow)));
        // The list gets the focus from the keyboard, as Tab would give it.
        list()->setFocus(Qt::TabFocusReason);
        // The focus is checked after a fixed 50 ms of running the event loop.
        QTest::qWait(50);
        EXPECT_TRUE(list()->hasFocus());
        // The focus alone makes no row current or selected.
        EXPECT_TRUE(list()->selectedItems().isEmpty());
        EXPECT_EQ(list()->currentRow(), -1);
        EXPECT_TRUE(page_shown("编辑框1"));
        EXPECT_FALSE(page_shown("编辑框2"));
        // From row -1, the first Down goes to row 0.
        QTest::keyClick(list(), Qt::Key_Down);  // the first topic
        EXPECT_EQ(list()->selectedItems().value(0), list()->item(0));
        QTest::keyClick(list(), Qt::Key_Down);
        EXPECT_EQ(list()->selectedItems().value(0), list()->item(1));
        EXPECT_TRUE(page_shown("编辑框2"));
        EXPECT_FALSE(page_shown("编辑框1"));
        // visualItemRect is in viewport coordinates, so the click goes to the viewport.
        const QRect fourth = list()->visualItemRect(list()->item(3));
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, fourth.center());
        EXPECT_EQ(list()->selectedItems().value(0), list()->item(3));
        EXPECT_TRUE(page_shown("编辑框4"));
        // OK closes the help window, which the next step waits for before it exits.
        program.Click(kHelpWindow, kHelpOkButton);
      });
  program.When([&] { return !program.IsOpen(kHelpWindow); },
               [&] { program.ChooseMenuItem(kMenuExit); });
  EXPECT_EQ(program.Run(), 0);
}

TEST(QtProgramScenarios, InternalErrorShowsTheErrorWindowAndClosingItEndsWithMinusOne) {
  QtProgram program;
  program.When([&] { return program.IsOpen(kMainWindow); },
               [&] {
                 // A handler that reads a list past its end.
                 program.Do([](Program& p) {
                   test_support::BindFailingHandler(p, kStashButton, EventKind::Clicked);
                 });
                 program.Click(kMainWindow,
                               kStashButton);  // waits inside the report until it closes
               });
  // The first display's text when the report opens, compared later to show that it changed.
  std::string rolling;
  program.When([&] { return program.IsOpen(kErrorWindow); },
               [&] {
                 QWidget* report = program.Widget(kErrorWindow, kReportEdit);
                 EXPECT_EQ(report->window()->windowTitle(), "错误窗口");
                 EXPECT_TRUE(report->window()->windowFlags() & Qt::WindowStaysOnTopHint);
                 EXPECT_EQ(program.Shown(kErrorWindow, kReportEdit),
                           "错误信息如下：\n错误码：1\n错误文本：数组成员引用下标超出定义范围");
                 auto* edit = static_cast<QPlainTextEdit*>(report);
                 EXPECT_TRUE(edit->isReadOnly());
                 // Every character of the report is selected when it opens.
                 EXPECT_EQ(edit->textCursor().selectedText().size(), edit->toPlainText().size());
                 rolling = program.Shown(kMainWindow, kDisplays[0]);
               });
  program.Then([&] {
    // The main window keeps rolling behind the report.
    EXPECT_TRUE(WaitFor([&] { return program.Shown(kMainWindow, kDisplays[0]) != rolling; }));
    // Closing the report ends the program with -1.
    program.Toolkit().NativeWindow(kErrorWindow)->close();
  });
  EXPECT_EQ(program.Run(), -1);
}

}  // namespace
}  // namespace qelvano
