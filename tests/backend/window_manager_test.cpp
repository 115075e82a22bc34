// The program's windows under a real window manager, as its X properties and stacking show them:
// the settings window opens centred and stays above the main window it is modal over, and the
// error report stays above the main window. Skipped on a display no window manager manages.
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QTest>

#include "core/internal_error.hpp"
#include "platform/qt/qt_window.hpp"
#include "program_driver.hpp"
#include "support/failing_handler.hpp"
#include "ui/names.hpp"

namespace qelvano {
namespace {

using namespace names;

QString Output(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  process.waitForFinished(10000);
  return QString::fromLocal8Bit(process.readAllStandardOutput());
}

bool WindowManagerRuns() {
  return QGuiApplication::platformName() == "xcb" &&
         Output("xprop", {"-root", "_NET_SUPPORTING_WM_CHECK"}).contains("window id");
}

QString Property(WId window, const char* name) {
  return Output("xprop", {"-id", QString::number(window), name});
}

// The managed windows, bottom to top.
QList<WId> Stacking() {
  // _NET_CLIENT_LIST_STACKING(WINDOW): window id # 0x400006, 0x600003
  const QString listing = Output("xprop", {"-root", "_NET_CLIENT_LIST_STACKING"});
  QList<WId> windows;
  for (const QString& id : listing.section('#', 1).split(',', Qt::SkipEmptyParts))
    windows.append(id.trimmed().toULongLong(nullptr, 16));
  return windows;
}

bool StacksAbove(WId upper, WId lower) {
  const QList<WId> windows = Stacking();
  return windows.contains(lower) && windows.indexOf(upper) > windows.indexOf(lower);
}

// What a click on the main window's title bar does: the window manager activates and raises it.
void BringUp(QWidget* window) {
  Output("xdotool", {"windowactivate", "--sync", QString::number(window->winId())});
  QTest::qWait(200);
}

class UnderWindowManager : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!WindowManagerRuns()) GTEST_SKIP() << "needs an X display with a window manager";
  }
};

TEST_F(UnderWindowManager, SettingsWindowOpensCentredAndStaysAboveTheMainWindow) {
  QtProgram program;
  program.When([&] { return program.IsOpen(kMainWindow); },
               [&] { program.ChooseMenuItem(kMenuSettings); });  // modal: the next steps run inside
  program.When(
      [&] { return program.IsOpen(kSettingsWindow); },
      [&] {
        QtWindow* main = program.Toolkit().NativeWindow(kMainWindow);
        QtWindow* settings = program.Toolkit().NativeWindow(kSettingsWindow);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(settings));
        ASSERT_TRUE(QTest::qWaitFor([&] { return Stacking().contains(settings->winId()); }));
        const QString owner = QString::number(main->winId(), 16);
        EXPECT_TRUE(Property(settings->winId(), "WM_TRANSIENT_FOR").contains(owner));
        // The window manager's frame is centred on the screen, give or take the
        // difference between its frame and the one the layout was drawn with.
        const QRect frame = settings->frameGeometry();
        const QRect screen = settings->screen()->geometry();
        EXPECT_NE(frame, settings->geometry());
        EXPECT_NEAR(frame.center().x(), screen.center().x(), 4);
        EXPECT_NEAR(frame.center().y(), screen.center().y(), 4);
        EXPECT_TRUE(StacksAbove(settings->winId(), main->winId()));
        BringUp(main);
        EXPECT_TRUE(StacksAbove(settings->winId(), main->winId()));
        program.Click(kSettingsWindow, kCancelButton);
      });
  program.When([&] { return !program.IsOpen(kSettingsWindow); },
               [&] { program.ChooseMenuItem(kMenuExit); });
  EXPECT_EQ(program.Run(), 0);
}

TEST_F(UnderWindowManager, ErrorReportStaysAboveTheMainWindow) {
  QtProgram program;
  program.When([&] { return program.IsOpen(kMainWindow); },
               [&] {
                 program.Do([](Program& p) {
                   test_support::BindFailingHandler(p, kStashButton, EventKind::Clicked);
                 });
                 program.Click(kMainWindow, kStashButton);  // waits inside the report
               });
  program.When(
      [&] { return program.IsOpen(kErrorWindow); },
      [&] {
        QtWindow* main = program.Toolkit().NativeWindow(kMainWindow);
        QtWindow* report = program.Toolkit().NativeWindow(kErrorWindow);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(report));
        ASSERT_TRUE(QTest::qWaitFor([&] {
          return Property(report->winId(), "_NET_WM_STATE").contains("_NET_WM_STATE_ABOVE");
        }));
        EXPECT_TRUE(StacksAbove(report->winId(), main->winId()));
        BringUp(main);
        EXPECT_TRUE(StacksAbove(report->winId(), main->winId()));
        report->close();
      });
  EXPECT_EQ(program.Run(), -1);
}

}  // namespace
}  // namespace qelvano
