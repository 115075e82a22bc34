// Kills a process that saves Setting.dat, and then a stash file, over and over, with no chance to
// tidy up. Two kills in three come at a random instant; every third comes while the new bytes
// stand half written, the moment a save that wrote the file in place would leave it damaged.
// After every kill the file must be whole, byte for byte, and the record that the saving process
// had got to: the one it saved last, or, when the kill landed inside a save and that save was not
// half written, the one it was saving. A save that was cut off may leave its one temporary file,
// which the program's next start (Setting.dat) or the next save clears.
//
// The saving process reports where it is through a small progress file, so the check also knows
// that its kills landed inside saves, and fails when too few did to show anything.
//
//   kill_during_save KILLS [MAX_DELAY_MS]
//       the check: prints the counts, exits with 1 on a fault
//   kill_during_save --save KIND FOLDER FIRST STOP_IN
//       the saving process; KIND is settings or stash, FIRST the record (0 or 1) that stands at
//       its start, STOP_IN the save whose write stops half way (0: none)
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <thread>

#include "draw/stash.hpp"
#include "killed_save/save_progress.hpp"
#include "killed_save/saver_process.hpp"
#include "platform/replace_file.hpp"
#include "settings/settings_cipher.hpp"
#include "settings/settings_file.hpp"
#include "settings/settings_store.hpp"

namespace qelvano::killed_save {
namespace {

namespace fs = std::filesystem;

constexpr const char* kProgressFile = "progress";

// The saving process saves the two records in turn, each over the other: with record `first`
// standing at its start, its save number n writes this one.
int RecordOfSave(int first, int save) {
  return (first + save) % 2;
}

const AppSettings& SettingsRecord(int record) {
  static const AppSettings records[2] = {
      [] {
        AppSettings settings;
        DefaultSettings(settings);
        return settings;
      }(),
      [] {
        // Much longer than the defaults, so a file cut anywhere in either would show.
        AppSettings settings;
        DefaultSettings(settings);
        settings.MaxValue = 5000;
        settings.CandidatePool.clear();
        settings.ExclusionList.clear();
        for (std::int32_t n = 1; n <= settings.MaxValue; ++n)
          (n % 7 == 0 ? settings.ExclusionList : settings.CandidatePool).push_back(IntToText(n));
        settings.TextColour = 0xFF;
        settings.VoiceOn = true;
        return settings;
      }(),
  };
  return records[record];
}

const std::string& StashRecord(int record) {
  static const std::string records[2] = {"7\r\n12\r\n3\r\n", [] {
                                           std::string stash;
                                           for (int n = 1; n <= 30000; ++n)
                                             stash += IntToText(n % 97 + 1) + "\r\n";
                                           return stash;
                                         }()};
  return records[record];
}

struct Kind {
  std::string name;
  std::string file;
  bool start_clears;  // the program's start removes what a cut-off save of this file left
  std::function<bool(FileSystem&, ProcessInfo&, const std::string&, int)> save;
  std::function<std::string(ProcessInfo&, int)> stored;
};

const Kind kKinds[] = {
    {"settings", "Setting.dat", true,
     [](FileSystem& files, ProcessInfo&, const std::string& path, int record) {
       return SaveSettings(files, path, SettingsRecord(record));
     },
     [](ProcessInfo&, int record) {
       return ApplySettingsCipher(EncodeSettings(SettingsRecord(record)));
     }},
    {"stash", "stash.txt", false,
     [](FileSystem& files, ProcessInfo& process, const std::string& path, int record) {
       return WriteStashFile(files, process, path, StashRecord(record));
     },
     [](ProcessInfo& process, int record) { return process.ToUserFileText(StashRecord(record)); }},
};

const Kind* FindKind(const std::string& name) {
  for (const Kind& kind : kKinds) {
    if (kind.name == name) return &kind;
  }
  return nullptr;
}

// The saving process: saves until it is killed, each save through a files port that reports its
// progress.
[[noreturn]] void SaveForever(const Kind& kind, const fs::path& folder, int first,
                              int stop_in_save) {
  const std::unique_ptr<ProcessInfo> process = RealProcess();
  ProgressWriter progress(folder / kProgressFile);
  const std::unique_ptr<FileSystem> files = ReportingFiles(progress, stop_in_save);
  const std::string path = (folder / kind.file).string();
  for (;;) {
    progress.Set(Stage::kSaving);
    if (!kind.save(*files, *process, path, RecordOfSave(first, progress.SavesDone() + 1))) {
      progress.Set(Stage::kFailed);
      std::exit(3);
    }
    progress.SaveDone();
  }
}

struct Counts {
  int random_kills = 0;
  int by_stage[static_cast<int>(Stage::kFailed) + 1] = {};  // random kills, by where they landed
  int half_written_kills = 0;
  int as_expected = 0;
  int damaged = 0;
  int left_over = 0;
  int stray = 0;
  int cleared_by_start = 0;
  int cleared_by_save = 0;
  int not_cleared = 0;

