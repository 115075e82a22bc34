#include "platform/win32/win32_event_loop.hpp"

#include <algorithm>
#include <exception>
#include <utility>

namespace qelvano {
namespace {

using Clock = std::chrono::steady_clock;

constexpr wchar_t kTimerWindowClass[] = L"qelvano.timers";
// Timers of a frame's length or less run on one native timer of that period, with an id no timer
// of its own gets: at each of its ticks every such timer ticks as often as its period came round
// since its last tick (the five rolling displays twice, a frame's work once). A message for each
// would cost more than the ticks themselves.
constexpr std::chrono::milliseconds kSharedPeriod{20};
constexpr UINT_PTR kSharedTimerId = ~UINT_PTR{0};
// Windows holds shorter periods to USER_TIMER_MINIMUM.
constexpr std::chrono::milliseconds kShortestPeriod{USER_TIMER_MINIMUM};
// A timer that fell further behind (the program was busy) skips what it missed, as a native
// timer does, rather than ticking in a burst.
constexpr int kMostCatchUp = 4;

bool Shares(std::chrono::milliseconds period) {
  return period <= kSharedPeriod;
}

// Closes a waitable timer however the pause ends.
struct HandleCloser {
  HANDLE handle;
  ~HandleCloser() {
    if (handle != nullptr) CloseHandle(handle);
  }
};

}  // namespace

Win32EventLoop::Win32EventLoop() {
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW window_class{};
  window_class.cbSize = sizeof window_class;
  window_class.lpfnWndProc = &TimerWindowProc;
  window_class.hInstance = instance;
  window_class.lpszClassName = kTimerWindowClass;
  RegisterClassExW(&window_class);  // fails harmlessly when a second loop registers it again
  // A message-only window: timers reach the program through it, never through a thread message
  // that a system modal loop would drop.
  timer_window_ = CreateWindowExW(0, kTimerWindowClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                  instance, nullptr);
  SetWindowLongPtrW(timer_window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  ProgramEnding().SetOnBegin([](int code) { PostQuitMessage(code); });
}

Win32EventLoop::~Win32EventLoop() {
  for (const auto& [id, timer] : timers_) {
    if (!Shares(timer.period)) KillTimer(timer_window_, static_cast<UINT_PTR>(id));
  }
  if (shared_timers_ > 0) KillTimer(timer_window_, kSharedTimerId);
  DestroyWindow(timer_window_);
}

LRESULT CALLBACK Win32EventLoop::TimerWindowProc(HWND window, UINT message, WPARAM w, LPARAM l) {
  auto* loop = reinterpret_cast<Win32EventLoop*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (message != WM_TIMER || loop == nullptr) return DefWindowProcW(window, message, w, l);
  if (w == kSharedTimerId) {
    loop->RunSharedTicks();
  } else {
    loop->RunTick(static_cast<TimerId>(w));
  }
  return 0;
}

void Win32EventLoop::RunTick(TimerId id) {
  const auto timer = timers_.find(id);
  if (timer == timers_.end()) return;  // stopped while its tick was queued
  // A copy: the tick may stop or restart its own timer.
  const std::function<void()> tick = timer->second.tick;
  Guard(tick);
}

void Win32EventLoop::RunSharedTicks() {
  // Due is what falls before the middle of the next native period: a timer of the native period
  // ticks once at each native tick however the native ticks jitter.
  const Clock::time_point now = Clock::now() + kSharedPeriod / 2;
  for (int ran = 0;; ++ran) {
    // The earliest due timer next; each tick may stop or start timers, so it is looked up anew.
    auto earliest = timers_.end();
    for (auto it = timers_.begin(); it != timers_.end(); ++it) {
      if (Shares(it->second.period) && it->second.next <= now &&
          (earliest == timers_.end() || it->second.next < earliest->second.next)) {
        earliest = it;
      }
    }
    if (earliest == timers_.end()) return;
    Timer& timer = earliest->second;
    const auto period = std::max(timer.period, kShortestPeriod);
    timer.next += period;
    if (timer.next + kMostCatchUp * period <= now) timer.next = now + period;
    RunTick(earliest->first);
    if (ran > 1000) return;  // timers started by ticks, due at once, without end
  }
}

void Win32EventLoop::QuitSeen(const MSG& message) {
  // A WM_QUIT from elsewhere ends the program too; the pumps above see it again.
  ProgramEnding().Begin(static_cast<int>(message.wParam));
  ProgramEnding().Continue();
  std::terminate();  // Continue throws once the end has begun
}

void Win32EventLoop::SetPreTranslate(std::function<bool(MSG&)> pre_translate) {
  pre_translate_ = std::move(pre_translate);
}

void Win32EventLoop::SetWindowsOpen(std::function<bool()> windows_open) {
  windows_open_ = std::move(windows_open);
}

void Win32EventLoop::DispatchOne(MSG& message) {
  bool handled = false;
  // The timers' own window takes no keys: its ticks skip the keyboard rules.
  if (pre_translate_ && message.hwnd != timer_window_) {
    Guard([&] { handled = pre_translate_(message); });
  }
  if (!handled) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  ProgramEnding().Continue();
}

void Win32EventLoop::Run() {
  quit_ = false;
  PumpUntil([this] { return quit_ || (windows_open_ && !windows_open_()); });
}

void Win32EventLoop::Quit() {
  quit_ = true;
  PostMessageW(timer_window_, WM_NULL, 0, 0);  // wakes the pump so it sees the flag
}

void Win32EventLoop::PumpUntil(const std::function<bool()>& done) {
  ProgramEnding().Continue();
  MSG message;
  while (!done()) {
    const BOOL got = GetMessageW(&message, nullptr, 0, 0);
    if (got == 0) QuitSeen(message);
    if (got == -1) return;
    DispatchOne(message);
  }
}

void Win32EventLoop::DispatchPending() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE)) {
    if (message.message == WM_QUIT) QuitSeen(message);
    if (!PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) return;
    if (message.message == WM_QUIT) QuitSeen(message);
    DispatchOne(message);
  }
}

