/*
 * Runs a command as a child process for tests, with its standard input, output and error on three
 * pipes. The constructor forks and executes it; ReadLine gathers output into lines under a
 * deadline, Wait reaps the exit status, and ErrorOutput drains the error pipe. RunCommand chains
 * these steps: close input, read every line, wait, then append the error text. The destructor
 * kills and reaps a child that was never waited for.
 */
#include "child_process.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace qelvano::test_support {
namespace {

void MakePipe(int fds[2]) {
  if (::pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
}

}  // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& command,
                           const std::map<std::string, std::string>& environment) {
  int in[2], out[2], err[2];
  MakePipe(in);
  MakePipe(out);
  MakePipe(err);
  std::map<std::string, std::string> variables;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string text(*entry);
    const std::size_t equals = text.find('=');
    // Copies the parent's environment into a map so that the given variables can override it.
    if (equals != std::string::npos) variables[text.substr(0, equals)] = text.substr(equals + 1);
  }
  for (const auto& [name, value] : environment) {
    // An empty value removes the variable rather than setting it to an empty string.
    if (value.empty()) {
      variables.erase(name);
    } else {
      variables[name] = value;
    }
  }
  std::vector<std::string> texts;
  for (const auto& [name, value] : variables)
    texts.push_back(name + "=" + value);
  std::vector<char*> envp;
  // These pointers point into texts and args, which stay alive until execve.
  for (std::string& text : texts)
    envp.push_back(text.data());
  envp.push_back(nullptr);
  std::vector<std::string> args = command;
  std::vector<char*> argv;
  for (std::string& arg : args)
    argv.push_back(arg.data());
  argv.push_back(nullptr);

  pid_ = ::fork();
  if (pid_ < 0) throw std::runtime_error("fork failed");
  // In the child, dup2 places the pipe ends on descriptors 0, 1 and 2 without the close-on-exec
  // flag, so those survive execve while the O_CLOEXEC originals close; exit code 127 reports that
  // execve failed.
  if (pid_ == 0) {
    ::dup2(in[0], 0);
    ::dup2(out[1], 1);
    ::dup2(err[1], 2);
    ::execve(argv[0], argv.data(), envp.data());
    ::_exit(127);
  }
  ::close(in[0]);
  ::close(out[1]);
  ::close(err[1]);
  input_ = in[1];
  output_ = out[0];
  errors_ = err[0];
}

ChildProcess::~ChildProcess() {
  // A child that was never reaped is killed and given five seconds to be reaped.
  if (!status_) {
    Kill(SIGKILL);
    Wait(std::chrono::seconds(5));
  }
  for (int fd : {input_, output_, errors_}) {
    if (fd >= 0) ::close(fd);
  }
}

std::optional<std::string> ChildProcess::ReadLine(std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (true) {
    const std::size_t end = buffered_.find('\n');
    if (end != std::string::npos) {
      std::string line = buffered_.substr(0, end);
      buffered_.erase(0, end + 1);
      return line;
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return std::nullopt;
    pollfd wait{output_, POLLIN, 0};
    // A timeout or a failed poll loops back to recheck the deadline.
    if (::poll(&wait, 1, static_cast<int>(left.count())) <= 0) continue;
    char chunk[256];
    const ssize_t got = ::read(output_, chunk, sizeof chunk);
    // End of file or a read error ends the reading; text after the last newline stays buffered.
    if (got <= 0) return std::nullopt;
    buffered_.append(chunk, static_cast<std::size_t>(got));
  }
}

void ChildProcess::CloseInput() {
  if (input_ >= 0) ::close(input_);
  input_ = -1;
}

std::optional<int> ChildProcess::Wait(std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!status_) {
    int status = 0;
    const pid_t done = ::waitpid(pid_, &status, WNOHANG);
    if (done == pid_) {
      status_ = status;
      break;
    }
    if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // A child ended by a signal has no exit code, so it reports nothing, as a timeout does.
  if (!WIFEXITED(*status_)) return std::nullopt;
  return WEXITSTATUS(*status_);
}

void ChildProcess::Kill(int signal) {
  ::kill(pid_, signal);
}

std::string ChildProcess::ErrorOutput() {
  std::string text;
  char chunk[256];
  const int flags = ::fcntl(errors_, F_GETFL);
  ::fcntl(errors_, F_SETFL, flags | O_NONBLOCK);
  for (ssize_t got; (got = ::read(errors_, chunk, sizeof chunk)) > 0;) {
    text.append(chunk, static_cast<std::size_t>(got));
  }
  return text;
}

CommandResult RunCommand(const std::vector<std::string>& command,
                         const std::map<std::string, std::string>& environment) {
  ChildProcess child(command, environment);
  child.CloseInput();
  CommandResult result;
  while (std::optional<std::string> line = child.ReadLine(std::chrono::seconds(60))) {
    result.output += *line + "\n";
  }
  // A timeout or a death by signal becomes exit code -1.
  result.exit_code = child.Wait(std::chrono::seconds(60)).value_or(-1);
  result.output += child.ErrorOutput();
  return result;
}

}  // namespace qelvano::test_support
