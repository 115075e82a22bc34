// An event loop on a virtual clock. The program runs on its own thread, but only one of the
// program and the test runs at a time: whenever the program waits for input (a modal window, the
// main loop) the test takes its turn, and every user action runs on the program's thread inside
// that wait. Time moves only when the test runs for a duration or the program pauses.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <queue>
#include <thread>
#include <vector>

#include "platform/event_loop.hpp"

namespace qelvano {

class VirtualEventLoop : public EventLoop {
 public:
  using Micros = std::chrono::microseconds;

  VirtualEventLoop();
  ~VirtualEventLoop() override;

  // --- The test's side -------------------------------------------------------------------------
  // Runs `program` on the program thread until it first waits for input or ends.
  void Start(std::function<int()> program);
  // Runs `action` on the program thread now, then until the program waits again.
  void Do(std::function<void()> action);
  // Queues `action` to run on the program thread at a virtual time from now.
  void At(Micros from_now, std::function<void()> action);
  // Lets virtual time pass: timers tick, queued actions run.
  void RunFor(Micros duration);
  // Unwinds a program that has not ended and waits for its thread. Whoever owns what the program
  // uses calls this before destroying any of it.
  void Abandon();
  bool Ended() const { return ended_; }
  std::optional<int> ExitCode() const { return exit_code_; }
  Micros Now() const { return Micros(now_); }
  void SetTickCountAtStart(std::uint32_t ticks) { start_ticks_ = ticks; }

  // --- The program's side (EventLoop) ------------------------------------------------------------
  void Run() override;
  void Quit() override { quit_ = true; }
  void PumpUntil(const std::function<bool()>& done) override;
  void PumpFor(std::chrono::microseconds duration) override;
  TimerId StartTimer(std::chrono::milliseconds period, std::function<void()> on_tick) override;
  void StopTimer(TimerId id) override;
  std::uint32_t TickCount() override;

 private:
  struct Entry {
    std::int64_t due;
    std::uint64_t sequence;
    TimerId timer;  // 0 for a one-off action
    std::function<void()> action;
    bool operator>(const Entry& other) const {
      return due != other.due ? due > other.due : sequence > other.sequence;
    }
  };
  struct Timer {
    std::int64_t period;
    std::function<void()> on_tick;
  };

  void Push(std::int64_t due, TimerId timer, std::function<void()> action);
  // Runs the next entry due at or before `limit`; false when there is none.
  bool RunNext(std::int64_t limit);
  void YieldToTest();
  void ResumeProgram();

  std::priority_queue<Entry, std::vector<Entry>, std::greater<>> queue_;
  std::map<TimerId, Timer> timers_;
  TimerId next_timer_ = 1;
  std::uint64_t sequence_ = 0;
  std::int64_t now_ = 0;
  std::int64_t horizon_ = 0;
  std::uint32_t start_ticks_ = 0;
  bool quit_ = false;

  std::thread program_thread_;
  std::mutex mutex_;
  std::condition_variable turn_changed_;
  bool program_turn_ = false;
  bool abandon_ = false;
  bool ended_ = false;
  std::optional<int> exit_code_;
  std::exception_ptr failure_;
};

}  // namespace qelvano
