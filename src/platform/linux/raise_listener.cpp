/*
 * Runs a thread that accepts connections on a listening socket and calls on_raise_ for each peer
 * of this user that sends exactly kRaiseMessage. The constructor makes an eventfd for stopping and
 * starts the thread only when both descriptors are valid. Work handles one connection at a time
 * through Serve. The destructor signals the eventfd, joins the thread, and only then closes both
 * descriptors, so the thread never polls a closed one.
 */
#include "platform/linux/raise_listener.hpp"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <string>
#include <utility>

#include "platform/linux/local_socket.hpp"

namespace qelvano {
namespace {

// A client that connects and then says nothing is dropped after this long.
constexpr std::chrono::milliseconds kMessageTimeout{1000};
constexpr std::size_t kLongestMessage = 64;

}  // namespace

RaiseListener::RaiseListener(int listen_fd, std::function<void()> on_raise)
    : listen_fd_(listen_fd),
      stop_fd_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)),
      on_raise_(std::move(on_raise)) {
  // When either descriptor is invalid no thread starts and Running() is false; the destructor
  // still closes whatever is valid.
  if (listen_fd_ >= 0 && stop_fd_ >= 0) worker_ = std::thread([this] { Work(); });
}

RaiseListener::~RaiseListener() {
  if (worker_.joinable()) {
    const std::uint64_t one = 1;
    // The eventfd is never read, so it stays readable and also ends a Serve that is waiting.
    [[maybe_unused]] const ssize_t written = ::write(stop_fd_, &one, sizeof one);
    worker_.join();
  }
  if (stop_fd_ >= 0) ::close(stop_fd_);
  if (listen_fd_ >= 0) ::close(listen_fd_);
}

void RaiseListener::Work() {
  while (true) {
    pollfd waits[2] = {{listen_fd_, POLLIN, 0}, {stop_fd_, POLLIN, 0}};
    if (::poll(waits, 2, -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    // The stop signal is checked before the listening socket, so a pending connection cannot delay
    // shutdown.
    if (waits[1].revents != 0) return;
    if ((waits[0].revents & POLLIN) == 0) continue;
    // Non-blocking, so a recv with nothing to read returns EAGAIN and Serve waits in poll instead.
    const int connection = ::accept4(listen_fd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (connection < 0) continue;
    Serve(connection);
    ::close(connection);
  }
}

void RaiseListener::Serve(int connection) {
  if (!PeerIsThisUser(connection)) return;
  std::string message;
  const auto deadline = std::chrono::steady_clock::now() + kMessageTimeout;
  // Once more than 64 bytes have arrived the loop ends; such a message can never equal
  // kRaiseMessage.
  while (message.size() <= kLongestMessage) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    // The deadline covers the whole message, not each read, so a slow trickle is dropped too.
    if (left.count() <= 0) return;
    pollfd waits[2] = {{connection, POLLIN, 0}, {stop_fd_, POLLIN, 0}};
    const int ready = ::poll(waits, 2, static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0 || waits[1].revents != 0) return;
    char buffer[kLongestMessage];
    const ssize_t got = ::recv(connection, buffer, sizeof buffer, 0);
    if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (got <= 0) break;  // the sender has closed: the message is complete
    message.append(buffer, static_cast<std::size_t>(got));
  }
  // Only an exact match counts: "raise" without its newline is ignored.
  if (message == kRaiseMessage && on_raise_) on_raise_();
}

}  // namespace qelvano
