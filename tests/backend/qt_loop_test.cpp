// The event loop on Qt: modal windows through nested loops, timers, the pause, and the runtime
// exit, which unwinds every nested wait without an exception ever crossing Qt's loop.
#include <QMessageBox>
#include <QTest>
#include <chrono>

#include "core/internal_error.hpp"
#include "test_windows.hpp"

namespace qelvano {
namespace {

using namespace std::chrono_literals;

// Runs the main loop and returns the code the program ended with; nothing when it just quit.
std::optional<int> RunToEnd(QtEventLoop& loop) {
  try {
    loop.Run();
  } catch (const ProcessEnded& end) {
    return end.code;
  }
  return std::nullopt;
}

TEST_F(QtBackend, ModalWindowBlocksTheOthersUntilItIsDestroyed) {
  Record("面板", "确定", EventKind::Clicked);
  gui.Bind("面板", "普通", EventKind::Clicked, [this](const Event&) {
    gui.OpenModal("对话");
    events.push_back("modal returned");
  });
  gui.Bind("对话", "关闭", EventKind::Clicked, [this](const Event&) { gui.Close("对话"); });
  gui.OpenModeless("面板");
  Later(50, [this] {
    ASSERT_TRUE(gui.IsOpen("对话"));
    EXPECT_TRUE(Native("面板")->Blocked());
    QTest::mouseClick(Widget("面板", "确定"), Qt::LeftButton);  // swallowed
    QTest::keyClick(Widget("面板", "确定"), Qt::Key_Return);
    QTest::mouseClick(Widget("对话", "关闭"), Qt::LeftButton);
  });
  QTest::mouseClick(Widget("面板", "普通"), Qt::LeftButton);
  EXPECT_EQ(events, std::vector<std::string>{"modal returned"});
  EXPECT_FALSE(Native("面板")->Blocked());
  QTest::mouseClick(Widget("面板", "确定"), Qt::LeftButton);
  EXPECT_EQ(events.back(), "click 确定");
}

TEST_F(QtBackend, TimersTickAtTheirPeriodAndCanStopThemselves) {
  int ticks = 0;
  const TimerId steady = loop.StartTimer(20ms, [&] { ++ticks; });
  int once = 0;
  TimerId self = 0;
  self = loop.StartTimer(1ms, [&] {
    ++once;
    loop.StopTimer(self);
  });
  QElapsedTimer clock;
  clock.start();
  Settle(300);
  loop.StopTimer(steady);
  const auto elapsed = clock.elapsed();
  EXPECT_EQ(once, 1);
  EXPECT_GE(ticks, 5);
  EXPECT_LE(ticks, elapsed / 20 + 1);
  // The tick count follows the clock in milliseconds.
  const std::uint32_t before = loop.TickCount();
  Settle(50);
  EXPECT_GE(loop.TickCount() - before, 50u);
}

TEST_F(QtBackend, HalfSecondPauseLastsHalfASecondWhileTimersKeepTicking) {
  int ticks = 0;
  const TimerId timer = loop.StartTimer(10ms, [&] { ++ticks; });
  Settle(20);
  ticks = 0;
  const auto start = std::chrono::steady_clock::now();
  loop.PumpFor(500000us);
  const auto lasted = std::chrono::steady_clock::now() - start;
  loop.StopTimer(timer);
  RecordProperty(
      "lasted_us",
      static_cast<int>(std::chrono::duration_cast<std::chrono::microseconds>(lasted).count()));
  RecordProperty("ticks", ticks);
  EXPECT_GE(lasted, 500ms);
  // A few milliseconds on an idle machine; the bound leaves room for a loaded one.
  EXPECT_LT(lasted, 560ms) << std::chrono::duration<double, std::milli>(lasted).count();
  EXPECT_GE(ticks, 25);
}

TEST_F(QtBackend, RuntimeExitUnwindsNestedModalWindowsAndPauses) {
  int cleanups = 0;
  gui.SetExitCleanup([&] { ++cleanups; });
  gui.Bind("面板", "普通", EventKind::Clicked, [this](const Event&) {
    loop.PumpFor(10s);
    events.push_back("pause went on");
  });
  gui.Bind("面板", "确定", EventKind::Clicked, [this](const Event&) {
    gui.OpenModal("对话");
    events.push_back("modal went on");
  });
  gui.Bind("对话", "关闭", EventKind::Clicked, [this](const Event&) { gui.RuntimeExit(7); });
  gui.OpenModeless("面板");
  Later(20, [this] { QTest::mouseClick(Widget("面板", "普通"), Qt::LeftButton); });
  Later(60, [this] { QTest::mouseClick(Widget("面板", "确定"), Qt::LeftButton); });
  Later(100, [this] { QTest::mouseClick(Widget("对话", "关闭"), Qt::LeftButton); });
  QElapsedTimer clock;
  clock.start();
  EXPECT_EQ(RunToEnd(loop), 7);
  EXPECT_LT(clock.elapsed(), 5000);
  EXPECT_TRUE(events.empty()) << ::testing::PrintToString(events);
  EXPECT_EQ(cleanups, 1);
  EXPECT_TRUE(gui.OpenWindows().empty());
  EXPECT_EQ(Native("面板"), nullptr);
}

TEST_F(QtBackend, RuntimeExitClosesAMessageBoxThatAnOuterHandlerWaitsFor) {
  gui.Bind("面板", "普通", EventKind::Clicked, [this](const Event&) {
    gui.ShowMessage({"等一下", "提示", MessageButtons::YesNo, MessageIcon::Warning});
    events.push_back("answered");
  });
  const TimerId timer = loop.StartTimer(10ms, [this] {
    if (QApplication::activeModalWidget() != nullptr) gui.RuntimeExit(5);
  });
  gui.OpenModeless("面板");
  Later(20, [this] { QTest::mouseClick(Widget("面板", "普通"), Qt::LeftButton); });
  EXPECT_EQ(RunToEnd(loop), 5);
  loop.StopTimer(timer);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(QtBackend, InternalErrorInAHandlerReachesTheFatalReportAndEndsWithMinusOne) {
  std::vector<std::int32_t> reported;
  gui.SetFatalErrorHandler([&](std::int32_t code, const std::string&) {
    reported.push_back(code);
    return 1;
  });
  gui.Bind("面板", "普通", EventKind::Clicked,
           [](const Event&) { RaiseInternalError(ErrorKind::IndexAboveLast); });
  gui.OpenModeless("面板");
  Later(20, [this] { QTest::mouseClick(Widget("面板", "普通"), Qt::LeftButton); });
  EXPECT_EQ(RunToEnd(loop), -1);
  EXPECT_EQ(reported, std::vector<std::int32_t>{1});
}

TEST_F(QtBackend, MainLoopReturnsOnQuitAndWhenNoWindowIsLeft) {
  EXPECT_EQ(RunToEnd(loop), std::nullopt);  // no window at all
  gui.OpenModeless("面板");
  Later(20, [this] { loop.Guard([this] { loop.Quit(); }); });
  EXPECT_EQ(RunToEnd(loop), std::nullopt);
  EXPECT_TRUE(gui.IsOpen("面板"));
}

}  // namespace
}  // namespace qelvano
