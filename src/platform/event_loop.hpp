// Event loop port: the message loop, nested pumping, timers, the tick count and the end of the
// process. The program never sleeps: every wait goes through one of these pumps.
#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <functional>

namespace qelvano {

using TimerId = std::uint64_t;

// Thrown by EventLoop::EndProcess in backends that unwind instead of ending the process (the
// headless one). Never derived from the internal error, so no handler catches it on the way.
struct ProcessEnded {
  int code;
};

// The exit code a backend's boundary takes from the exception in flight there: a ProcessEnded's
// code, or -1 for anything else, which should never happen and is reported on stderr.
inline int EndingCode(std::exception_ptr in_flight) {
  try {
    std::rethrow_exception(in_flight);
  } catch (const ProcessEnded& end) {
    return end.code;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "qelvano: unexpected exception: %s\n", error.what());
  } catch (...) {
    std::fprintf(stderr, "qelvano: unexpected exception\n");
  }
  return -1;
}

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
