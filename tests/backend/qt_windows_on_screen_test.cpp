// Every window of the program as the X server shows it: each shown control stands where its
// layout puts it, is what a click at its centre reaches, and its rectangle holds its own ink, not
// the page behind it. The screenshots are kept in the test's folder for a look.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include "core/internal_error.hpp"
#include "platform/qt/look.hpp"
#include "platform/qt/qt_window.hpp"
#include "program_driver.hpp"
#include "screenshot.hpp"
#include "support/failing_handler.hpp"
#include "ui/layouts/layouts.hpp"
#include "ui/names.hpp"

namespace qelvano {
namespace {

using namespace names;
using test_support::MissingInk;

// The control's rectangle in its window, as the layout places it.
QRect LaidOut(const WindowLayout& layout, const ControlRow& row) {
  QRect rect(row.rect.left, row.rect.top, row.rect.width, row.rect.height);
  for (const ControlRow* container = layout.Find(row.container); container != nullptr;
       container = layout.Find(container->container)) {
    rect.translate(container->rect.left, container->rect.top);
  }
  return rect;
}

// Checks every shown control of the open window on the screen, and keeps the screenshot.
void ExpectDrawnAsLaidOut(QtProgram& program, std::string_view window, const QString& file) {
  QtWindow* native = program.Toolkit().NativeWindow(window);
  ASSERT_NE(native, nullptr) << window;
  program.Toolkit().ShowPendingChanges();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(native));
  // Painted now: the X server may still hold the frame from before a page change, whose controls'
  // ink would pass for this page's.
  native->repaint();
  const qreal ratio = native->devicePixelRatioF();
  const WindowLayout& layout = native->Layout();
  const QColor page = ToQColor(layout.background, native->palette());
  // What is wrong with a shown control's ink on the shot; empty when it is drawn.
  const auto ink_problem = [&](const QImage& shot, const ControlRow& row, QWidget* widget) {
    const QRect rect(widget->mapTo(native, QPoint(0, 0)), widget->size());
    const test_support::Ink ink = InkIn(shot, OnScreen(rect, ratio), page);
    const QColor face = ToQColor(row.background, native->palette());
    return MissingInk(row, ink, ToRgb8(face), ToRgb8(page));
  };
  const auto all_drawn = [&](const QImage& shot) {
    for (const ControlRow& row : layout.controls) {
      QWidget* widget = native->ControlWidget(row.name);
      if (widget != nullptr && widget->isVisible() && !ink_problem(shot, row, widget).empty())
        return false;
    }
    return true;
  };
  // A loaded machine draws late: the window is shot again until every shown control has drawn,
  // within a generous bound. A control that never draws still fails below.
  QImage shot;
  static_cast<void>(QTest::qWaitFor(
      [&] {
        shot = native->screen()->grabWindow(native->winId()).toImage();
        return all_drawn(shot);
      },
      20000));
  EXPECT_TRUE(shot.save(QDir::current().filePath(file)));
  int checked = 0;
  for (const ControlRow& row : layout.controls) {
    QWidget* widget = native->ControlWidget(row.name);
    if (widget == nullptr || !widget->isVisible()) continue;
    ++checked;
    const QRect rect(widget->mapTo(native, QPoint(0, 0)), widget->size());
    EXPECT_EQ(rect, LaidOut(layout, row)) << row.name;

    // The control's own parts (a list's viewport) and, for a container, what stands in it.
    QWidget* found = native->childAt(rect.center());
    EXPECT_TRUE(found == widget || widget->isAncestorOf(found))
        << row.name << " is covered at its centre";

    EXPECT_EQ(ink_problem(shot, row, widget), "") << row.name << " is not drawn";
  }
  EXPECT_GT(checked, 0) << window;
}

// Each test opens one window through the program, as the user does, and looks at it.
class QtWindowsOnScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "needs an X server";
  }
  QtProgram program;
};

