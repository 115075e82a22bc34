// The internal-error type and its table. These faults are never checked for by the program's
// logic: they travel up to the one dispatch function, which hands them to the fatal-error report.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace qelvano {

enum class ErrorKind {
  ControlOfClosedWindow,  // a property of a control used while its window is not open
  NoSuchWindowOrControl,  // any other use of a window or control that does not exist or is not open
  IndexAboveLast,         // a list indexed beyond its last element
  IndexBelowFirst,        // a list indexed below 1
  StackImbalance,         // a system call left the stack unbalanced
};

class InternalError : public std::runtime_error {
 public:
  InternalError(std::int32_t code, std::string text);
  explicit InternalError(ErrorKind kind);

  std::int32_t Code() const { return code_; }
  const std::string& Text() const { return text_; }

 private:
  std::int32_t code_;
  std::string text_;
};

[[noreturn]] void RaiseInternalError(ErrorKind kind);

}  // namespace qelvano
