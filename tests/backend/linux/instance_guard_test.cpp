// The single-instance guard between real processes: a second start raises the first and ends
// with 0, only one of many simultaneous starts runs, a killed holder never blocks, and the socket
// answers only its own user's "raise".
#include "platform/linux/instance_guard.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "child_process.hpp"
#include "platform/linux/local_socket.hpp"
#include "platform/linux/runtime_folder.hpp"
#include "unit/temp_folder.hpp"

namespace qelvano {
namespace {

using std::chrono::seconds;
using test_support::ChildProcess;
using test_support::TempFolder;

constexpr const char* kName = "velquist15";

class InstanceGuardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ::chmod(folder_.Path().c_str(), 0700);
    ::setenv("DISPLAY", ":7.0", 1);
    ::unsetenv("WAYLAND_DISPLAY");
    ::unsetenv("QT_QPA_PLATFORM");
  }

  std::unique_ptr<ChildProcess> Start(const std::string& display = ":7") {
    return Start(std::map<std::string, std::string>{{"DISPLAY", display}});
  }
  std::unique_ptr<ChildProcess> Start(const std::map<std::string, std::string>& session) {
    return std::make_unique<ChildProcess>(
        std::vector<std::string>{PORTS_PROBE, "instance", folder_.Path(), kName}, session);
  }
  // Named after the lock and the display, without its screen number.
  std::string SocketPath() const { return folder_.Path(std::string(kName) + "-:7.socket"); }

  TempFolder folder_;
};

TEST_F(InstanceGuardTest, SecondStartRaisesTheFirstAndEndsWithZero) {
  const auto first = Start();
  ASSERT_EQ(first->ReadLine(seconds(10)), "held");

  const auto second = Start();
  EXPECT_EQ(second->ReadLine(seconds(10)), "second");
  EXPECT_EQ(second->Wait(seconds(10)), 0);
  EXPECT_EQ(first->ReadLine(seconds(10)), "raised");

  // Once the first has ended, a new start runs normally.
  first->CloseInput();
  EXPECT_EQ(first->Wait(seconds(10)), 0);
  const auto third = Start();
  EXPECT_EQ(third->ReadLine(seconds(10)), "held");
}

TEST_F(InstanceGuardTest, EachDisplayHasItsOwnInstance) {
  const auto first = Start(":7");
  ASSERT_EQ(first->ReadLine(seconds(10)), "held");
  const auto other_display = Start(":8");
  EXPECT_EQ(other_display->ReadLine(seconds(10)), "held");
  const auto other_screen = Start(":7.1");
  EXPECT_EQ(other_screen->ReadLine(seconds(10)), "second");
  EXPECT_EQ(first->ReadLine(seconds(10)), "raised");
}

// In a Wayland session with Xwayland the program runs on the X display, so that keys it; only a
// program on Wayland itself is keyed by the Wayland socket.
TEST_F(InstanceGuardTest, UnderXwaylandTheXDisplayKeysTheInstance) {
  const auto first = Start({{"DISPLAY", ":7"}, {"WAYLAND_DISPLAY", "wayland-0"}});
  ASSERT_EQ(first->ReadLine(seconds(10)), "held");
  const auto x_only = Start({{"DISPLAY", ":7"}});
  EXPECT_EQ(x_only->ReadLine(seconds(10)), "second");
  EXPECT_EQ(first->ReadLine(seconds(10)), "raised");
  const auto on_wayland =
      Start({{"DISPLAY", ":7"}, {"WAYLAND_DISPLAY", "wayland-0"}, {"QT_QPA_PLATFORM", "wayland"}});
  EXPECT_EQ(on_wayland->ReadLine(seconds(10)), "held");
}

TEST_F(InstanceGuardTest, OfTwentySimultaneousStartsExactlyOneRuns) {
  std::vector<std::unique_ptr<ChildProcess>> starts;
  for (int i = 0; i < 20; ++i)
    starts.push_back(Start());
  int held = 0;
  int second = 0;
  ChildProcess* holder = nullptr;
  for (const auto& start : starts) {
    const std::optional<std::string> said = start->ReadLine(seconds(20));
    if (said == "held") {
      ++held;
      holder = start.get();
    } else if (said == "second") {
      ++second;
      EXPECT_EQ(start->Wait(seconds(10)), 0);
    }
  }
  EXPECT_EQ(held, 1);
  EXPECT_EQ(second, 19);
  // Starts that came after the holder's socket was up asked it to raise its window.
  ASSERT_NE(holder, nullptr);
  EXPECT_EQ(holder->ReadLine(seconds(10)), "raised");
}

