/*
 * Runs control timers on the event loop; a control's timer field holds the loop's id while it runs
 * and 0 once stopped.
 */
#include "ui/control_timers.hpp"

#include <chrono>
#include <utility>

namespace qelvano {

void ControlTimers::Start(ControlState& timer, std::function<void()> tick) {
  // Stopping first keeps a restart from leaving the earlier timer ticking.
  Stop(timer);
  timer.timer = loop_.StartTimer(std::chrono::milliseconds(timer.timer_period), std::move(tick));
}

void ControlTimers::Stop(ControlState& timer) {
  if (timer.timer != 0) loop_.StopTimer(std::exchange(timer.timer, 0));
}

void ControlTimers::StopAll(Window& window) {
  for (ControlState& control : window.Controls())
    Stop(control);
}

}  // namespace qelvano
