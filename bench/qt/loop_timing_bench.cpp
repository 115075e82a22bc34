// How the Qt event loop keeps time on this machine (offscreen unless QT_QPA_PLATFORM says
// otherwise): how late a half-second pause ends, how often timers asked for 1, 10 and 20 ms tick,
// how often the main window's display is painted while the five drawing timers rewrite it
// (against a plain QLabel rewritten by a 1 ms QTimer), and how long the runtime exit takes to
// unwind a modal window inside a pause. Figures only: load shifts them, nothing passes or fails.
// Usage: loop_timing_bench [seconds per measurement, default 2]
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "../shared/loop_timing.hpp"
#include "platform/qt/qt_event_loop.hpp"
#include "platform/qt/qt_toolkit.hpp"
#include "platform/qt/qt_window.hpp"
#include "ui/gui.hpp"
#include "ui/layouts/layouts.hpp"
#include "ui/names.hpp"

namespace qelvano {
namespace {

using namespace std::chrono_literals;
using bench::Clock;
using bench::Median;
using bench::Milliseconds;

void RunFor(int milliseconds) {
  QEventLoop wait;
  QTimer::singleShot(milliseconds, Qt::PreciseTimer, &wait, &QEventLoop::quit);
  wait.exec();
}

// Counts the paint events a widget receives.
struct PaintCounter : QObject {
  int paints = 0;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
};

void Repaints(int seconds) {
  QtEventLoop loop;
  QtToolkit toolkit(loop);
  Gui gui(toolkit, loop, AllLayouts());
  gui.OpenModeless(names::kMainWindow);
  QWidget* display = toolkit.NativeWindow(names::kMainWindow)->ControlWidget(names::kDisplays[0]);
  PaintCounter paced;
  display->installEventFilter(&paced);
  // As the draw rolls the displays: five 1 ms timers, each writing its display on every tick.
  std::vector<TimerId> timers;
  int number = 0;
  for (const std::string_view name : names::kDisplays) {
    timers.push_back(loop.StartTimer(1ms, [&gui, &number, name] {
      gui.SetText(names::kMainWindow, name, std::to_string(++number % 20000 + 1));
    }));
  }
  // The same rewriting on a plain label, painted whenever Qt sees a change.
  QLabel plain;
  plain.resize(128, 94);
  plain.show();
  PaintCounter unpaced;
  plain.installEventFilter(&unpaced);
  QTimer plain_timer;
  plain_timer.setTimerType(Qt::PreciseTimer);
  int plain_number = 0;
  QObject::connect(&plain_timer, &QTimer::timeout, &plain,
                   [&] { plain.setText(QString::number(++plain_number % 20000 + 1)); });
  plain_timer.start(1);
  RunFor(200);
  paced.paints = 0;
  unpaced.paints = 0;
  const Clock::time_point start = Clock::now();
  RunFor(seconds * 1000);
  const double ran = Milliseconds(Clock::now() - start) / 1000;
  const int paced_paints = paced.paints;
  const int plain_paints = unpaced.paints;
  plain_timer.stop();
  for (const TimerId timer : timers)
    loop.StopTimer(timer);
  std::printf(
      "display rewritten by five 1 ms timers: %.1f paints a second (a frame is 16 ms: "
      "62.5); a plain QLabel rewritten every 1 ms: %.1f; ratio %.2f\n",
      paced_paints / ran, plain_paints / ran,
      plain_paints > 0 ? static_cast<double>(paced_paints) / plain_paints : 0.0);
}

// From RuntimeExit, called in a timer's tick while a modal window waits inside a pause, to the
// main loop's return.
double OneExit() {
  QtEventLoop loop;
  QtToolkit toolkit(loop);
  Gui gui(toolkit, loop, AllLayouts());
  gui.OpenModeless(names::kMainWindow);
  Clock::time_point asked{};
  const auto once = [&loop](std::chrono::milliseconds after, std::function<void()> action) {
    auto id = std::make_shared<TimerId>();
    *id = loop.StartTimer(after, [&loop, id, action = std::move(action)] {
      loop.StopTimer(*id);
      action();
    });
  };
  once(20ms, [&] { loop.PumpFor(60s); });
  once(40ms, [&] { gui.OpenModal(names::kSettingsWindow); });
  once(60ms, [&] {
    asked = Clock::now();
    gui.RuntimeExit(7);
  });
  try {
    loop.Run();
  } catch (const ProcessEnded&) {
  }
  return Milliseconds(Clock::now() - asked);
}

void Exits(int seconds) {
  std::vector<double> took;
  for (int i = 0; i < std::max(seconds * 5, 3); ++i)
    took.push_back(OneExit());
  std::printf(
      "runtime exit through a modal window inside a pause: %.2f ms (median of %zu), "
      "%.2f ms at most\n",
      Median(took), took.size(), *std::max_element(took.begin(), took.end()));
}

}  // namespace
}  // namespace qelvano

int main(int argc, char** argv) {
  if (qgetenv("QT_QPA_PLATFORM").isEmpty()) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  const int seconds = argc > 1 ? std::max(std::atoi(argv[1]), 1) : 2;
  {
    qelvano::QtEventLoop loop;
    qelvano::bench::PrintPauses(loop, seconds);
    qelvano::bench::PrintTimerRates(loop, seconds);
  }
  qelvano::Repaints(seconds);
  qelvano::Exits(seconds);
  return 0;
}
