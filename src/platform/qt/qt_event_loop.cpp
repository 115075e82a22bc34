/*
 * Runs the program's loops as a stack of nested QEventLoops. Run, PumpUntil and PumpFor each push
 * a frame, and after each guarded call from Qt, the top frame's done test may exit that frame. The
 * program's end, hooked in the constructor, exits every frame and closes Qt's dialogs and menus.
 * Each pump checks ProgramEnding again once its frame returns. Timer ticks also run through Guard.
 */
#include "platform/qt/qt_event_loop.hpp"

#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QGuiApplication>
#include <QMenu>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <exception>

namespace qelvano {
namespace {

// Popups and tooltips do not count, so an open menu alone does not keep Run going.
bool AnyWindowShown() {
  const auto windows = QGuiApplication::topLevelWindows();
  return std::any_of(windows.begin(), windows.end(), [](const QWindow* w) {
    return w->isVisible() && w->type() != Qt::Popup && w->type() != Qt::ToolTip;
  });
}

// Ends the loops that Qt's own modal dialogs and menus run, so that the waits above them return.
void CloseQtModals() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (!widget->isVisible()) continue;
    if (auto* dialog = qobject_cast<QDialog*>(widget)) {
      dialog->reject();
    } else if (auto* menu = qobject_cast<QMenu*>(widget)) {
      menu->close();
    }
  }
}

}  // namespace

QtEventLoop::QtEventLoop() {
  ProgramEnding().SetOnBegin([this](int) { LeaveAllLoops(); });
}

QtEventLoop::~QtEventLoop() {
  for (auto& [id, timer] : timers_)
    delete timer.data();
  for (QPointer<QTimer>& timer : stopped_)
    delete timer.data();
}

void QtEventLoop::Guard(const std::function<void()>& call) noexcept {
  // Only the top frame is tested, and only when ProgramEnding's guard returns true.
  if (ProgramEnding().Guard(call)) WakeFinishedFrame();
}

void QtEventLoop::WakeFinishedFrame() {
  if (frames_.empty()) return;
  const Frame& top = frames_.back();
  if (top.done != nullptr && (*top.done)()) top.loop->exit();
}

void QtEventLoop::LeaveAllLoops() {
  for (Frame& frame : frames_)
    frame.loop->exit();
  CloseQtModals();
}

void QtEventLoop::RunFrame(QEventLoop& loop, const std::function<bool()>* done) {
  frames_.push_back({&loop, done});
  loop.exec();
  frames_.pop_back();
}

void QtEventLoop::Run() {
  ProgramEnding().Continue();
  quit_ = false;
  // Quit only sets the flag, which is seen at the next guarded call. A frame that returns while
  // done is still false is replaced by a fresh one.
  const std::function<bool()> done = [this] { return quit_ || !AnyWindowShown(); };
  while (!done()) {
    QEventLoop loop;
    RunFrame(loop, &done);
    ProgramEnding().Continue();
  }
}

void QtEventLoop::Quit() {
  quit_ = true;
}

void QtEventLoop::PumpUntil(const std::function<bool()>& done) {
  ProgramEnding().Continue();
  while (!done()) {
    QEventLoop loop;
    RunFrame(loop, &done);
    ProgramEnding().Continue();
  }
}

void QtEventLoop::PumpFor(std::chrono::microseconds duration) {
  ProgramEnding().Continue();
  if (duration.count() <= 0) return;
  QEventLoop loop;
  QTimer due;
  due.setSingleShot(true);
  due.setTimerType(Qt::PreciseTimer);
  QObject::connect(&due, &QTimer::timeout, &loop, &QEventLoop::quit);
  // Qt counts whole milliseconds; a pause never ends early.
  due.start(static_cast<int>((duration.count() + 999) / 1000));
  // There is no done test here, so only the timer or the program's end leaves this frame. For
  // example, 1500 µs rounds up to a 2 ms wait.
  RunFrame(loop, nullptr);
  ProgramEnding().Continue();
}

TimerId QtEventLoop::StartTimer(std::chrono::milliseconds period, std::function<void()> on_tick) {
  const TimerId id = next_timer_++;
  auto* timer = new QTimer;
  timer->setTimerType(Qt::PreciseTimer);
  // A request for 1 ms runs every 10 ms.
  timer->setInterval(std::max(period, kMinimumTimerPeriod));
  QObject::connect(timer, &QTimer::timeout, timer,
                   [this, tick = std::move(on_tick)] { Guard(tick); });
  timers_[id] = timer;
  timer->start();
  return id;
}

void QtEventLoop::StopTimer(TimerId id) {
  const auto it = timers_.find(id);
  if (it == timers_.end()) return;
  if (QTimer* timer = it->second.data()) {
    timer->stop();
    // The tick that stops its own timer is still running inside it.
    timer->deleteLater();
    // Unknown ids are ignored. The QPointer turns null once Qt deletes the timer, and the
    // destructor deletes any timer still left.
    stopped_.emplace_back(timer);
  }
  timers_.erase(it);
}

std::uint32_t QtEventLoop::TickCount() {
  // steady_clock counts from the system's start on Linux, as the tick count does.
  const auto since_start = std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::steady_clock::now().time_since_epoch());
  // The cast keeps the low 32 bits, so the count wraps after about 49.7 days.
  return static_cast<std::uint32_t>(since_start.count());
}

}  // namespace qelvano