  int LandedAt(Stage stage) const { return by_stage[static_cast<int>(stage)]; }
  int InsideSaves() const { return LandedAt(Stage::kSaving) + LandedAt(Stage::kWriting); }
};

// Waits, giving up after a minute, until the progress file says what `wanted` looks for.
std::optional<Progress> WaitForProgress(const fs::path& file,
                                        const std::function<bool(const Progress&)>& wanted) {
  for (int waited = 0; waited < 60000; ++waited) {
    const std::optional<Progress> progress = ReadProgress(file);
    if (progress && (wanted(*progress) || progress->stage == Stage::kFailed)) return progress;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return std::nullopt;
}

// What the folder holds besides the file: its temporary file (true) and anything else (counted).
bool LookAtFolder(const fs::path& folder, const Kind& kind, Counts& counts) {
  const std::string temporary = fs::path(TemporaryPathFor(kind.file)).filename().string();
  bool left_over = false;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name == temporary) {
      left_over = true;
    } else if (name != kind.file && name != kProgressFile) {
      std::printf("  stray file %s\n", name.c_str());
      ++counts.stray;
    }
  }
  return left_over;
}

// The leftover must go by the next start (where the program clears it) or by the next save,
// leaving the file whole.
void ClearLeftover(const Kind& kind, FileSystem& files, ProcessInfo& process,
                   const std::string& path, bool by_start, Counts& counts) {
  const std::optional<std::string> before = files.Read(path, Sharing::None);
  if (by_start) {
    RemoveUnfinishedReplacement(files, path);
  } else {
    kind.save(files, process, path, 0);
  }
  const std::optional<std::string> after = files.Read(path, Sharing::None);
  const bool whole = by_start ? after == before : after == kind.stored(process, 0);
  if (files.Exists(TemporaryPathFor(path)) || !whole) {
    ++counts.not_cleared;
  } else {
    ++(by_start ? counts.cleared_by_start : counts.cleared_by_save);
  }
}

// The file must hold the record of the last finished save; inside a save, unless the kill came
// with the new bytes half written, the record being saved may already stand there instead. The
// record that stands, or nothing when the file is neither.
std::optional<int> CheckFile(const std::optional<std::string>& bytes, const std::string stored[2],
                             int first, const Progress& progress, int kill, Counts& counts) {
  const int last = RecordOfSave(first, progress.saves_done);
  const int next = RecordOfSave(first, progress.saves_done + 1);
  const bool inside_save = progress.stage == Stage::kSaving || progress.stage == Stage::kWriting;
  if (bytes == stored[last] || (inside_save && bytes == stored[next])) {
    ++counts.as_expected;
    return bytes == stored[last] ? last : next;
  }
  ++counts.damaged;
  std::string found = "missing";
  if (bytes == stored[next]) {
    found = "the record being saved";
  } else if (bytes) {
    found = "damaged, " + std::to_string(bytes->size()) + " bytes";
  }
  std::printf("  kill %d (%s, %d saves done): the file is %s\n", kill,
              StageName(progress.stage).data(), progress.saves_done, found.c_str());
  return std::nullopt;
}

bool Run(const Kind& kind, const std::string& self, int kills, int max_delay_ms,
         std::mt19937& random) {
  const std::unique_ptr<FileSystem> files = RealFiles();
  const std::unique_ptr<ProcessInfo> process = RealProcess();
  const fs::path folder = fs::temp_directory_path() / ("qelvano-killed-" + kind.name + "-" +
                                                       std::to_string(std::random_device()()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  const std::string path = (folder / kind.file).string();
  const fs::path progress_file = folder / kProgressFile;
  const std::string stored[2] = {kind.stored(*process, 0), kind.stored(*process, 1)};
  if (!kind.save(*files, *process, path, 0)) {
    std::printf("%s: the first save failed\n", kind.name.c_str());
    return false;
  }
  int standing = 0;
  Counts counts;
  std::uniform_int_distribution<int> delay_us(0, max_delay_ms * 1000);
  std::uniform_int_distribution<int> stop_in_save(1, 4);
  for (int kill = 1; kill <= kills; ++kill) {
    const bool half_written = kill % 3 == 0;
    const int stop_in = half_written ? stop_in_save(random) : 0;
    std::unique_ptr<SaverProcess> saver;
    if (StartProgress(progress_file)) {
      saver = StartSaver(self, {"--save", kind.name, folder.string(), std::to_string(standing),
                                std::to_string(stop_in)});
    }
    if (!saver || !WaitForProgress(progress_file, [](const Progress& progress) {
          return progress.stage != Stage::kStarting;
        })) {
      std::printf("%s: the saving process did not start\n", kind.name.c_str());
      return false;
    }
    if (half_written) {
      // Nothing to wait for but the process's own word, however slow the machine.
      const bool reached = WaitForProgress(progress_file, [](const Progress& progress) {
                             return progress.stage == Stage::kHalfWritten;
                           }).has_value();
      if (!reached) {
        std::printf("%s: the saving process never stopped with half a file written\n",
                    kind.name.c_str());
        return false;
      }
    } else {
      std::this_thread::sleep_for(std::chrono::microseconds(delay_us(random)));
    }
    saver->Kill();

    const std::optional<Progress> progress = ReadProgress(progress_file);
    if (!progress || progress->stage == Stage::kFailed) {
      std::printf("%s: kill %d: the saving process %s\n", kind.name.c_str(), kill,
                  progress ? "could not save" : "left no progress");
      return false;
    }
    if (progress->stage == Stage::kHalfWritten) {
      ++counts.half_written_kills;
    } else {
      ++counts.random_kills;
      ++counts.by_stage[static_cast<int>(progress->stage)];
    }
    const std::optional<int> found =
        CheckFile(files->Read(path, Sharing::None), stored, standing, *progress, kill, counts);
    standing = found.value_or(0);
    if (LookAtFolder(folder, kind, counts)) {
      ++counts.left_over;
      const bool by_start = kind.start_clears && kill % 2 == 1;
      ClearLeftover(kind, *files, *process, path, by_start, counts);
      if (!by_start) standing = 0;
    }
    // A damaged file is made whole again, so that the next kills are checked on their own.
    if (!found) kind.save(*files, *process, path, 0);
  }
  fs::remove_all(folder);
  // Kills at random instants that all land between saves, or before the first, show nothing;
  // the saving process spends nearly all its time inside saves, so a quarter is far from luck.
  const bool enough_inside = counts.InsideSaves() * 4 >= counts.random_kills;
  std::printf(
      "%s: %d kills at random instants, %d of them inside a save (%d with a file open for "
      "writing), %d between saves; %d with the new file half written. The file was the expected "
      "record %d times, damaged, missing or another record %d. A cut-off save left its temporary "
      "file %d times, cleared by the next start %d and by the next save %d, not cleared %d; other "
      "files %d\n",
      kind.name.c_str(), counts.random_kills, counts.InsideSaves(),
      counts.LandedAt(Stage::kWriting), counts.LandedAt(Stage::kBetweenSaves),
      counts.half_written_kills, counts.as_expected, counts.damaged, counts.left_over,
      counts.cleared_by_start, counts.cleared_by_save, counts.not_cleared, counts.stray);
  if (!enough_inside) {
    std::printf("%s: too few kills landed inside a save to show anything\n", kind.name.c_str());
  }
  return enough_inside && counts.damaged == 0 && counts.stray == 0 && counts.not_cleared == 0;
}

}  // namespace
}  // namespace qelvano::killed_save

int main(int argc, char** argv) {
  using namespace qelvano::killed_save;
  if (argc == 6 && std::string(argv[1]) == "--save") {
    if (const Kind* kind = FindKind(argv[2])) {
      SaveForever(*kind, argv[3], std::atoi(argv[4]) % 2, std::atoi(argv[5]));
    }
    return 2;
  }
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: %s KILLS [MAX_DELAY_MS] | --save KIND FOLDER FIRST STOP_IN\n",
                 argv[0]);
    return 2;
  }
  const int kills = std::atoi(argv[1]);
  const int max_delay_ms = argc == 3 ? std::atoi(argv[2]) : 30;
  const std::uint32_t seed = std::random_device()();
  std::printf("random seed %u, delays up to %d ms after the saving process is running\n", seed,
              max_delay_ms);
  std::mt19937 random(seed);
  const std::string self = RealProcess()->ExecutablePath();
  bool ok = true;
  for (const Kind& kind : kKinds)
    ok = Run(kind, self, kills, max_delay_ms, random) && ok;
  std::fflush(stdout);
  return ok ? 0 : 1;
}
