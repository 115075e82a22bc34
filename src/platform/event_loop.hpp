// Event loop port: the message loop, nested pumping, timers, the tick count and the end of the
// process. The program never sleeps: every wait goes through one of these pumps.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

#include "platform/ending.hpp"

namespace qelvano {

using TimerId = std::uint64_t;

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

  // Ends the process with the code: begins the end and unwinds to the process entry.
  [[noreturn]] void EndProcess(int code) {
    ending_.Begin(code);
    ending_.Continue();
    std::terminate();  // Continue throws once the end has begun
  }
  // The end of the program, shared by every pump of the loop and by the control model.
  Ending& ProgramEnding() { return ending_; }
  const Ending& ProgramEnding() const { return ending_; }

 private:
  Ending ending_;
};

}  // namespace qelvano
