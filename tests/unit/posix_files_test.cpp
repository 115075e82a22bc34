/*
 * Checks how PosixFileSystem's create, read and replace calls behave under locks on the same file.
 * Each lock is taken either by one of its own open writers or by a plain flock on a separate
 * descriptor. Each test works in a fresh TempFolder, so paths never collide between tests.
 */
#include "platform/posix/posix_files.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "unit/temp_folder.hpp"

namespace qelvano {
namespace {

using test_support::ReadBytes;
using test_support::TempFolder;
using test_support::WriteBytes;

TEST(PosixFileSystem, WriterLocksOutReadersAndOtherWriters) {
  TempFolder folder;
  PosixFileSystem files;
  const std::string path = folder.Path("a");
  WriteBytes(path, "old");

  std::unique_ptr<FileWriter> writer = files.Create(path, Sharing::ReadOnly);
  ASSERT_TRUE(writer);
  EXPECT_EQ(files.Read(path, Sharing::None), std::nullopt);
  EXPECT_EQ(files.Read(path, Sharing::ReadOnly), std::nullopt);
  // While the writer is open, a second writer is refused too, and readers get no value at all
  // rather than the old bytes.
  EXPECT_EQ(files.Create(path, Sharing::None), nullptr);
  ASSERT_TRUE(writer->Write("new"));
  ASSERT_TRUE(writer->Finish());
  EXPECT_EQ(files.Read(path, Sharing::None), "new");
}

TEST(PosixFileSystem, LockedFileIsNeitherEmptiedNorReplaced) {
  TempFolder folder;
  PosixFileSystem files;
  const std::string path = folder.Path("a");
  const std::string other = folder.Path("b");
  WriteBytes(path, "kept");
  WriteBytes(other, "other");

  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_EQ(::flock(fd, LOCK_SH | LOCK_NB), 0);
  // A shared flock on another descriptor blocks both creating and replacing, yet the later
  // ReadBytes shows that the refused Create did not empty the file.
  EXPECT_EQ(files.Create(path, Sharing::None), nullptr);
  EXPECT_FALSE(files.Replace(other, path));
  EXPECT_EQ(files.Read(path, Sharing::ReadOnly), "kept");  // readers share with readers
  ::close(fd);

  EXPECT_EQ(ReadBytes(path), "kept");
  // Once the lock is dropped, Replace moves the other file onto the path, so the source name no
  // longer exists.
  EXPECT_TRUE(files.Replace(other, path));
  EXPECT_EQ(ReadBytes(path), "other");
  EXPECT_FALSE(files.Exists(other));
}

TEST(PosixFileSystem, CreatesFoldersAndTellsWhichCanBeWritten) {
  TempFolder folder;
  PosixFileSystem files;
  EXPECT_TRUE(files.CreateDirectories(folder.Path("x/y/z")));
  EXPECT_TRUE(files.IsWritableDirectory(folder.Path("x/y/z")));
  EXPECT_TRUE(files.CreateDirectories(folder.Path("x/y")));  // already there

  WriteBytes(folder.Path("plain"), "");
  // A regular file in the middle of the path makes folder creation fail.
  EXPECT_FALSE(files.CreateDirectories(folder.Path("plain/z")));
  EXPECT_FALSE(files.IsWritableDirectory(folder.Path("plain")));
  EXPECT_FALSE(files.IsWritableDirectory(folder.Path("missing")));
}

}  // namespace
}  // namespace qelvano
