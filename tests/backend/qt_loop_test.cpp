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

// How often timers tick and how late a pause ends are measured by bench/qt/loop_timing_bench;
// here only what a busy machine cannot make wrong: counts, order, and that nothing comes early.
TEST_F(QtBackend, TimersTickUntilStoppedAndCanStopThemselves) {
  int steady = 0;
  const TimerId steady_timer = loop.StartTimer(20ms, [&] { ++steady; });
  int once = 0;
  TimerId self = 0;
  self = loop.StartTimer(1ms, [&] {
    ++once;
    loop.StopTimer(self);
  });
  ASSERT_TRUE(WaitFor([&] { return steady >= 3; }, 30000));
  loop.StopTimer(steady_timer);
  const int stopped_at = steady;
  Settle(60);
  EXPECT_EQ(steady, stopped_at);
  EXPECT_EQ(once, 1);
}

TEST_F(QtBackend, NoTimerTicksMoreOftenThanTenMillisecondsAllow) {
  // Started after a 10 ms timer, a 1 ms timer held to 10 ms takes its turn after it every time,
  // however late the ticks come; unheld, it would tick several times between two of its ticks.
  int ten = 0;
  int one = 0;
  const TimerId ten_timer = loop.StartTimer(10ms, [&] { ++ten; });
  const TimerId one_timer = loop.StartTimer(1ms, [&] { ++one; });
  ASSERT_TRUE(WaitFor([&] { return ten >= 20; }, 30000));
  loop.StopTimer(one_timer);
  loop.StopTimer(ten_timer);
  EXPECT_LE(one, ten + 1);
  EXPECT_GE(one, ten - 1);
}

TEST_F(QtBackend, TheTickCountCountsMilliseconds) {
  const std::uint32_t before = loop.TickCount();
  Settle(50);
  EXPECT_GE(loop.TickCount() - before, 50u);  // a busy machine only makes the wait longer
}

TEST_F(QtBackend, APauseNeverEndsEarlyAndTimersKeepTickingMeanwhile) {
  int ticks = 0;
  const TimerId timer = loop.StartTimer(10ms, [&] { ++ticks; });
  Settle(20);
  ticks = 0;
  const auto start = std::chrono::steady_clock::now();
  loop.PumpFor(500000us);
  const auto lasted = std::chrono::steady_clock::now() - start;
  const int ticked_during_the_pause = ticks;
  loop.StopTimer(timer);
  EXPECT_GE(lasted, 500ms) << std::chrono::duration<double, std::milli>(lasted).count();
  // Due 10 ms from now, the tick comes before the pause's end, however late both come.
  EXPECT_GE(ticked_during_the_pause, 1);
}

TEST_F(QtBackend, RuntimeExitUnwindsNestedModalWindowsAndPauses) {
  int cleanups = 0;
  gui.SetExitCleanup([&] { ++cleanups; });
  gui.Bind("面板", "普通", EventKind::Clicked, [this](const Event&) {
    loop.PumpFor(60s);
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
  // It takes milliseconds; only waiting the pause out would take a minute.
  EXPECT_LT(clock.elapsed(), 30000);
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
