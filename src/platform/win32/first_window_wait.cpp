#include "platform/win32/first_window_wait.hpp"

namespace qelvano {
namespace {

HANDLE FirstWindowEvent() {
  // Never closed: it lives as long as the process.
  static const HANDLE event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  return event;
}

}  // namespace

void FirstWindowShown() {
  SetEvent(FirstWindowEvent());
}

void WaitForFirstWindow(HANDLE stop) {
  constexpr DWORD kLimitMilliseconds = 2000;
  const HANDLE events[] = {FirstWindowEvent(), stop};
  WaitForMultipleObjects(2, events, FALSE, kLimitMilliseconds);
}

}  // namespace qelvano
