// How far the saving process has come, kept in a small file beside the saved one, so that the
// check can tell after each kill where in a save the kill landed; and the saving process's files
// port, which keeps that file up to date as the program's save calls it.
#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/files.hpp"

namespace qelvano::killed_save {

enum class Stage {
  kStarting,  // the check made the file; the saving process has not begun
  kBetweenSaves,
  kSaving,       // inside a save, with no file open for writing
  kWriting,      // a file is open for writing: from its creation until its bytes are on the disk
  kHalfWritten,  // half the new bytes are written, and the process waits to be killed
  kFailed,       // a save failed; the process has ended (the last stage)
};

std::string_view StageName(Stage stage);

struct Progress {
  Stage stage = Stage::kStarting;
  int saves_done = 0;
};

// Makes the file, saying kStarting.
bool StartProgress(const std::filesystem::path& path);
// What the file says; nothing when it cannot be read.
std::optional<Progress> ReadProgress(const std::filesystem::path& path);

// The saving process's end of the file. Every change overwrites the same few bytes in one write,
// so a kill never leaves the file half changed.
class ProgressWriter {
 public:
  explicit ProgressWriter(const std::filesystem::path& path);

  void Set(Stage stage);
  void SaveDone();
  int SavesDone() const { return progress_.saves_done; }

 private:
  std::fstream file_;
  Progress progress_;
};

// The system's files, keeping `progress` up to date. In save number `stop_in_save` (from 1; 0 for
// none) the first write writes half its bytes, and the process then waits forever.
std::unique_ptr<FileSystem> ReportingFiles(ProgressWriter& progress, int stop_in_save);

}  // namespace qelvano::killed_save
