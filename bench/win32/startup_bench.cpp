// Measures how long a program takes from CreateProcess until its first window is visible, for
// bare_window.exe and qelvano.exe beside this program, alternating, and prints the median and
// the fastest run of each. Usage: startup_bench [runs]
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Search {
  DWORD process;
  HWND found;
};

BOOL CALLBACK FindVisibleWindow(HWND window, LPARAM search_address) {
  auto* search = reinterpret_cast<Search*>(search_address);
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  if (process != search->process || !IsWindowVisible(window)) return TRUE;
  search->found = window;
  return FALSE;
}

std::wstring Beside(const std::wstring& name) {
  wchar_t path[MAX_PATH];
  const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring folder(path, length);
  return folder.substr(0, folder.rfind(L'\\') + 1) + name;
}

// Milliseconds until the program shows a window; negative when it showed none within 20 s.
double StartOnce(const std::wstring& program) {
  std::wstring command = L"\"" + program + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  const Clock::time_point start = Clock::now();
  if (!CreateProcessW(program.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &process)) {
    return -1;
  }
  Search search{process.dwProcessId, nullptr};
  double elapsed = -1;
  while (Clock::now() - start < std::chrono::seconds(20)) {
    EnumWindows(&FindVisibleWindow, reinterpret_cast<LPARAM>(&search));
    if (search.found != nullptr) {
      elapsed = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
      break;
    }
    Sleep(1);
  }
  if (search.found != nullptr) PostMessageW(search.found, WM_CLOSE, 0, 0);
  if (WaitForSingleObject(process.hProcess, 10000) != WAIT_OBJECT_0) {
    TerminateProcess(process.hProcess, 1);
  }
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return elapsed;
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
  const std::vector<std::wstring> names = {L"bare_window.exe", L"qelvano.exe"};
  std::vector<std::vector<double>> times(names.size());
  for (int run = 0; run < runs; ++run) {
    for (std::size_t i = 0; i < names.size(); ++i) {
      const double elapsed = StartOnce(Beside(names[i]));
      if (elapsed < 0) {
        std::fprintf(stderr, "program %zu showed no window\n", i);
        return 1;
      }
      times[i].push_back(elapsed);
    }
  }
  for (std::size_t i = 0; i < names.size(); ++i) {
    std::vector<double>& t = times[i];
    std::sort(t.begin(), t.end());
    std::printf("%-16ls runs %d  median %7.1f ms  fastest %7.1f ms\n", names[i].c_str(), runs,
                t[t.size() / 2], t.front());
  }
  return 0;
}
