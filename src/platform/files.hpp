// Files port: the few file operations the program needs, so that tests can run in temporary
// folders and can make a write fail part-way. Paths are UTF-8.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace qelvano {

// Who else may use a file while the program holds it open.
enum class Sharing {
  None,      // nobody else may open it
  ReadOnly,  // others may read it but not write it
};

class FileWriter {
 public:
  virtual ~FileWriter() = default;
  virtual bool Write(std::string_view bytes) = 0;
  // Flushes to the disk and closes; false when any of it failed.
  virtual bool Finish() = 0;
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // True when a file or a folder of that name exists.
  virtual bool Exists(const std::string& path) = 0;
  // The whole file, opened with the given sharing; nothing when it cannot be opened or read.
  virtual std::optional<std::string> Read(const std::string& path, Sharing sharing) = 0;
  // Creates or empties the file and holds it open with the given sharing until Finish.
  virtual std::unique_ptr<FileWriter> Create(const std::string& path, Sharing sharing) = 0;
  // Puts `from` in place of `to` in one step, so `to` is either the old or the new file.
  virtual bool Replace(const std::string& from, const std::string& to) = 0;
  virtual void Remove(const std::string& path) = 0;
  virtual bool CreateDirectories(const std::string& path) = 0;
  // True when files can be created in the folder.
  virtual bool IsWritableDirectory(const std::string& path) = 0;
};

// The running process as the program sees it.
class ProcessInfo {
 public:
  virtual ~ProcessInfo() = default;
  // The executable's full path, as the process found it at load.
  virtual std::string ExecutablePath() = 0;
  virtual std::optional<std::string> Environment(const std::string& name) = 0;
  // The platform's folder separator ("/" or "\").
  virtual std::string_view PathSeparator() = 0;
  // A text as files meant for the user are written on this platform (the ANSI code page on
  // Windows); UTF-8 elsewhere.
  virtual std::string ToUserFileText(std::string_view utf8) { return std::string(utf8); }
};

}  // namespace qelvano