void Win32EventLoop::PumpFor(std::chrono::microseconds duration) {
  ProgramEnding().Continue();
  if (duration.count() <= 0) return;
  const auto deadline = std::chrono::steady_clock::now() + duration;
  HandleCloser timer{CreateWaitableTimerW(nullptr, FALSE, nullptr)};
  LARGE_INTEGER due;
  due.QuadPart = -duration.count() * 10;  // relative, in 100 ns units
  if (timer.handle == nullptr ||
      !SetWaitableTimer(timer.handle, &due, 0, nullptr, nullptr, FALSE)) {
    PumpUntilDeadline(deadline);
    return;
  }
  for (;;) {
    const DWORD woken = MsgWaitForMultipleObjects(1, &timer.handle, FALSE, INFINITE, QS_ALLINPUT);
    if (woken == WAIT_OBJECT_0) return;
    // A failed wait ends the pause at once rather than never.
    if (woken != WAIT_OBJECT_0 + 1) return;
    DispatchPending();
  }
}

void Win32EventLoop::PumpUntilDeadline(std::chrono::steady_clock::time_point deadline) {
  for (;;) {
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return;
    const DWORD woken =
        MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(left.count()), QS_ALLINPUT);
    if (woken == WAIT_OBJECT_0) {
      DispatchPending();
    } else if (woken != WAIT_TIMEOUT) {
      return;
    }
  }
}

TimerId Win32EventLoop::StartTimer(std::chrono::milliseconds period,
                                   std::function<void()> on_tick) {
  const TimerId id = next_timer_++;
  timers_[id] = {period, Clock::now() + std::max(period, kShortestPeriod), std::move(on_tick)};
  if (Shares(period)) {
    if (shared_timers_++ == 0) {
      SetTimer(timer_window_, kSharedTimerId, static_cast<UINT>(kSharedPeriod.count()), nullptr);
    }
  } else {
    SetTimer(timer_window_, static_cast<UINT_PTR>(id), static_cast<UINT>(period.count()), nullptr);
  }
  return id;
}

void Win32EventLoop::StopTimer(TimerId id) {
  const auto timer = timers_.find(id);
  if (timer == timers_.end()) return;
  const bool shared = Shares(timer->second.period);
  timers_.erase(timer);
  if (!shared) {
    KillTimer(timer_window_, static_cast<UINT_PTR>(id));
  } else if (--shared_timers_ == 0) {
    KillTimer(timer_window_, kSharedTimerId);
  }
}

std::uint32_t Win32EventLoop::TickCount() {
  return GetTickCount();
}

}  // namespace qelvano
