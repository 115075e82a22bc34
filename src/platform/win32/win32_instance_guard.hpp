// The single instance on Windows: a named mutex, and the running instance's main window found
// by its class and caption, restored, raised and kept on top.
#pragma once

#include <string>

#include "platform/desktop.hpp"
#include "platform/win32/win32_api.hpp"

namespace qelvano {

class Win32InstanceGuard final : public InstanceGuard {
 public:
  Win32InstanceGuard(std::string window_class, std::string caption)
      : window_class_(std::move(window_class)), caption_(std::move(caption)) {}
  ~Win32InstanceGuard() override { Release(); }
  Win32InstanceGuard(const Win32InstanceGuard&) = delete;
  Win32InstanceGuard& operator=(const Win32InstanceGuard&) = delete;

  bool Acquire(const std::string& name) override;
  void RaiseRunningInstance() override;
  void Release() override;

 private:
  std::string window_class_;
  std::string caption_;
  HANDLE mutex_ = nullptr;
};

}  // namespace qelvano
