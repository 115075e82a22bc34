// How the program ends, once for every backend: the first end wins, every running loop is told
// to leave, and whatever runs after a nested loop unwinds to the toolkit's boundary. A backend
// adds only what its own loops need to leave (on_begin); the control model checks the end after
// each toolkit call that runs a nested loop.
#pragma once

#include <cstdio>
#include <exception>
#include <functional>
#include <optional>
#include <utility>

namespace qelvano {

// Thrown by EventLoop::EndProcess: the process unwinds to its entry, which returns the code. Never
// derived from the internal error, so no handler catches it on the way.
struct ProcessEnded {
  int code;
};

// The exit code a boundary takes from the exception in flight there: a ProcessEnded's code, or -1
// for anything else, which should never happen and is reported on stderr.
inline int EndingCode(std::exception_ptr in_flight) {
  try {
    std::rethrow_exception(in_flight);
  } catch (const ProcessEnded& end) {
    return end.code;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "qelvano: unexpected exception: %s\n", error.what());
  } catch (...) {
    std::fprintf(stderr, "qelvano: unexpected exception\n");
  }
  return -1;
}

class Ending {
 public:
  // What the backend does to leave its loops (and the system's modal ones) once the end begins.
  void SetOnBegin(std::function<void(int code)> on_begin) { on_begin_ = std::move(on_begin); }

  // The first end wins: unwinding may run into further ends on its way out. The loops are told
  // to leave every time, as a loop may have started while the first end unwound.
  void Begin(int code) {
    if (!code_) code_ = code;
    if (on_begin_) on_begin_(*code_);
  }
  bool Begun() const { return code_.has_value(); }
  std::optional<int> Code() const { return code_; }

  // Throws ProcessEnded again once the end has begun, so the code above a nested loop unwinds.
  void Continue() const {
    if (code_) throw ProcessEnded{*code_};
  }

  // Runs a call from the toolkit into the program. An end (or any stray exception) stops here:
  // no exception crosses the toolkit's own loop. False when the call did not finish.
  bool Guard(const std::function<void()>& call) noexcept {
    try {
      call();
      return true;
    } catch (...) {
      Begin(EndingCode(std::current_exception()));
      return false;
    }
  }

 private:
  std::optional<int> code_;
  std::function<void(int)> on_begin_;
};

}  // namespace qelvano
