/*
 * Makes Unix stream sockets addressed by a filesystem path. ListenLocal and SendLocal both build
 * the address through Address, so a path that FitsSocketAddress rejects fails before any socket
 * exists. PeerIsThisUser compares the connected peer's kernel-reported uid with this process's
 * effective uid; SendLocal uses it before sending, and a listener can use it on each accepted
 * connection.
 */
#include "platform/linux/local_socket.hpp"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace qelvano {
namespace {

// The address is zeroed first and the path must be shorter than sun_path, so the copied bytes are
// always followed by a zero. For example, with a 108-byte sun_path, paths of up to 107 bytes fit.
bool Address(const std::string& path, sockaddr_un& address) {
  if (!FitsSocketAddress(path)) return false;
  std::memset(&address, 0, sizeof address);
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, path.data(), path.size());
  return true;
}

sockaddr* AsSocketAddress(sockaddr_un& address) {
  return reinterpret_cast<sockaddr*>(&address);
}

}  // namespace

bool FitsSocketAddress(const std::string& path) {
  return !path.empty() && path.size() < sizeof(sockaddr_un::sun_path) &&
         path.find('\0') == std::string::npos;
}

int ListenLocal(const std::string& path) {
  sockaddr_un address;
  if (!Address(path, address)) return -1;
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  ::unlink(path.c_str());
  // chmod must follow bind, because bind is what creates the socket file; any failing step closes
  // the socket and yields -1.
  if (::bind(fd, AsSocketAddress(address), sizeof address) != 0 ||
      ::chmod(path.c_str(), 0600) != 0 || ::listen(fd, 16) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

bool SendLocal(const std::string& path, std::string_view message) {
  sockaddr_un address;
  if (!Address(path, address)) return false;
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  bool sent = false;
  int result;
  // A connect interrupted by a signal is tried again rather than reported as nobody listening.
  do {
    result = ::connect(fd, AsSocketAddress(address), sizeof address);
  } while (result != 0 && errno == EINTR);
  // Only the same user's instance gets the message.
  if (result == 0 && PeerIsThisUser(fd)) {
    sent = ::send(fd, message.data(), message.size(), MSG_NOSIGNAL) ==
           static_cast<ssize_t>(message.size());
  }
  ::close(fd);
  return sent;
}

bool PeerIsThisUser(int fd) {
  ucred peer{};
  socklen_t length = sizeof peer;
  // The length check makes sure the kernel filled a whole ucred before its uid is trusted for the
  // comparison.
  return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &length) == 0 && length == sizeof peer &&
         peer.uid == ::geteuid();
}

}  // namespace qelvano
