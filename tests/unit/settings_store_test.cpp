#include "settings/settings_store.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/replace_file.hpp"
#include "settings/settings_cipher.hpp"
#include "settings/settings_file.hpp"
#include "support/forwarding_files.hpp"
#include "support/native_files.hpp"
#include "unit/temp_folder.hpp"

namespace qelvano {
namespace {

using test_support::HeldLock;
using test_support::NativeFileSystem;
using test_support::ReadBytes;
using test_support::TempFolder;
using test_support::WriteBytes;

AppSettings Defaults() {
  AppSettings settings;
  DefaultSettings(settings);
  return settings;
}

// A record unlike the defaults in every field.
AppSettings Customised() {
  AppSettings settings;
  settings.MaxValue = 40;
  settings.MinValue = 3;
  settings.CandidatePool = {"3", "4", "39", "40"};
  settings.ExclusionList = {"5", "38"};
  settings.TextColour = 0x000000FF;
  settings.VoiceOn = true;
  settings.VoiceChinese = false;
  return settings;
}

// The real files, except that writes stop after a number of bytes, or finishing or the final
// replacement fails: a full disk, a failing device, a crash before the rename.
class FailingFileSystem : public test_support::ForwardingFileSystem {
 public:
  std::optional<std::size_t> write_limit;
  bool fail_finish = false;
  bool fail_replace = false;

  std::unique_ptr<FileWriter> Create(const std::string& path, Sharing sharing) override {
    std::unique_ptr<FileWriter> real = real_.Create(path, sharing);
    if (!real) return nullptr;
    return std::make_unique<Writer>(std::move(real), *this);
  }
  bool Replace(const std::string& from, const std::string& to) override {
    return !fail_replace && real_.Replace(from, to);
  }

 private:
  class Writer : public FileWriter {
   public:
    Writer(std::unique_ptr<FileWriter> real, FailingFileSystem& owner)
        : real_(std::move(real)), owner_(owner) {}
    bool Write(std::string_view bytes) override {
      if (owner_.write_limit && written_ + bytes.size() > *owner_.write_limit) {
        real_->Write(bytes.substr(0, *owner_.write_limit - written_));
        written_ = *owner_.write_limit;
        return false;
      }
      written_ += bytes.size();
      return real_->Write(bytes);
    }
    bool Finish() override { return real_->Finish() && !owner_.fail_finish; }

   private:
    std::unique_ptr<FileWriter> real_;
    FailingFileSystem& owner_;
    std::size_t written_ = 0;
  };
};

class SettingsStoreTest : public ::testing::Test {
 protected:
  // Loads into a record that differs from both the defaults and anything saved.
  AppSettings Load() {
    AppSettings settings;
    settings.MaxValue = 999;
    settings.ExclusionList = {"stale"};
    LoadSettings(files_, path_, settings);
    return settings;
  }

  TempFolder folder_;
  std::string path_ = folder_.Path("Setting.dat");
  NativeFileSystem files_;
};

TEST_F(SettingsStoreTest, FirstSaveWritesTheDefaultFileEnciphered) {
  EXPECT_TRUE(IsFirstRun(files_, path_));
  EXPECT_EQ(Load(), Defaults());
  EXPECT_FALSE(std::filesystem::exists(path_));  // loading never writes

  ASSERT_TRUE(SaveSettings(files_, path_, Defaults()));
  EXPECT_FALSE(IsFirstRun(files_, path_));
  const std::optional<std::string> stored = ReadBytes(path_);
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->size(), EncodeSettings(Defaults()).size());
  EXPECT_EQ(stored->find("1.4\r\n"), std::string::npos);
  EXPECT_EQ(ApplySettingsCipher(*stored), EncodeSettings(Defaults()));
  EXPECT_FALSE(std::filesystem::exists(TemporaryPathFor(path_)));
}

TEST_F(SettingsStoreTest, SavedRecordLoadsExactly) {
  ASSERT_TRUE(SaveSettings(files_, path_, Customised()));
  EXPECT_EQ(Load(), Customised());
  ASSERT_TRUE(SaveSettings(files_, path_, Defaults()));  // over an existing file
  EXPECT_EQ(Load(), Defaults());
}

TEST_F(SettingsStoreTest, SaveCreatesAMissingSettingsFolder) {
  const std::string nested = folder_.Path("config/qelvano/Setting.dat");
  ASSERT_TRUE(SaveSettings(files_, nested, Customised()));
  AppSettings loaded;
  LoadSettings(files_, nested, loaded);
  EXPECT_EQ(loaded, Customised());
}

TEST_F(SettingsStoreTest, UnusableFilesLoadAsTheDefaults) {
  const std::string good = ApplySettingsCipher(EncodeSettings(Customised()));
  const struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"another key", ApplySettingsCipher(EncodeSettings(Customised()), "otherletter")},
      {"edited by hand as plain text", EncodeSettings(Customised())},
      {"truncated", good.substr(0, good.size() / 2)},
      {"pointers past the end",
       ApplySettingsCipher("1.4\r\n40\r\n3\r\n70\r\n80\r\n3\r\n0\r\n0\r\n1")},
      {"six lines", ApplySettingsCipher("1.4\r\n40\r\n3\r\n5\r\n5\r\n0")},
  };
  for (const Case& c : cases) {
    WriteBytes(path_, c.bytes);
    EXPECT_EQ(Load(), Defaults()) << c.what;
    EXPECT_FALSE(IsFirstRun(files_, path_)) << c.what;
  }
}

