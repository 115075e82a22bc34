// The running instance's side of the socket: a thread that waits for a later start's "raise"
// message and ignores everything else.
#pragma once

#include <functional>
#include <string_view>
#include <thread>

namespace qelvano {

inline constexpr std::string_view kRaiseMessage = "raise\n";

class RaiseListener {
 public:
  // Takes over the listening socket. `on_raise` runs on the listener's thread.
  RaiseListener(int listen_fd, std::function<void()> on_raise);
  RaiseListener(const RaiseListener&) = delete;
  RaiseListener& operator=(const RaiseListener&) = delete;
  // Stops the thread and closes the socket.
  ~RaiseListener();

  bool Running() const { return worker_.joinable(); }

 private:
  void Work();
  void Serve(int connection);

  int listen_fd_;
  int stop_fd_;  // an eventfd that ends the thread's wait
  std::function<void()> on_raise_;
  std::thread worker_;
};

}  // namespace qelvano
