// Excluding one number while the settings window lists 20000: the candidate combo box loses the
// item in the middle and the exclusion list gains it, then the number goes back, as 排除 and a
// double click in 排除数框 do. Written against the control model, so the same measurement runs
// on every backend; `settle` lets the backend show what changed before the clock stops.
#pragma once

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "core/text.hpp"
#include "ui/gui.hpp"
#include "ui/layouts/layouts.hpp"
#include "ui/names.hpp"

namespace qelvano::bench {

// The longest list the settings allow; the benches take a shorter one as an argument, to show
// how the time grows (or not) with the list.
inline constexpr int kListed = 20000;

// Opens the settings window and fills 未排除数框 with 1..listed.
inline void OpenWithFullList(Gui& gui, const std::function<void()>& settle, int listed = kListed) {
  gui.OpenModeless(names::kSettingsWindow);
  // As the program fills it: cleared first, then one item after the other.
  gui.ClearItems(names::kSettingsWindow, names::kCandidateBox);
  for (int number = 1; number <= listed; ++number)
    gui.AddItem(names::kSettingsWindow, names::kCandidateBox, IntToText(number), number);
  settle();
}

// One exclusion and its restoring; the list is as long afterwards as before.
inline void ExcludeAndRestore(Gui& gui, const std::function<void()>& settle) {
  using names::kCandidateBox;
  using names::kExcludedBox;
  using names::kSettingsWindow;
  const int middle = gui.ItemCount(kSettingsWindow, kCandidateBox) / 2;
  const ListItem item = gui.Item(kSettingsWindow, kCandidateBox, middle);
  gui.RemoveItem(kSettingsWindow, kCandidateBox, middle);
  gui.AddItem(kSettingsWindow, kExcludedBox, item.text, item.data);
  settle();
  gui.RemoveItem(kSettingsWindow, kExcludedBox, gui.ItemCount(kSettingsWindow, kExcludedBox) - 1);
  gui.AddItem(kSettingsWindow, kCandidateBox, item.text, item.data);
  settle();
}

// Microseconds per exclusion and restoring, the median of `runs`.
inline double MedianMicroseconds(Gui& gui, const std::function<void()>& settle, int runs) {
  std::vector<double> times;
  for (int run = 0; run < runs; ++run) {
    const auto started = std::chrono::steady_clock::now();
    ExcludeAndRestore(gui, settle);
    times.push_back(
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - started)
            .count());
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

}  // namespace qelvano::bench
