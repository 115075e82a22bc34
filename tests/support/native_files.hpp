// The files port of the system the tests run on, and a lock on a file as another running copy of
// the program would hold it.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#ifdef _WIN32
#include "platform/win32/text_convert.hpp"
#include "platform/win32/win32_api.hpp"
#include "platform/win32/win32_files.hpp"
#else
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "platform/posix/posix_files.hpp"
#endif

namespace qelvano::test_support {

#ifdef _WIN32
inline constexpr std::string_view kPathSeparator = "\\";
using NativeFileSystem = Win32FileSystem;
using NativeProcessInfo = Win32ProcessInfo;

// A handle that shares nothing: the program's own opens fail as they do against a running copy.
class HeldLock {
 public:
  explicit HeldLock(const std::string& path)
      : handle_(CreateFileW(Widen(path).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr)) {
    if (handle_ == INVALID_HANDLE_VALUE) ADD_FAILURE() << "cannot lock " << path;
  }
  HeldLock(const HeldLock&) = delete;
  HeldLock& operator=(const HeldLock&) = delete;
  ~HeldLock() {
    if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
  }

 private:
  HANDLE handle_;
};
#else
inline constexpr std::string_view kPathSeparator = "/";
using NativeFileSystem = PosixFileSystem;
using NativeProcessInfo = PosixProcessInfo;

class HeldLock {
 public:
  explicit HeldLock(const std::string& path) : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {
    if (fd_ < 0 || ::flock(fd_, LOCK_EX | LOCK_NB) != 0) ADD_FAILURE() << "cannot lock " << path;
  }
  HeldLock(const HeldLock&) = delete;
  HeldLock& operator=(const HeldLock&) = delete;
  ~HeldLock() {
    if (fd_ >= 0) ::close(fd_);
  }

 private:
  int fd_;
};
#endif

}  // namespace qelvano::test_support
