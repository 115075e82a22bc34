// The single-instance guard on Linux: an flock(2) lock file in the user's private runtime folder,
// held for the process's life, and a Unix domain socket beside it on which the running instance
// waits for later starts. Both are named after the lock's name and the display ("velquist15-:0"),
// so each display of the user has its one instance. The kernel drops the lock with its process,
// so a crashed instance never blocks a new start.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/desktop.hpp"

namespace qelvano {

class RaiseListener;

class LinuxInstanceGuard final : public InstanceGuard {
 public:
  // `raise_window` restores, raises, activates and keeps the main window on top. It runs on the
  // guard's own thread, so it must hand the work to the GUI thread. `folder` replaces the private
  // runtime folder (tests).
  explicit LinuxInstanceGuard(std::function<void()> raise_window, std::string folder = {});
  LinuxInstanceGuard(const LinuxInstanceGuard&) = delete;
  LinuxInstanceGuard& operator=(const LinuxInstanceGuard&) = delete;
  ~LinuxInstanceGuard() override;

  // False only when another process holds the lock. When no private folder or lock file can be
  // had at all, the program runs unguarded rather than never starting.
  bool Acquire(const std::string& name) override;
  // Asks the instance that holds the lock to raise its window; nothing when it cannot be reached.
  void RaiseRunningInstance() override;
  void Release() override;

  // The lock is held and later starts can reach this instance.
  bool Listening() const;

 private:
  std::function<void()> raise_window_;
  std::string folder_;
  std::string socket_path_;
  int lock_fd_ = -1;
  std::unique_ptr<RaiseListener> listener_;
};

}  // namespace qelvano
