// The help window on the Qt backend, as a user meets it: the list starts with no topic chosen,
// and the keyboard and the mouse choose the page.
#include <QListWidget>
#include <QTest>

#include "platform/qt/qt_window.hpp"
#include "program_driver.hpp"
#include "ui/names.hpp"

namespace qelvano {
namespace {

using namespace names;

TEST(QtProgramHelp, OpensOnTheFirstPageWithNoTopicChosenUntilTheUserPicksOne) {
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
        // Under a window manager the focus arrives through the X server: soon, not at once.
        EXPECT_TRUE(QTest::qWaitFor([&] { return list()->hasFocus(); }, 20000));
        EXPECT_TRUE(list()->selectedItems().isEmpty());
        EXPECT_EQ(list()->currentRow(), -1);
        EXPECT_TRUE(page_shown("编辑框1"));
        EXPECT_FALSE(page_shown("编辑框2"));
        QTest::keyClick(list(), Qt::Key_Down);  // the first topic
        EXPECT_EQ(list()->selectedItems().value(0), list()->item(0));
        QTest::keyClick(list(), Qt::Key_Down);
        EXPECT_EQ(list()->selectedItems().value(0), list()->item(1));
        EXPECT_TRUE(page_shown("编辑框2"));
        EXPECT_FALSE(page_shown("编辑框1"));
        const QRect fourth = list()->visualItemRect(list()->item(3));
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, fourth.center());
        EXPECT_EQ(list()->selectedItems().value(0), list()->item(3));
        EXPECT_TRUE(page_shown("编辑框4"));
        program.Click(kHelpWindow, kHelpOkButton);
      });
  program.When([&] { return !program.IsOpen(kHelpWindow); },
               [&] { program.ChooseMenuItem(kMenuExit); });
  EXPECT_EQ(program.Run(), 0);
}

}  // namespace
}  // namespace qelvano
