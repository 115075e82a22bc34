#include "platform/linux/instance_guard.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <utility>

#include "platform/linux/local_socket.hpp"
#include "platform/linux/raise_listener.hpp"
#include "platform/linux/runtime_folder.hpp"

namespace qelvano {
namespace {

// The name becomes part of two file names: anything but a plain file-name character goes.
std::string FileNameOf(const std::string& name) {
  std::string safe;
  for (const char c : name) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '-' || c == '_' || c == '.' || c == ':';
    safe += plain ? c : '_';
  }
  return safe.empty() || safe[0] == '.' ? "_" + safe : safe;
}

// The display the program shows its windows on: ":1" for DISPLAY ":1.0", or the Wayland socket's
// name when it runs on Wayland itself. A second start can only raise a window on its own display,
// and each of a user's sessions has one, as a logon session has its own instance on Windows.
std::string DisplayName() {
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  const char* x11 = std::getenv("DISPLAY");
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  const bool on_wayland = platform != nullptr && std::string_view(platform).starts_with("wayland");
  const bool has_x11 = x11 != nullptr && x11[0] != '\0';
  if (wayland != nullptr && wayland[0] != '\0' && (on_wayland || !has_x11)) return wayland;
  if (!has_x11) return {};
  std::string display = x11;
  const std::size_t colon = display.rfind(':');
  const std::size_t screen = display.find('.', colon == std::string::npos ? 0 : colon);
  if (colon != std::string::npos && screen != std::string::npos) display.erase(screen);
  return display;
}

}  // namespace

LinuxInstanceGuard::LinuxInstanceGuard(std::function<void()> raise_window, std::string folder)
    : raise_window_(std::move(raise_window)), folder_(std::move(folder)) {}

LinuxInstanceGuard::~LinuxInstanceGuard() {
  Release();
}

bool LinuxInstanceGuard::Acquire(const std::string& name) {
  Release();
  std::optional<std::string> folder = folder_;
  if (folder->empty()) folder = PrivateRuntimeFolder();
  if (!folder) return true;
  const std::string display = DisplayName();
  const std::string base =
      *folder + "/" + FileNameOf(display.empty() ? name : name + "-" + display);
  socket_path_ = base + ".socket";

  const int fd = ::open((base + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return true;
  int locked;
  do {
    locked = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (locked != 0 && errno == EINTR);
  if (locked != 0) {
    const bool held_elsewhere = errno == EWOULDBLOCK;
    ::close(fd);
    return !held_elsewhere;
  }
  lock_fd_ = fd;
  // Only the lock's holder touches the socket, so removing a crashed holder's one is safe.
  listener_ = std::make_unique<RaiseListener>(ListenLocal(socket_path_), raise_window_);
  return true;
}

void LinuxInstanceGuard::RaiseRunningInstance() {
  if (!socket_path_.empty()) SendLocal(socket_path_, kRaiseMessage);
}

void LinuxInstanceGuard::Release() {
  if (lock_fd_ < 0) return;
  const bool listening = listener_ && listener_->Running();
  listener_.reset();
  if (listening) ::unlink(socket_path_.c_str());
  // The lock file stays: removing it would let a third start lock a new file while a second
  // still holds the old one.
  ::close(std::exchange(lock_fd_, -1));
}

bool LinuxInstanceGuard::Listening() const {
  return lock_fd_ >= 0 && listener_ && listener_->Running();
}

}  // namespace qelvano
