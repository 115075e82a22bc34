/*
 * Implements the files port with POSIX calls and advisory flock locks. Each lock lives on a
 * Descriptor and goes away when that descriptor closes. Create returns a PosixFileWriter that
 * keeps the locked descriptor through every Write until Finish syncs and closes it. Replace locks
 * the destination before renaming onto it, then syncs the folder. PosixProcessInfo reads the
 * executable's path once, at construction.
 */
#include "platform/posix/posix_files.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <utility>

namespace qelvano {
namespace {

// Owns one file descriptor; closing it also drops its lock.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  // The moved-from object is left at -1, so its destructor closes nothing when the descriptor
  // passes to a PosixFileWriter.
  Descriptor(Descriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  Descriptor& operator=(Descriptor&&) = delete;
  ~Descriptor() { Close(); }

  int Get() const { return fd_; }
  bool Valid() const { return fd_ >= 0; }
  bool Close() {
    if (fd_ < 0) return true;
    // The descriptor is cleared before close, so a failed close is never repeated by the
    // destructor.
    return ::close(std::exchange(fd_, -1)) == 0;
  }

 private:
  int fd_;
};

int Open(const std::string& path, int flags, mode_t mode = 0) {
  int fd;
  do {
    fd = ::open(path.c_str(), flags | O_CLOEXEC, mode);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

bool IsRegularFile(int fd) {
  struct stat info {};
  return ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
}

bool Lock(int fd, int operation) {
  int result;
  do {
    // LOCK_NB makes a held lock fail at once instead of waiting.
    result = ::flock(fd, operation | LOCK_NB);
  } while (result != 0 && errno == EINTR);
  return result == 0;
}

std::string FolderOf(const std::string& path) {
  const std::size_t last = path.rfind('/');
  if (last == std::string::npos) return ".";
  // "/a" gives "/", "a/b" gives "a", and "name" gives ".".
  return last == 0 ? "/" : path.substr(0, last);
}

bool SyncFolder(const std::string& path) {
  // Syncing the folder makes the rename's new entry durable.
  const Descriptor folder(Open(FolderOf(path), O_RDONLY | O_DIRECTORY));
  return folder.Valid() && ::fsync(folder.Get()) == 0;
}

class PosixFileWriter final : public FileWriter {
 public:
  explicit PosixFileWriter(Descriptor file) : file_(std::move(file)) {}

  bool Write(std::string_view bytes) override {
    while (!bytes.empty()) {
      const ssize_t written = ::write(file_.Get(), bytes.data(), bytes.size());
      if (written < 0 && errno == EINTR) continue;
      // A zero-byte write counts as failure, so the loop cannot spin forever.
      if (written <= 0) return false;
      bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
  }

  bool Finish() override {
    const bool synced = file_.Valid() && ::fsync(file_.Get()) == 0;
    // The file is closed even when syncing failed; success needs both.
    return file_.Close() && synced;
  }

 private:
  Descriptor file_;
};

}  // namespace

bool PosixFileSystem::Exists(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0;
}

std::optional<std::string> PosixFileSystem::Read(const std::string& path, Sharing sharing) {
  // O_NONBLOCK keeps a FIFO of that name from blocking the open; only regular files are read.
  const Descriptor file(Open(path, O_RDONLY | O_NONBLOCK));
  if (!file.Valid() || !IsRegularFile(file.Get())) return std::nullopt;
  // A shared lock still admits other readers but fails while a writer holds its exclusive lock.
  if (!Lock(file.Get(), sharing == Sharing::None ? LOCK_EX : LOCK_SH)) return std::nullopt;
  std::string content;
  char buffer[16384];
  for (;;) {
    const ssize_t got = ::read(file.Get(), buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return std::nullopt;
    // End of file returns the content; an empty file gives an empty string, not nothing.
    if (got == 0) return content;
    content.append(buffer, static_cast<std::size_t>(got));
  }
}

// A writer never shares, whatever the sharing asks of readers: an exclusive lock keeps out both
// readers and writers. The lock comes before the file is emptied.
std::unique_ptr<FileWriter> PosixFileSystem::Create(const std::string& path, Sharing /*sharing*/) {
  // There is no O_TRUNC: truncation waits for the lock, so a file locked elsewhere keeps its
  // content.
  Descriptor file(Open(path, O_WRONLY | O_CREAT | O_NONBLOCK, 0666));
  if (!file.Valid() || !IsRegularFile(file.Get()) || !Lock(file.Get(), LOCK_EX) ||
      ::ftruncate(file.Get(), 0) != 0) {
    return nullptr;
  }
  return std::make_unique<PosixFileWriter>(std::move(file));
}

bool PosixFileSystem::Replace(const std::string& from, const std::string& to) {
  // Opening the old file for writing refuses a read-only one; its lock waits for no one.
  Descriptor old_file(Open(to, O_WRONLY | O_NONBLOCK));
  // A missing destination is fine; any other open failure, such as a read-only file, stops before
  // the rename.
  if (!old_file.Valid() && errno != ENOENT) return false;
  if (old_file.Valid() && !Lock(old_file.Get(), LOCK_EX)) return false;
  if (::rename(from.c_str(), to.c_str()) != 0) return false;
  // The lock is kept across the rename and dropped only afterwards.
  old_file.Close();
  return SyncFolder(to);
}

void PosixFileSystem::Remove(const std::string& path) {
  ::unlink(path.c_str());
}

bool PosixFileSystem::CreateDirectories(const std::string& path) {
  // Each missing folder from the top down; private, as configuration folders should be.
  for (std::size_t end = path.find('/', 1);; end = path.find('/', end + 1)) {
    const std::string folder = path.substr(0, end);
    // EEXIST is tolerated because the folder may exist; the final stat confirms that the path
    // really is a folder.
    if (!folder.empty() && ::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return false;
    if (end == std::string::npos) break;
  }
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool PosixFileSystem::IsWritableDirectory(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) &&
         ::access(path.c_str(), W_OK | X_OK) == 0;
}

PosixProcessInfo::PosixProcessInfo() {
  char buffer[4096];
  const ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof buffer);
  // A length that fills the buffer may be cut short, so it is rejected and the path stays empty.
  if (length > 0 && static_cast<std::size_t>(length) < sizeof buffer) {
    executable_path_.assign(buffer, static_cast<std::size_t>(length));
  }
}

std::optional<std::string> PosixProcessInfo::Environment(const std::string& name) {
  const char* value = std::getenv(name.c_str());
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

}  // namespace qelvano
