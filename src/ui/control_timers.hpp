// Timer controls on the event loop: each running timer holds the loop's id for its period.
#pragma once

#include <functional>

#include "platform/event_loop.hpp"
#include "ui/window.hpp"

namespace qelvano {

class ControlTimers {
 public:
  explicit ControlTimers(EventLoop& loop) : loop_(loop) {}

  // (Re)starts the timer at its period; `tick` runs at each period's end.
  void Start(ControlState& timer, std::function<void()> tick);
  void Stop(ControlState& timer);
  void StopAll(Window& window);

 private:
  EventLoop& loop_;
};

}  // namespace qelvano
