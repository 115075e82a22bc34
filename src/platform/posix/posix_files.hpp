// The files port and the process facts on Linux and other POSIX systems. Exclusive sharing is an
// advisory flock(2) lock: every open of this program takes one, other programs may ignore it.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/files.hpp"

namespace qelvano {

class PosixFileSystem final : public FileSystem {
 public:
  bool Exists(const std::string& path) override;
  // Fails while another holder keeps the file locked: with Sharing::None any holder, with
  // Sharing::ReadOnly a writer.
  std::optional<std::string> Read(const std::string& path, Sharing sharing) override;
  // Takes an exclusive lock before emptying the file, so a file held elsewhere is left untouched.
  std::unique_ptr<FileWriter> Create(const std::string& path, Sharing sharing) override;
  // Fails, changing nothing, when `to` exists but is read-only or held by another open of this
  // program; after the rename the folder is flushed to the disk.
  bool Replace(const std::string& from, const std::string& to) override;
  void Remove(const std::string& path) override;
  bool CreateDirectories(const std::string& path) override;
  bool IsWritableDirectory(const std::string& path) override;
};

class PosixProcessInfo final : public ProcessInfo {
 public:
  // Reads the executable's path now, while it still names the file that was started.
  PosixProcessInfo();

  std::string ExecutablePath() override { return executable_path_; }
  std::optional<std::string> Environment(const std::string& name) override;
  std::string_view PathSeparator() override { return "/"; }

 private:
  std::string executable_path_;
};

}  // namespace qelvano
