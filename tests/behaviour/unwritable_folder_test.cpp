// Saving the settings when their folder cannot be written (a folder the school locked, a
// write-protected stick): 保存设置 says so in one 提示 that names the file, 设置 stays open with
// what the user typed, the old file stays and nothing is left beside it. Once the folder can be
// written again, the same window saves.
//
// The folder is locked for real: made immutable, which holds for root too, or without write
// permission for other users. Where neither holds (root on a filesystem without the immutable
// flag), the files port refuses to create anything in the folder instead, as the system would.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "settings_window_driver.hpp"
#include "support/forwarding_files.hpp"
#include "support/program_under_test.hpp"
#include "ui/names.hpp"
#include "unit/temp_folder.hpp"

namespace qelvano {
namespace {

using namespace names;
using namespace settings_window_driver;
using test_support::ReadBytes;

// The real port, except that while `refused` nothing can be created in that folder.
class RefusingFiles final : public test_support::ForwardingFileSystem {
 public:
  std::string refused;

  std::unique_ptr<FileWriter> Create(const std::string& path, Sharing sharing) override {
    if (InRefusedFolder(path)) {
      errno = EACCES;
      return nullptr;
    }
    return real_.Create(path, sharing);
  }
  bool Replace(const std::string& from, const std::string& to) override {
    if (InRefusedFolder(from) || InRefusedFolder(to)) return false;
    return real_.Replace(from, to);
  }
  bool IsWritableDirectory(const std::string& path) override {
    return path != refused && real_.IsWritableDirectory(path);
  }

 private:
  bool InRefusedFolder(const std::string& path) const {
    return !refused.empty() && std::filesystem::path(path).parent_path() == refused;
  }
};

// Takes away the right to create files in a folder, and gives it back.
class FolderLock {
 public:
  ~FolderLock() { Unlock(); }

  // False when neither the immutable flag nor the permissions stop this user.
  bool Lock(const std::string& folder) {
    folder_ = folder;
    immutable_ = SetImmutable(true);
    if (!immutable_) ::chmod(folder_.c_str(), 0500);
    const std::string probe = folder_ + "/probe";
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return true;
    ::close(fd);
    ::unlink(probe.c_str());
    Unlock();
    return false;
  }
  void Unlock() {
    if (folder_.empty()) return;
    if (immutable_) SetImmutable(false);
    ::chmod(folder_.c_str(), 0700);
    folder_.clear();
  }

 private:
  bool SetImmutable(bool on) const {
    const int fd = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    int flags = 0;
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
      flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
      done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return done;
  }

  std::string folder_;
  bool immutable_ = false;
};

std::set<std::string> Entries(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.insert(entry.path().filename().string());
  return names;
}

struct SaveAction {
  const char* name;
  void (*save)(ProgramUnderTest& program);
  // Shown before the failure's own message, if anything.
  const char* question;
};

const SaveAction kSaveActions[] = {
    {"SaveButton", [](ProgramUnderTest& program) { program.Click(kSettingsWindow, kSaveButton); },
     nullptr},
    {"CloseAnsweredYes",
     [](ProgramUnderTest& program) {
       program.AnswerNextMessageBox(MessageAnswer::Yes);
       program.RequestClose(kSettingsWindow);
     },
     "是否保存设置！"},
};

class UnwritableFolder : public ::testing::TestWithParam<SaveAction> {
 protected:
  RefusingFiles port_;
  ProgramUnderTest program_{&port_};
  FolderLock lock_;  // after the program, so the folder is unlocked before it is removed

  void LockTheFolder() {
    if (!lock_.Lock(program_.folder.Path())) port_.refused = program_.folder.Path();
  }
  void UnlockTheFolder() {
    lock_.Unlock();
    port_.refused.clear();
  }
};

TEST_P(UnwritableFolder, SavingTheSettingsSaysSoAndKeepsTheWindowWithItsValues) {
  Start(program_);
  const std::string path = program_.SettingsFile();
  const std::optional<std::string> before = ReadBytes(path);
  ASSERT_TRUE(before);
  LockTheFolder();
  const std::set<std::string> entries = Entries(program_.folder.Path());

  Open(program_);
  SetRange(program_, "1", "80");
  Exclude(program_, "7");
  GetParam().save(program_);

  std::vector<std::string> expected;
  if (GetParam().question != nullptr) expected.push_back(GetParam().question);
  expected.push_back("设置没有保存，无法写入文件：\r\n" + path);
  EXPECT_EQ(MessageTexts(program_), expected);
  EXPECT_EQ(program_.MessageBoxes().back().box.caption, "提示");
  EXPECT_TRUE(program_.IsOpen(kSettingsWindow));
  EXPECT_EQ(program_.Text(kSettingsWindow, kMinBox), "1");
  EXPECT_EQ(program_.Text(kSettingsWindow, kMaxBox), "80");
  EXPECT_EQ(Shown(program_, kExcludedBox), (std::vector<std::string>{"25", "26", "7"}));
  // Nothing was taken over: the draw still uses the stored range and pool.
  EXPECT_EQ(program_.Settings().MaxValue, 60);
  EXPECT_EQ(program_.Settings().CandidatePool, Defaults().CandidatePool);
  EXPECT_EQ(ReadBytes(path), before);
  EXPECT_EQ(Entries(program_.folder.Path()), entries);

  // The folder can be written again: the same values save and the window closes.
  UnlockTheFolder();
  program_.Click(kSettingsWindow, kSaveButton);
  EXPECT_FALSE(program_.IsOpen(kSettingsWindow));
  EXPECT_EQ(program_.StoredSettings().MaxValue, 80);
  EXPECT_EQ(program_.StoredSettings().ExclusionList, (TextList{"25", "26", "7"}));
  EXPECT_EQ(program_.Settings().MaxValue, 80);
}

INSTANTIATE_TEST_SUITE_P(EveryWayToSave, UnwritableFolder, ::testing::ValuesIn(kSaveActions),
                         [](const auto& instance) { return std::string(instance.param.name); });

}  // namespace
}  // namespace qelvano
