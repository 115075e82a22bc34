/*
 * The POSIX pieces: the real files and process ports, and a saver started with posix_spawn under
 * this process's environment. Kill sends SIGKILL, so the saver gets no chance to finish, then
 * reaps it with waitpid.
 */
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>

#include "killed_save/saver_process.hpp"
#include "platform/posix/posix_files.hpp"

extern char** environ;

namespace qelvano::killed_save {
namespace {

class PosixSaver final : public SaverProcess {
 public:
  explicit PosixSaver(pid_t pid) : pid_(pid) {}
  ~PosixSaver() override { Kill(); }

  void Kill() override {
    // pid_ is -1 after the first kill, so a second Kill or the destructor does nothing.
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    int status = 0;
    // waitpid is retried only while a signal interrupts it.
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    pid_ = -1;
  }

 private:
  pid_t pid_;
};

}  // namespace

std::unique_ptr<FileSystem> RealFiles() {
  return std::make_unique<PosixFileSystem>();
}
std::unique_ptr<ProcessInfo> RealProcess() {
  return std::make_unique<PosixProcessInfo>();
}

std::unique_ptr<SaverProcess> StartSaver(const std::string& program,
                                         const std::vector<std::string>& arguments) {
  // argv[0] is the program path itself; the strings outlive the spawn call.
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const std::string& argument : arguments)
    argv.push_back(const_cast<char*>(argument.c_str()));
  // posix_spawn needs argv to end with a null pointer.
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (::posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
    return nullptr;
  }
  return std::make_unique<PosixSaver>(pid);
}

}  // namespace qelvano::killed_save
