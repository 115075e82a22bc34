/*
 * Hands turns between the test's thread and the program's thread through one mutex and condition
 * variable, program_turn_ saying whose turn it is. Actions and timer ticks share one queue ordered
 * by due time, then by sequence, so equal times run in the order queued. The test raises the
 * horizon with Do or RunFor and resumes the program, which pumps entries up to the horizon and
 * yields when none remain.
 */
#include "platform/headless/virtual_event_loop.hpp"

#include <algorithm>
#include <utility>

namespace qelvano {
namespace {

// Unwinds the program's thread when the test ends before the program does.
struct Abandoned {};

}  // namespace

VirtualEventLoop::VirtualEventLoop() = default;

VirtualEventLoop::~VirtualEventLoop() {
  Abandon();
}

void VirtualEventLoop::Abandon() {
  if (!program_thread_.joinable()) return;
  if (!ended_) {
    abandon_ = true;
    ResumeProgram();
  }
  program_thread_.join();
}

void VirtualEventLoop::Start(std::function<int()> program) {
  program_thread_ = std::thread([this, program = std::move(program)] {
    {
      std::unique_lock lock(mutex_);
      // Waits for the first ResumeProgram, so the program never runs alongside the test.
      turn_changed_.wait(lock, [this] { return program_turn_; });
    }
    try {
      exit_code_ = program();
    } catch (const ProcessEnded& end) {
      exit_code_ = end.code;
    } catch (const Abandoned&) {
    } catch (...) {
      failure_ = std::current_exception();
    }
    std::lock_guard lock(mutex_);
    ended_ = true;
    program_turn_ = false;
    turn_changed_.notify_all();
  });
  ResumeProgram();
}

void VirtualEventLoop::ResumeProgram() {
  if (ended_) return;
  std::unique_lock lock(mutex_);
  program_turn_ = true;
  turn_changed_.notify_all();
  turn_changed_.wait(lock, [this] { return !program_turn_; });
  if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
}

void VirtualEventLoop::YieldToTest() {
  std::unique_lock lock(mutex_);
  program_turn_ = false;
  turn_changed_.notify_all();
  turn_changed_.wait(lock, [this] { return program_turn_; });
  if (abandon_) throw Abandoned{};
}

void VirtualEventLoop::Do(std::function<void()> action) {
  // Raising the horizon to now lets a yielded pump run this action, due now, without running later
  // entries.
  horizon_ = std::max(horizon_, now_);
  Push(now_, 0, std::move(action));
  ResumeProgram();
}

void VirtualEventLoop::At(Micros from_now, std::function<void()> action) {
  Push(now_ + from_now.count(), 0, std::move(action));
}

void VirtualEventLoop::RunFor(Micros duration) {
  horizon_ = std::max(horizon_, now_ + duration.count());
  ResumeProgram();
}

void VirtualEventLoop::Push(std::int64_t due, TimerId timer, std::function<void()> action) {
  queue_.push({due, sequence_++, timer, std::move(action)});
}

bool VirtualEventLoop::RunNext(std::int64_t limit) {
  while (!queue_.empty() && queue_.top().due <= limit) {
    Entry entry = queue_.top();
    queue_.pop();
    now_ = std::max(now_, entry.due);
    if (entry.timer == 0) {
      entry.action();
      return true;
    }
    const auto timer = timers_.find(entry.timer);
    if (timer == timers_.end()) continue;  // stopped since it was queued
    // The next tick is queued one period after this tick's due time, not after now, so ticks keep
    // their spacing; a timer stopped by on_tick is skipped when that entry comes up.
    Push(entry.due + timer->second.period, entry.timer, {});
    // A copy: the tick may stop or restart its own timer.
    const std::function<void()> on_tick = timer->second.on_tick;
    on_tick();
    return true;
  }
  return false;
}

void VirtualEventLoop::Run() {
  PumpUntil([this] { return quit_; });
}

void VirtualEventLoop::PumpUntil(const std::function<bool()>& done) {
  while (!done()) {
    if (!RunNext(horizon_)) {
      // Nothing remains before the horizon, so time jumps to it; with now 5000 and horizon 20000
      // the test resumes at 20000.
      now_ = std::max(now_, horizon_);
      YieldToTest();
    }
  }
}

void VirtualEventLoop::PumpFor(std::chrono::microseconds duration) {
  const std::int64_t until = now_ + std::max<std::int64_t>(duration.count(), 0);
  horizon_ = std::max(horizon_, until);
  while (RunNext(until)) {
  }
  now_ = std::max(now_, until);
}

TimerId VirtualEventLoop::StartTimer(std::chrono::milliseconds period,
                                     std::function<void()> on_tick) {
  const TimerId id = next_timer_++;
  // Periods under 1 ms become 1 ms, so a timer cannot repeat at the same instant: 0 ms gives 1000
  // microseconds.
  const std::int64_t micros = std::max<std::int64_t>(period.count(), 1) * 1000;
  timers_[id] = {micros, std::move(on_tick)};
  Push(now_ + micros, id, {});
  return id;
}

void VirtualEventLoop::StopTimer(TimerId id) {
  timers_.erase(id);
}

std::uint32_t VirtualEventLoop::TickCount() {
  // Wraps like a real tick count: the unsigned sum is taken modulo 2^32.
  return start_ticks_ + static_cast<std::uint32_t>(now_ / 1000);
}

}  // namespace qelvano
