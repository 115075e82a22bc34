// The event loop port on Qt: the message loop, nested loops for modal waits and pauses, precise
// timers. Qt's own loops never see a C++ exception: every call from Qt into the program goes
// through Guard, and the program's end (platform/ending.hpp) makes every running loop leave.
#pragma once

#include <QPointer>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "platform/event_loop.hpp"

class QEventLoop;
class QTimer;

namespace qelvano {

// Qt delivers 1 ms timers about 900 times a second, which costs a good share of a core for
// displays that can change only once a frame. Like Windows, which holds timers to about 10 ms,
// no timer here runs faster than this.
inline constexpr std::chrono::milliseconds kMinimumTimerPeriod{10};

class QtEventLoop final : public EventLoop {
 public:
  QtEventLoop();
  ~QtEventLoop() override;
  QtEventLoop(const QtEventLoop&) = delete;
  QtEventLoop& operator=(const QtEventLoop&) = delete;

  // Runs a call from Qt into the program. A ProcessEnded (or any stray exception) stops here and
  // ends the program: every running loop is told to leave.
  void Guard(const std::function<void()>& call) noexcept;

  // --- EventLoop ---------------------------------------------------------------------------------
  // Returns on Quit; throws ProcessEnded when the program ended inside it.
  void Run() override;
  void Quit() override;
  void PumpUntil(const std::function<bool()>& done) override;
  void PumpFor(std::chrono::microseconds duration) override;
  TimerId StartTimer(std::chrono::milliseconds period, std::function<void()> on_tick) override;
  void StopTimer(TimerId id) override;
  std::uint32_t TickCount() override;

 private:
  struct Frame {
    QEventLoop* loop;
    const std::function<bool()>* done;  // checked after every call into the program; may be null
  };

  void RunFrame(QEventLoop& loop, const std::function<bool()>* done);
  void LeaveAllLoops();
  void WakeFinishedFrame();

  std::vector<Frame> frames_;
  std::map<TimerId, QPointer<QTimer>> timers_;
  std::vector<QPointer<QTimer>> stopped_;  // deleted later; what no loop deleted goes at the end
  TimerId next_timer_ = 1;
  bool quit_ = false;
};

}  // namespace qelvano
