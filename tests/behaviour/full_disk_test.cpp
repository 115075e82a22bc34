// Saving on a full disk: Setting.dat from the settings window and at close, and the stash file
// from the menu. The old files stay byte for byte, no temporary file is left behind, and the user
// sees what a failed save shows: a warning for a save the user asked for (保存设置, the stash
// file), nothing for the program's own save at close.
//
// The disk is really full when the test's temporary folder lies on a small filesystem, as
// full_disk_on_tmpfs.sh arranges (a tmpfs of 1 MiB in a mount namespace of its own): a filler file
// takes every free block. On a large filesystem, which the test must not fill, the real files port
// is wrapped instead so that every write fails with ENOSPC, as it does on a full disk.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "platform/replace_file.hpp"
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
using test_support::WriteBytes;

class NoSpaceWriter final : public FileWriter {
 public:
  bool Write(std::string_view bytes) override {
    if (bytes.empty()) return true;
    errno = ENOSPC;
    return false;
  }
  bool Finish() override { return true; }
};

// The real port, except that once `full` every write fails for want of space. It counts the files
// the program began to write, so a test can tell a failed save from one never tried.
class FullDiskFiles final : public test_support::ForwardingFileSystem {
 public:
  bool full = false;
  int creates = 0;

  std::unique_ptr<FileWriter> Create(const std::string& path, Sharing sharing) override {
    ++creates;
    std::unique_ptr<FileWriter> writer = real_.Create(path, sharing);
    if (writer && full) return std::make_unique<NoSpaceWriter>();
    return writer;
  }
};

constexpr unsigned long long kSmallFilesystem = 16ull << 20;

class FullDisk : public ::testing::Test {
 protected:
  FullDiskFiles port_;
  ProgramUnderTest program_{&port_};

  // Takes every free block of a small filesystem with a filler file; on a large one, makes the
  // port's writes fail instead.
  void FillTheDisk() {
    struct statvfs disk {};
    ASSERT_EQ(::statvfs(program_.folder.Path().c_str(), &disk), 0);
    if (static_cast<unsigned long long>(disk.f_blocks) * disk.f_frsize > kSmallFilesystem) {
      ASSERT_EQ(std::getenv("QELVANO_FULL_DISK_ON_TMPFS"), nullptr) << "the tmpfs is not in use";
      port_.full = true;
      return;
    }
    const int filler =
        ::open(program_.folder.Path("filler").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(filler, 0);
    const std::string block(4096, 'f');
    ssize_t written;
    while ((written = ::write(filler, block.data(), block.size())) > 0) {
    }
    EXPECT_EQ(errno, ENOSPC);
    ::close(filler);
    ASSERT_EQ(::statvfs(program_.folder.Path().c_str(), &disk), 0);
    ASSERT_EQ(disk.f_bavail, 0u) << "the disk is not full";
  }

  void ExpectNoTemporaryFileBeside(const std::string& path) {
    EXPECT_FALSE(program_.files.Exists(TemporaryPathFor(path)));
  }
};

TEST_F(FullDisk, SettingsSavesKeepTheOldFileAndOnlyTheUsersSaveWarns) {
  Start(program_);
  const std::string path = program_.SettingsFile();
  const std::optional<std::string> before = ReadBytes(path);
  ASSERT_TRUE(before);
  FillTheDisk();

  // The user's 保存 says the file was not written and keeps the window with its values.
  Open(program_);
  SetRange(program_, "1", "80");
  program_.Click(kSettingsWindow, kSaveButton);
  EXPECT_TRUE(program_.IsOpen(kSettingsWindow));
  EXPECT_EQ(program_.Text(kSettingsWindow, kMaxBox), "80");
  EXPECT_EQ(MessageTexts(program_),
            std::vector<std::string>{"设置没有保存，无法写入文件：\r\n" + path});
  EXPECT_EQ(program_.Settings().MaxValue, 60);
  EXPECT_EQ(ReadBytes(path), before);
  ExpectNoTemporaryFileBeside(path);
  program_.Click(kSettingsWindow, kCancelButton);

  // Closing with a number excluded is the program's own save: it is tried, fails again, shows
  // nothing and ends as usual.
  program_.Click(kMainWindow, kDrawButton);
  program_.Click(kMainWindow, kExcludeBoxes[0]);
  const int creates_before_closing = port_.creates;
  program_.RequestClose(kMainWindow);
  EXPECT_EQ(program_.ExitCode(), 0);
  EXPECT_EQ(port_.creates, creates_before_closing + 1);
  EXPECT_EQ(program_.MessageBoxes().size(), 1u);
  EXPECT_EQ(ReadBytes(path), before);
  ExpectNoTemporaryFileBeside(path);
}

TEST_F(FullDisk, StashSaveKeepsTheOldFileAndWarns) {
  program_.Start();
  program_.RunFor(5ms);
  const std::string path = program_.folder.Path("numbers.txt");
  WriteBytes(path, "3\r\n4\r\n");
  FillTheDisk();

  program_.State().stash = "7\r\n12\r\n";
  program_.AnswerNextSaveDialog(path);
  program_.Menu(kMenuSaveStash);
  ASSERT_EQ(program_.MessageBoxes().size(), 1u);
  EXPECT_EQ(program_.MessageBoxes()[0].box.icon, MessageIcon::Warning);
  EXPECT_NE(program_.MessageBoxes()[0].box.text.find(path), std::string::npos);
  EXPECT_EQ(ReadBytes(path), "3\r\n4\r\n");
  ExpectNoTemporaryFileBeside(path);
  EXPECT_EQ(program_.State().stash, "7\r\n12\r\n");
}

}  // namespace
}  // namespace qelvano
