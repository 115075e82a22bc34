// Starts a test helper as a separate process with its own environment, talks to it through its
// standard input and output, and waits for its end with a time limit.
#pragma once

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace qelvano::test_support {

class ChildProcess {
 public:
  // `environment` adds to (or, with an empty value, removes from) the test's own.
  ChildProcess(const std::vector<std::string>& command,
               const std::map<std::string, std::string>& environment = {});
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;
  // Kills the child if it still runs.
  ~ChildProcess();

  int Pid() const { return pid_; }
  // The next line of its output, without the line break; nothing when it ended or the time ran
  // out.
  std::optional<std::string> ReadLine(std::chrono::milliseconds limit);
  // Closes its standard input: the helpers take that as the sign to end.
  void CloseInput();
  // The exit code; nothing when it did not end in time or ended by a signal.
  std::optional<int> Wait(std::chrono::milliseconds limit);
  void Kill(int signal);
  // All of its standard error so far (read once it has ended).
  std::string ErrorOutput();

 private:
  int pid_ = -1;
  int input_ = -1;
  int output_ = -1;
  int errors_ = -1;
  std::string buffered_;
  std::optional<int> status_;
};

// Runs a command to its end and gives its exit code and output (both streams).
struct CommandResult {
  int exit_code = -1;
  std::string output;
};
CommandResult RunCommand(const std::vector<std::string>& command,
                         const std::map<std::string, std::string>& environment = {});

}  // namespace qelvano::test_support
