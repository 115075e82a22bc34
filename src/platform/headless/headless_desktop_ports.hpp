// The instance guard and the launcher without a desktop: state a test can set and read.
#pragma once

#include <map>
#include <string>

#include "platform/desktop.hpp"

namespace qelvano {

// Acquire succeeds unless the test marked the lock as held elsewhere; Release clears it, and
// RaiseRunningInstance only counts calls so a test can check how often it was asked.
class HeadlessInstanceGuard : public InstanceGuard {
 public:
  // Another instance holds the lock.
  void SetHeldElsewhere(bool held) { held_elsewhere_ = held; }
  int RaiseCount() const { return raised_; }
  bool Held() const { return held_; }

  bool Acquire(const std::string&) override {
    held_ = !held_elsewhere_;
    return held_;
  }
  void RaiseRunningInstance() override { ++raised_; }
  void Release() override { held_ = false; }

 private:
  bool held_elsewhere_ = false;
  bool held_ = false;
  int raised_ = 0;
};

class RecordingLauncher : public Launcher {
 public:
  void SetFailing(bool failing) { failing_ = failing; }
  const std::map<std::string, LauncherEntry>& Entries() const { return entries_; }
  int WriteCount() const { return write_count_; }

  // Every call counts, even a failing one, so WriteCount tells attempts from stored entries; a
  // success replaces any entry with the same path.
  bool Write(LauncherEntry& entry) override {
    ++write_count_;
    if (failing_) return false;
    entries_[entry.path] = entry;
    return true;
  }
  bool Exists(const std::string& path) override { return entries_.count(path) != 0; }
  void Remove(const std::string& path) override { entries_.erase(path); }

 private:
  bool failing_ = false;
  int write_count_ = 0;
  std::map<std::string, LauncherEntry> entries_;
};

}  // namespace qelvano
