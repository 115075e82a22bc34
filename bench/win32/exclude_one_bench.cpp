// Excluding one number while the settings window lists 20000, on the Win32 backend: the median
// time of one exclusion and its restoring, with the messages the change posted handled each time.
// Usage: exclude_one_bench [runs] [items listed, at most 20000]
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "../shared/exclude_one.hpp"
#include "platform/win32/win32_event_loop.hpp"
#include "platform/win32/win32_toolkit.hpp"

int wmain(int argc, wchar_t** argv) {
  const int runs = argc > 1 ? std::max(_wtoi(argv[1]), 1) : 50;
  const int listed =
      argc > 2 ? std::clamp(_wtoi(argv[2]), 2, qelvano::bench::kListed) : qelvano::bench::kListed;
  qelvano::Win32EventLoop loop;
  qelvano::Win32Toolkit toolkit(loop);
  qelvano::Gui gui(toolkit, loop, qelvano::AllLayouts());
  const auto settle = [] {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  };
  qelvano::bench::OpenWithFullList(gui, settle, listed);
  const double median = qelvano::bench::MedianMicroseconds(gui, settle, runs);
  std::printf("win32: exclude and restore one of %d listed: %.1f us (median of %d)\n", listed,
              median, runs);
  return 0;
}
