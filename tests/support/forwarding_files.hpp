// The system's files port with every call passed through: a test's port derives from it and
// overrides only the calls it makes fail.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "support/native_files.hpp"

namespace qelvano::test_support {

class ForwardingFileSystem : public FileSystem {
 public:
  bool Exists(const std::string& path) override { return real_.Exists(path); }
  std::optional<std::string> Read(const std::string& path, Sharing sharing) override {
    return real_.Read(path, sharing);
  }
  std::unique_ptr<FileWriter> Create(const std::string& path, Sharing sharing) override {
    return real_.Create(path, sharing);
  }
  bool Replace(const std::string& from, const std::string& to) override {
    return real_.Replace(from, to);
  }
  void Remove(const std::string& path) override { real_.Remove(path); }
  bool CreateDirectories(const std::string& path) override { return real_.CreateDirectories(path); }
  bool IsWritableDirectory(const std::string& path) override {
    return real_.IsWritableDirectory(path);
  }

 protected:
  NativeFileSystem real_;
};

}  // namespace qelvano::test_support
