// The files port on Windows: share modes stand for the sharing the program asks for, writes are
// flushed to the disk before a replace, and the replace is one rename that also crosses a file
// held open by another program only when that program allows it.
#pragma once

#include "platform/files.hpp"

namespace qelvano {

class Win32FileSystem final : public FileSystem {
 public:
  bool Exists(const std::string& path) override;
  std::optional<std::string> Read(const std::string& path, Sharing sharing) override;
  std::unique_ptr<FileWriter> Create(const std::string& path, Sharing sharing) override;
  bool Replace(const std::string& from, const std::string& to) override;
  void Remove(const std::string& path) override;
  bool CreateDirectories(const std::string& path) override;
  bool IsWritableDirectory(const std::string& path) override;
};

class Win32ProcessInfo final : public ProcessInfo {
 public:
  std::string ExecutablePath() override;
  std::optional<std::string> Environment(const std::string& name) override;
  std::string_view PathSeparator() override { return "\\"; }
  std::string ToUserFileText(std::string_view utf8) override;
};

}  // namespace qelvano
