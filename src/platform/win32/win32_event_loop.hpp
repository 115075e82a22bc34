// The event loop port on Windows: the message loop, nested pumps for modal waits, the pause as a
// waitable timer with a message-aware wait, SetTimer timers, and the runtime exit. Timers of a
// frame's length or less share one native timer: the five rolling displays and the frame that
// draws them cost one message a frame.
//
// The runtime exit unwinds instead of calling ExitProcess, so that tests can run the program
// in-process (platform/ending.hpp). No C++ exception may cross a window procedure, so every call
// from Windows into the program goes through Guard. When the end begins this loop posts WM_QUIT,
// which ends the system's own modal loops (message boxes, menus, common dialogs); every pump of
// this loop throws ProcessEnded again once it sees the end, until the process entry returns.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>

#include "platform/event_loop.hpp"
#include "platform/win32/win32_api.hpp"

namespace qelvano {

class Win32EventLoop final : public EventLoop {
 public:
  Win32EventLoop();
  ~Win32EventLoop() override;
  Win32EventLoop(const Win32EventLoop&) = delete;
  Win32EventLoop& operator=(const Win32EventLoop&) = delete;

  // Runs a call from Windows into the program; an exception stops here and ends the process.
  void Guard(const std::function<void()>& call) noexcept { ProgramEnding().Guard(call); }
  std::optional<int> ExitCode() const { return ProgramEnding().Code(); }

  // Looks at each message before it is dispatched; true when it was handled (keyboard rules).
  void SetPreTranslate(std::function<bool(MSG&)> pre_translate);
  // Whether the program still has a window: the main loop ends when none is left.
  void SetWindowsOpen(std::function<bool()> windows_open);

  // --- EventLoop ---------------------------------------------------------------------------------
  void Run() override;
  void Quit() override;
  void PumpUntil(const std::function<bool()>& done) override;
  void PumpFor(std::chrono::microseconds duration) override;
  TimerId StartTimer(std::chrono::milliseconds period, std::function<void()> on_tick) override;
  void StopTimer(TimerId id) override;
  std::uint32_t TickCount() override;

 private:
  struct Timer {
    std::chrono::milliseconds period;
    std::chrono::steady_clock::time_point next;  // when a timer on the shared native one is due
    std::function<void()> tick;
  };

  static LRESULT CALLBACK TimerWindowProc(HWND window, UINT message, WPARAM w, LPARAM l);
  void RunTick(TimerId id);
  // Every timer on the shared native timer that is due, the earliest due first.
  void RunSharedTicks();
  // Takes WM_QUIT as the end of the process with its code, and leaves it for the pumps above.
  [[noreturn]] void QuitSeen(const MSG& message);
  void DispatchOne(MSG& message);
  // Dispatches what is queued, leaving a WM_QUIT in place.
  void DispatchPending();
  void PumpUntilDeadline(std::chrono::steady_clock::time_point deadline);

  HWND timer_window_ = nullptr;
  std::map<TimerId, Timer> timers_;
  int shared_timers_ = 0;  // how many run on the shared native timer
  TimerId next_timer_ = 1;
  bool quit_ = false;
  std::function<bool(MSG&)> pre_translate_;
  std::function<bool()> windows_open_;
};

}  // namespace qelvano
