// A stand-in for the program in the tests of the Linux ports that need processes of their own.
//   ports_probe instance <folder> <name>   takes the single-instance lock: prints "held" and then
//                                          "raised" for every raise request until its standard
//                                          input closes; or, when another process holds it, asks
//                                          that one to raise its window, prints "second" and ends
//   ports_probe install | uninstall        installs or removes the hotkey shortcut for itself in
//                                          the user's folders, as the program's switches do
#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <mutex>
#include <string>

#include "desktop/shortcut.hpp"
#include "platform/linux/desktop_launcher.hpp"
#include "platform/linux/instance_guard.hpp"
#include "platform/posix/posix_files.hpp"

namespace {

int HoldInstance(const std::string& folder, const std::string& name) {
  // A raise may come in as soon as the lock is taken: it is told after "held".
  std::mutex output;
  std::unique_lock before_held(output);
  qelvano::LinuxInstanceGuard guard(
      [&output] {
        const std::lock_guard lock(output);
        std::fputs("raised\n", stdout);
        std::fflush(stdout);
      },
      folder);
  if (!guard.Acquire(name)) {
    guard.RaiseRunningInstance();
    std::puts("second");
    return 0;
  }
  std::puts(guard.Listening() ? "held" : "held without listening");
  std::fflush(stdout);
  before_held.unlock();
  char ignored;
  while (::read(0, &ignored, 1) > 0) {
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "instance" && argc == 4) return HoldInstance(argv[2], argv[3]);
  if (mode == "install" || mode == "uninstall") {
    qelvano::LinuxLauncher launcher;
    qelvano::PosixProcessInfo process;
    if (mode == "install") {
      qelvano::InstallShortcut(nullptr, launcher, process);
    } else {
      qelvano::RemoveShortcut(nullptr, launcher, process);
    }
    return 0;
  }
  std::cerr << "usage: ports_probe instance <folder> <name> | install | uninstall\n";
  return 2;
}
