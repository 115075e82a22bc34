// What an event loop's pauses and timers take on the real clock, printed the same way for every
// backend's loop.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "platform/event_loop.hpp"

namespace qelvano::bench {

using Clock = std::chrono::steady_clock;

inline double Milliseconds(Clock::duration duration) {
  return std::chrono::duration<double, std::milli>(duration).count();
}

inline double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

// Pauses of 500 ms, with a 10 ms timer ticking meanwhile: how late each ends, how often it ticked.
inline void PrintPauses(EventLoop& loop, int seconds) {
  using namespace std::chrono_literals;
  int ticks = 0;
  const TimerId timer = loop.StartTimer(10ms, [&] { ++ticks; });
  std::vector<double> late;
  std::vector<double> ticked;
  for (int i = 0; i < seconds * 2; ++i) {
    ticks = 0;
    const Clock::time_point start = Clock::now();
    loop.PumpFor(500ms);
    late.push_back(Milliseconds(Clock::now() - start) - 500);
    ticked.push_back(ticks);
  }
  loop.StopTimer(timer);
  std::printf(
      "pause of 500 ms: ends %.2f ms late (median), %.2f ms at most; %.0f ticks of a "
      "10 ms timer during each (median, 50 due)\n",
      Median(late), *std::max_element(late.begin(), late.end()), Median(ticked));
}

// Timers of 1, 10 and 20 ms: ticks a second, against what is due (no timer ticks more often than
// every 10 ms).
inline void PrintTimerRates(EventLoop& loop, int seconds) {
  const int periods[] = {1, 10, 20};
  int ticks[] = {0, 0, 0};
  std::vector<TimerId> timers;
  for (int i = 0; i < 3; ++i) {
    timers.push_back(
        loop.StartTimer(std::chrono::milliseconds(periods[i]), [&ticks, i] { ++ticks[i]; }));
  }
  const Clock::time_point start = Clock::now();
  loop.PumpFor(std::chrono::seconds(seconds));
  const double ran = Milliseconds(Clock::now() - start) / 1000;
  for (const TimerId timer : timers)
    loop.StopTimer(timer);
  for (int i = 0; i < 3; ++i) {
    std::printf("timer asked for %2d ms: %.1f ticks a second (%.0f due)\n", periods[i],
                ticks[i] / ran, 1000.0 / std::max(periods[i], 10));
  }
}

}  // namespace qelvano::bench
