/*
 * Keeps a one-line progress file, holding a stage name and a count of finished saves, that the
 * saving process rewrites in place and the check reads back after a kill. StartProgress makes the
 * file. ProgressWriter then opens that same file and rewrites its padded line from the start on
 * every change. ReportingFileSystem passes calls through to the real files, but Create marks
 * kWriting, and its writer marks kSaving again once finished or destroyed. A writer created in
 * save number stop_in_save writes half of its first bytes, then sleeps until killed.
 */
#include "killed_save/save_progress.hpp"

#include <array>
#include <chrono>
#include <cstdio>
#include <thread>

#include "support/forwarding_files.hpp"

namespace qelvano::killed_save {
namespace {

// The order must match Stage, since StageName indexes by the enum value and ReadProgress casts the
// matching index back; no name is over eight characters, so each pads to the same width.
constexpr std::array kStageNames{"starting", "between", "saving", "writing", "half", "failed"};

// One fixed-width line, so each change overwrites the whole of the previous one.
std::string Line(const Progress& progress) {
  char line[32];
  // Always 20 characters, so 32 is enough: kSaving after three saves gives "saving
  // 0000000003\n".
  std::snprintf(line, sizeof line, "%-8s %010d\n", StageName(progress.stage).data(),
                progress.saves_done);
  return line;
}

class ReportingWriter final : public FileWriter {
 public:
  ReportingWriter(std::unique_ptr<FileWriter> writer, ProgressWriter& progress, bool stop)
      : writer_(std::move(writer)), progress_(progress), stop_(stop) {}
  ~ReportingWriter() override {
    // After Finish, writer_ is empty, so this marks kSaving only for a writer dropped unfinished.
    if (writer_) progress_.Set(Stage::kSaving);
  }

  bool Write(std::string_view bytes) override {
    // The first Write never returns; the process sleeps here until it is killed.
    if (stop_) {
      writer_->Write(bytes.substr(0, bytes.size() / 2));
      progress_.Set(Stage::kHalfWritten);
      for (;;)
        std::this_thread::sleep_for(std::chrono::seconds(1));
    }
    return writer_->Write(bytes);
  }

  bool Finish() override {
    const bool finished = writer_->Finish();
    writer_.reset();
    progress_.Set(Stage::kSaving);
    return finished;
  }

 private:
  std::unique_ptr<FileWriter> writer_;
  ProgressWriter& progress_;
  bool stop_;
};

// The system's files, but for creating a file, which reports and may stop half way.
class ReportingFileSystem final : public test_support::ForwardingFileSystem {
 public:
  ReportingFileSystem(ProgressWriter& progress, int stop_in_save)
      : progress_(progress), stop_in_save_(stop_in_save) {}

  std::unique_ptr<FileWriter> Create(const std::string& path, Sharing sharing) override {
    // Before the call: creating may already empty the file.
    progress_.Set(Stage::kWriting);
    std::unique_ptr<FileWriter> writer = real_.Create(path, sharing);
    if (!writer) {
      // A failed create leaves no file open, so the stage falls back to kSaving.
      progress_.Set(Stage::kSaving);
      return nullptr;
    }
    // SavesDone counts finished saves, so the current save is one more: with stop_in_save 2, the
    // writer stops after one SaveDone; 0 never matches.
    const bool stop = progress_.SavesDone() + 1 == stop_in_save_;
    return std::make_unique<ReportingWriter>(std::move(writer), progress_, stop);
  }

 private:
  ProgressWriter& progress_;
  int stop_in_save_;
};

}  // namespace

std::string_view StageName(Stage stage) {
  return kStageNames[static_cast<std::size_t>(stage)];
}

bool StartProgress(const std::filesystem::path& path) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << Line({});
  return static_cast<bool>(file.flush());
}

std::optional<Progress> ReadProgress(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::string name;
  Progress progress;
  // Reads the name and the number as whitespace-separated words; leading zeros still read as
  // decimal.
  if (!(file >> name >> progress.saves_done)) return std::nullopt;
  for (std::size_t i = 0; i < kStageNames.size(); ++i) {
    if (name == kStageNames[i]) {
      progress.stage = static_cast<Stage>(i);
      return progress;
    }
  }
  return std::nullopt;
}

ProgressWriter::ProgressWriter(const std::filesystem::path& path)
    : file_(path, std::ios::binary | std::ios::in | std::ios::out) {
  Set(Stage::kBetweenSaves);
}

void ProgressWriter::Set(Stage stage) {
  progress_.stage = stage;
  // Writing from the start over the same width replaces the old line entirely.
  file_.seekp(0);
  file_ << Line(progress_);
  file_.flush();
}

void ProgressWriter::SaveDone() {
  ++progress_.saves_done;
  Set(Stage::kBetweenSaves);
}

std::unique_ptr<FileSystem> ReportingFiles(ProgressWriter& progress, int stop_in_save) {
  return std::make_unique<ReportingFileSystem>(progress, stop_in_save);
}

}  // namespace qelvano::killed_save
