// Measures how long a program takes from CreateProcess until its first window is on screen and
// painted, for programs beside this one (bare_window.exe and qelvano.exe unless named), started
// in turn, and prints the median and the fastest run of each.
// Usage: startup_bench [runs, default 9] [program.exe...]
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

// Milliseconds until the program shows a window and has painted it; negative when it showed none
// within 20 s. A window is visible before its first paint; the program paints it before it first
// waits for messages, so a message it answers comes back after that paint.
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
      DWORD_PTR answer = 0;
      SendMessageTimeoutW(search.found, WM_NULL, 0, 0, SMTO_NORMAL, 20000, &answer);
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
  std::vector<std::wstring> names;
  for (int i = 2; i < argc; ++i) {
    const std::string name = argv[i];
    names.emplace_back(name.begin(), name.end());
  }
  if (names.empty()) names = {L"bare_window.exe", L"qelvano.exe"};
  std::vector<std::vector<double>> times(names.size());
  for (int run = 0; run < runs; ++run) {
    for (std::size_t i = 0; i < names.size(); ++i) {
      const double elapsed = StartOnce(Beside(names[i]));
      if (elapsed < 0) {
        std::fprintf(stderr, "%ls showed no window\n", names[i].c_str());
        return 1;
      }
      times[i].push_back(elapsed);
    }
  }
  for (std::size_t i = 0; i < names.size(); ++i) {
    std::vector<double>& t = times[i];
    std::sort(t.begin(), t.end());
    std::printf("%-18ls runs %d  median %7.1f ms  fastest %7.1f ms\n", names[i].c_str(), runs,
                t[t.size() / 2], t.front());
  }
  return 0;
}
