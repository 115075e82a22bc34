// Kills a process that saves Setting.dat, and then a stash file, over and over, each time at a
// random instant, with no chance to tidy up. After every kill the file must be one of the two
// records the process saves in turn, whole and byte for byte; a save that was cut off may leave
// its one temporary file, which the program's next start (Setting.dat) or the next save clears.
//
//   kill_during_save KILLS [MAX_DELAY_MS]   the check: prints the counts, exits with 1 on a fault
//   kill_during_save --save KIND FOLDER     the saving process; KIND is settings or stash
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <thread>

#include "core/replace_file.hpp"
#include "draw/stash.hpp"
#include "killed_save/saver_process.hpp"
#include "settings/settings_cipher.hpp"
#include "settings/settings_file.hpp"
#include "settings/settings_store.hpp"

namespace qelvano::killed_save {
namespace {

namespace fs = std::filesystem;

constexpr const char* kRunningMark = "running";

AppSettings SettingsRecord(int record) {
  AppSettings settings;
  DefaultSettings(settings);
  if (record == 1) {
    // Much longer than the defaults, so a file cut anywhere in either would show.
    settings.MaxValue = 5000;
    settings.CandidatePool.clear();
    settings.ExclusionList.clear();
    for (std::int32_t n = 1; n <= settings.MaxValue; ++n)
      (n % 7 == 0 ? settings.ExclusionList : settings.CandidatePool).push_back(IntToText(n));
    settings.TextColour = 0xFF;
    settings.VoiceOn = true;
  }
  return settings;
}

std::string StashRecord(int record) {
  if (record == 0) return "7\r\n12\r\n3\r\n";
  std::string stash;
  for (int n = 1; n <= 30000; ++n)
    stash += IntToText(n % 97 + 1) + "\r\n";
  return stash;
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

[[noreturn]] void SaveForever(const Kind& kind, const fs::path& folder) {
  const std::unique_ptr<FileSystem> files = RealFiles();
  const std::unique_ptr<ProcessInfo> process = RealProcess();
  const std::string path = (folder / kind.file).string();
  std::ofstream(folder / kRunningMark) << "saving";
  for (int record = 1;; record ^= 1)
    kind.save(*files, *process, path, record);
}

struct Counts {
  int kills = 0;
  int whole[2] = {0, 0};
  int damaged = 0;
  int left_over = 0;
  int stray = 0;
  int cleared_by_start = 0;
  int cleared_by_save = 0;
  int not_cleared = 0;
};

bool WaitUntilRunning(const fs::path& mark) {
  for (int waited = 0; waited < 60000; ++waited) {
    if (fs::exists(mark)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return false;
}

// What the folder holds besides the file: its temporary file (true) and anything else (counted).
bool LookAtFolder(const fs::path& folder, const Kind& kind, Counts& counts) {
  const std::string temporary = fs::path(TemporaryPathFor(kind.file)).filename().string();
  bool left_over = false;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name == temporary) {
      left_over = true;
    } else if (name != kind.file && name != kRunningMark) {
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

bool Run(const Kind& kind, const std::string& self, int kills, int max_delay_ms,
         std::mt19937& random) {
  const std::unique_ptr<FileSystem> files = RealFiles();
  const std::unique_ptr<ProcessInfo> process = RealProcess();
  const fs::path folder = fs::temp_directory_path() / ("qelvano-killed-" + kind.name + "-" +
                                                       std::to_string(std::random_device()()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  const std::string path = (folder / kind.file).string();
  const std::string stored[2] = {kind.stored(*process, 0), kind.stored(*process, 1)};
  if (!kind.save(*files, *process, path, 0)) {
    std::printf("%s: the first save failed\n", kind.name.c_str());
    return false;
  }
  Counts counts;
  std::uniform_int_distribution<int> delay_us(0, max_delay_ms * 1000);
  for (int kill = 1; kill <= kills; ++kill) {
    fs::remove(folder / kRunningMark);
    std::unique_ptr<SaverProcess> saver = StartSaver(self, {"--save", kind.name, folder.string()});
    if (!saver || !WaitUntilRunning(folder / kRunningMark)) {
      std::printf("%s: the saving process did not start\n", kind.name.c_str());
      return false;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(delay_us(random)));
    saver->Kill();
    ++counts.kills;

    const std::optional<std::string> bytes = files->Read(path, Sharing::None);
    if (bytes == stored[0] || bytes == stored[1]) {
      ++counts.whole[bytes == stored[0] ? 0 : 1];
    } else {
      ++counts.damaged;
      std::printf(
          "  kill %d: the file is %s\n", kill,
          bytes ? ("damaged, " + std::to_string(bytes->size()) + " bytes").c_str() : "missing");
    }
    if (LookAtFolder(folder, kind, counts)) {
      ++counts.left_over;
      ClearLeftover(kind, *files, *process, path, kind.start_clears && kill % 2 == 1, counts);
    }
  }
  fs::remove_all(folder);
  std::printf(
      "%s: %d kills, %d left a whole record (first %d, second %d), %d a damaged or missing "
      "file; a cut-off save left its temporary file %d times, cleared by the next start %d and by "
      "the next save %d, not cleared %d; other files %d\n",
      kind.name.c_str(), counts.kills, counts.whole[0] + counts.whole[1], counts.whole[0],
      counts.whole[1], counts.damaged, counts.left_over, counts.cleared_by_start,
      counts.cleared_by_save, counts.not_cleared, counts.stray);
  return counts.damaged == 0 && counts.stray == 0 && counts.not_cleared == 0;
}

}  // namespace
}  // namespace qelvano::killed_save

int main(int argc, char** argv) {
  using namespace qelvano::killed_save;
  if (argc == 4 && std::string(argv[1]) == "--save") {
    if (const Kind* kind = FindKind(argv[2])) SaveForever(*kind, argv[3]);
    return 2;
  }
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: %s KILLS [MAX_DELAY_MS] | --save KIND FOLDER\n", argv[0]);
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