TEST_F(QtWindowsOnScreen, MainWindowAfterAWholeRound) {
  program.When([&] { return !program.Shown(kMainWindow, kDisplays[4]).empty(); },
               [&] {
                 for (int click = 0; click < 5; ++click)
                   program.Click(kMainWindow, kDrawButton);  // the displays stand still
                 // A first run: the help button shows too.
                 ExpectDrawnAsLaidOut(program, kMainWindow, "linux-main-window.png");
                 program.ChooseMenuItem(kMenuExit);
               });
  EXPECT_EQ(program.Run(), 0);
}

TEST_F(QtWindowsOnScreen, SettingsWindowOnEachOfItsPages) {
  program.When([&] { return program.IsOpen(kMainWindow); },
               [&] { program.ChooseMenuItem(kMenuSettings); });
  program.When(
      [&] { return program.IsOpen(kSettingsWindow); },
      [&] {
        const QString files[] = {"linux-settings-range.png", "linux-settings-exclusions.png",
                                 "linux-settings-colour-voice.png"};
        auto* tabs = static_cast<QTabWidget*>(program.Widget(kSettingsWindow, kSettingsTabs));
        for (int page = 0; page < 3; ++page) {
          SCOPED_TRACE(page);
          QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {},
                            tabs->tabBar()->tabRect(page).center());
          EXPECT_EQ(tabs->currentIndex(), page) << "the page clicked is the page shown";
          ExpectDrawnAsLaidOut(program, kSettingsWindow, files[page]);
        }
        program.Click(kSettingsWindow, kCancelButton);
      });
  program.When([&] { return !program.IsOpen(kSettingsWindow); },
               [&] { program.ChooseMenuItem(kMenuExit); });
  EXPECT_EQ(program.Run(), 0);
}

TEST_F(QtWindowsOnScreen, StashWindowWithANumberInIt) {
  program.When([&] { return !program.Shown(kMainWindow, kDisplays[0]).empty(); },
               [&] {
                 program.Click(kMainWindow, kDrawButton);
                 program.Click(kMainWindow, kStashButton);
                 program.Click(kMainWindow, kShowStashButton);  // modal
               });
  program.When([&] { return program.IsOpen(kStashWindow); },
               [&] {
                 EXPECT_FALSE(program.Shown(kStashWindow, kStashEdit).empty());
                 ExpectDrawnAsLaidOut(program, kStashWindow, "linux-stash-window.png");
                 program.Toolkit().NativeWindow(kStashWindow)->close();  // unchanged: no question
               });
  program.When([&] { return !program.IsOpen(kStashWindow); },
               [&] { program.ChooseMenuItem(kMenuExit); });
  EXPECT_EQ(program.Run(), 0);
}

TEST_F(QtWindowsOnScreen, HelpWindowOnItsIntroduction) {
  program.When([&] { return program.IsOpen(kMainWindow); },
               [&] { program.ChooseMenuItem(kMenuHelp); });
  program.When([&] { return program.IsOpen(kHelpWindow); },
               [&] {
                 ExpectDrawnAsLaidOut(program, kHelpWindow, "linux-help-window.png");
                 program.Click(kHelpWindow, kHelpOkButton);
               });
  program.When([&] { return !program.IsOpen(kHelpWindow); },
               [&] { program.ChooseMenuItem(kMenuExit); });
  EXPECT_EQ(program.Run(), 0);
}

TEST_F(QtWindowsOnScreen, ErrorWindowWithItsReport) {
  program.When([&] { return program.IsOpen(kMainWindow); },
               [&] {
                 // A handler that reads a list past its end.
                 program.Do([](Program& p) {
                   test_support::BindFailingHandler(p, kStashButton, EventKind::Clicked);
                 });
                 program.Click(kMainWindow, kStashButton);  // waits inside the report
               });
  program.When([&] { return program.IsOpen(kErrorWindow); },
               [&] {
                 ExpectDrawnAsLaidOut(program, kErrorWindow, "linux-error-window.png");
                 program.Toolkit().NativeWindow(kErrorWindow)->close();
               });
  EXPECT_EQ(program.Run(), -1);
}

}  // namespace
}  // namespace qelvano