TEST_F(InstanceGuardTest, AKilledHolderNeverBlocksTheNextStart) {
  const auto crashed = Start();
  ASSERT_EQ(crashed->ReadLine(seconds(10)), "held");
  crashed->Kill(SIGKILL);
  EXPECT_EQ(crashed->Wait(seconds(10)), std::nullopt);  // ended by the signal
  struct stat left {};
  ASSERT_EQ(::stat(SocketPath().c_str(), &left), 0) << "the killed holder leaves its socket";

  const auto next = Start();
  EXPECT_EQ(next->ReadLine(seconds(10)), "held");
  const auto second = Start();
  EXPECT_EQ(second->ReadLine(seconds(10)), "second");
  EXPECT_EQ(next->ReadLine(seconds(10)), "raised");
}

// An in-process holder whose raises a test can wait for.
class RaiseCounter {
 public:
  std::function<void()> Callback() {
    return [this] {
      std::lock_guard lock(mutex_);
      ++count_;
      changed_.notify_all();
    };
  }
  int WaitFor(int count, std::chrono::milliseconds limit) {
    std::unique_lock lock(mutex_);
    changed_.wait_for(lock, limit, [&] { return count_ >= count; });
    return count_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  int count_ = 0;
};

// Connects and sends; true when the connection was accepted (a refused peer may be cut off
// before its bytes arrive).
bool SendRaw(const std::string& path, const std::string& bytes) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
  const bool connected = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  if (connected) ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
  ::close(fd);
  return connected;
}

TEST_F(InstanceGuardTest, OnlyTheExactRaiseMessageRaises) {
  RaiseCounter raises;
  LinuxInstanceGuard guard(raises.Callback(), folder_.Path());
  ASSERT_TRUE(guard.Acquire(kName));
  ASSERT_TRUE(guard.Listening());

  for (const std::string& noise :
       {std::string(), std::string("hello\n"), std::string("raise"), std::string("raise\nraise\n"),
        std::string("RAISE\n"), std::string(100, 'r'), std::string("raise\n\0", 7)}) {
    EXPECT_TRUE(SendRaw(SocketPath(), noise));
  }
  EXPECT_TRUE(SendRaw(SocketPath(), "raise\n"));
  EXPECT_EQ(raises.WaitFor(1, seconds(5)), 1);
  // Nothing that came before counted, and nothing after: one raise in all.
  EXPECT_EQ(raises.WaitFor(2, std::chrono::milliseconds(300)), 1);

  struct stat socket_file {};
  ASSERT_EQ(::stat(SocketPath().c_str(), &socket_file), 0);
  EXPECT_EQ(socket_file.st_mode & 0777, 0600u);
  guard.Release();
  EXPECT_NE(::stat(SocketPath().c_str(), &socket_file), 0) << "the socket goes with the lock";
}

TEST_F(InstanceGuardTest, AnotherUsersRaiseIsIgnored) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
  RaiseCounter raises;
  LinuxInstanceGuard guard(raises.Callback(), folder_.Path());
  ASSERT_TRUE(guard.Acquire(kName));
  // Open the files wide, so only the guard's own check of the peer stands in the way.
  ::chmod(folder_.Path().c_str(), 0755);
  ::chmod(SocketPath().c_str(), 0666);

  const pid_t child = ::fork();
  if (child == 0) {
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(2);
    ::_exit(SendRaw(SocketPath(), "raise\n") ? 0 : 1);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0) << "the other user reached the socket";
  EXPECT_EQ(raises.WaitFor(1, std::chrono::milliseconds(500)), 0);

  EXPECT_TRUE(SendRaw(SocketPath(), "raise\n"));
  EXPECT_EQ(raises.WaitFor(1, seconds(5)), 1);
}

TEST_F(InstanceGuardTest, WithoutALockFileTheProgramStillStarts) {
  // Never starting at all would be worse than a second instance.
  LinuxInstanceGuard guard(nullptr, folder_.Path("missing"));
  EXPECT_TRUE(guard.Acquire(kName));
  EXPECT_FALSE(guard.Listening());
}

TEST(RuntimeFolderTest, TakesOnlyAPrivateFolderOfThisUser) {
  TempFolder folder;
  ::chmod(folder.Path().c_str(), 0700);
  EXPECT_TRUE(IsPrivateFolder(folder.Path()));
  ::chmod(folder.Path().c_str(), 0755);
  EXPECT_FALSE(IsPrivateFolder(folder.Path())) << "others may enter";
  const std::string link = folder.Path("link");
  ASSERT_EQ(::symlink("/tmp", link.c_str()), 0);
  EXPECT_FALSE(IsPrivateFolder(link));
}

}  // namespace
}  // namespace qelvano