TEST_F(SettingsStoreTest, AFileThatCannotBeOpenedLoadsAsTheDefaults) {
  ASSERT_TRUE(SaveSettings(files_, path_, Customised()));
  {
    const HeldLock other_process(path_);
    EXPECT_EQ(Load(), Defaults());
  }
  EXPECT_EQ(Load(), Customised());  // once released, it reads again

  // A folder of that name exists but cannot be read as a file.
  const std::string folder_path = folder_.Path("folder/Setting.dat");
  std::filesystem::create_directories(folder_path);
  AppSettings settings = Customised();
  LoadSettings(files_, folder_path, settings);
  EXPECT_EQ(settings, Defaults());
  EXPECT_FALSE(IsFirstRun(files_, folder_path));
}

TEST_F(SettingsStoreTest, SaveThatCannotWriteChangesNothing) {
  // A locked file: the save must neither replace nor empty it.
  ASSERT_TRUE(SaveSettings(files_, path_, Customised()));
  const std::optional<std::string> before = ReadBytes(path_);
  {
    const HeldLock other_process(path_);
    EXPECT_FALSE(SaveSettings(files_, path_, Defaults()));
  }
  EXPECT_EQ(ReadBytes(path_), before);
  EXPECT_FALSE(std::filesystem::exists(TemporaryPathFor(path_)));

  // Another writer holds the temporary file: its work is neither taken nor removed.
  std::unique_ptr<FileWriter> other_writer = files_.Create(TemporaryPathFor(path_), Sharing::None);
  ASSERT_TRUE(other_writer);
  ASSERT_TRUE(other_writer->Write("theirs"));
  EXPECT_FALSE(SaveSettings(files_, path_, Defaults()));
  EXPECT_EQ(ReadBytes(path_), before);
  other_writer.reset();  // Windows lets no one read a file its writer shares with no one
  EXPECT_EQ(ReadBytes(TemporaryPathFor(path_)), "theirs");

  // A folder in which no file can be created: here one that sits under a plain file.
  WriteBytes(folder_.Path("plain"), "x");
  const std::string impossible = folder_.Path("plain/qelvano/Setting.dat");
  EXPECT_FALSE(SaveSettings(files_, impossible, Defaults()));
  EXPECT_TRUE(IsFirstRun(files_, impossible));

  // A folder of the file's name cannot be replaced.
  const std::string folder_path = folder_.Path("folder/Setting.dat");
  std::filesystem::create_directories(folder_path);
  EXPECT_FALSE(SaveSettings(files_, folder_path, Defaults()));
  EXPECT_TRUE(std::filesystem::is_directory(folder_path));
}

TEST_F(SettingsStoreTest, FailedSaveLeavesThePreviousFileReadableAndUnchanged) {
  ASSERT_TRUE(SaveSettings(files_, path_, Customised()));
  const std::optional<std::string> before = ReadBytes(path_);
  const std::size_t size = EncodeSettings(Defaults()).size();

  const struct Failure {
    std::optional<std::size_t> write_limit;
    bool finish = false;
    bool replace = false;
  } failures[] = {{0}, {1}, {size / 2}, {size - 1}, {{}, true}, {{}, false, true}};
  for (const Failure& failure : failures) {
    FailingFileSystem failing;
    failing.write_limit = failure.write_limit;
    failing.fail_finish = failure.finish;
    failing.fail_replace = failure.replace;
    EXPECT_FALSE(SaveSettings(failing, path_, Defaults()));
    EXPECT_EQ(ReadBytes(path_), before);
    EXPECT_EQ(Load(), Customised());
    EXPECT_FALSE(std::filesystem::exists(TemporaryPathFor(path_)));
  }

  // With no previous file, a failed save leaves none.
  const std::string fresh = folder_.Path("fresh.dat");
  FailingFileSystem failing;
  failing.write_limit = size / 2;
  EXPECT_FALSE(SaveSettings(failing, fresh, Defaults()));
  EXPECT_TRUE(IsFirstRun(files_, fresh));
}

TEST_F(SettingsStoreTest, StaleTemporaryFileIsOverwritten) {
  // Left behind by a save that was cut off, it must not leak into the next one.
  WriteBytes(TemporaryPathFor(path_), std::string(5000, 'z'));
  ASSERT_TRUE(SaveSettings(files_, path_, Customised()));
  EXPECT_EQ(Load(), Customised());
  EXPECT_FALSE(std::filesystem::exists(TemporaryPathFor(path_)));
}

TEST_F(SettingsStoreTest, LeftoverOfACutOffSaveIsRemovedUnlessAWriterHoldsIt) {
  ASSERT_TRUE(SaveSettings(files_, path_, Customised()));
  const std::optional<std::string> before = ReadBytes(path_);
  const std::string leftover = TemporaryPathFor(path_);

  WriteBytes(leftover, "half a sav");
  RemoveUnfinishedReplacement(files_, path_);
  EXPECT_FALSE(std::filesystem::exists(leftover));
  EXPECT_EQ(ReadBytes(path_), before);

  // A save in progress elsewhere keeps its file, contents and all.
  std::unique_ptr<FileWriter> other_writer = files_.Create(leftover, Sharing::None);
  ASSERT_TRUE(other_writer);
  ASSERT_TRUE(other_writer->Write("theirs"));
  RemoveUnfinishedReplacement(files_, path_);
  other_writer.reset();  // Windows lets no one read a file its writer shares with no one
  EXPECT_EQ(ReadBytes(leftover), "theirs");

  // With nothing left over, nothing is created.
  std::filesystem::remove(leftover);
  RemoveUnfinishedReplacement(files_, path_);
  EXPECT_FALSE(std::filesystem::exists(leftover));
  EXPECT_EQ(ReadBytes(path_), before);
}

}  // namespace
}  // namespace qelvano
