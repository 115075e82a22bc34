#include "platform/win32/win32_instance_guard.hpp"

namespace qelvano {

bool Win32InstanceGuard::Acquire(const std::string& name) {
  HANDLE mutex = CreateMutexA(nullptr, TRUE, name.c_str());
  // The handle opened on another instance's mutex stays open: this process ends right away.
  if (GetLastError() == ERROR_ALREADY_EXISTS || mutex == nullptr) return false;
  mutex_ = mutex;
  return true;
}

void Win32InstanceGuard::RaiseRunningInstance() {
  HWND window = FindWindowA(window_class_.c_str(), caption_.c_str());
  // With no such window (the other instance is still starting) both calls fail quietly.
  OpenIcon(window);
  SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE);
}

void Win32InstanceGuard::Release() {
  if (mutex_ != nullptr) CloseHandle(mutex_);
  mutex_ = nullptr;
}

}  // namespace qelvano
