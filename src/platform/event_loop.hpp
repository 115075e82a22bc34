// Event loop port: the message loop, nested pumping, timers, the tick count and the end of the
// process. The program never sleeps: every wait goes through one of these pumps.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

namespace qelvano {

using TimerId = std::uint64_t;

// Thrown by EventLoop::EndProcess in backends that unwind instead of ending the process (the
// headless one). Never derived from the internal error, so no handler catches it on the way.
struct ProcessEnded {
  int code;
};

class EventLoop {
 public:
  virtual ~EventLoop() = default;

  // Handles events until Quit (or until no window remains, as the backend decides).
  virtual void Run() = 0;
  virtual void Quit() = 0;
  // Handles events until `done` holds; used for modal windows and the error report's wait.
  virtual void PumpUntil(const std::function<bool()>& done) = 0;
  // Handles events for the given time; the announcement's pauses.
  virtual void PumpFor(std::chrono::microseconds duration) = 0;

  // A periodic timer whose first tick comes one period after it starts.
  virtual TimerId StartTimer(std::chrono::milliseconds period, std::function<void()> on_tick) = 0;
  virtual void StopTimer(TimerId id) = 0;

  // Milliseconds since the system started, 32 bits, wrapping.
  virtual std::uint32_t TickCount() = 0;

  // Ends the process (or unwinds to the caller of the program, headless) with the code.
  [[noreturn]] virtual void EndProcess(int code) = 0;
};

}  // namespace qelvano
