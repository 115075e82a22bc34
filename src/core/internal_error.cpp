/*
 * Maps each ErrorKind to a fixed code and message pair, and builds the thrown exception from it.
 * The text serves both as the runtime_error message and as Text().
 */
#include "core/internal_error.hpp"

#include <utility>

namespace qelvano {
namespace {

struct ErrorRow {
  std::int32_t code;
  const char* text;
};

ErrorRow RowOf(ErrorKind kind) {
  switch (kind) {
    case ErrorKind::ControlOfClosedWindow:
      return {0, "未载入欲访问窗口组件所在的窗口"};
    case ErrorKind::NoSuchWindowOrControl:
      return {0, "指定窗口或窗口组件不存在或尚未载入"};
    case ErrorKind::IndexAboveLast:
      return {1, "数组成员引用下标超出定义范围"};
    case ErrorKind::IndexBelowFirst:
      return {4, "数组成员引用下标必须大于等于1"};
    case ErrorKind::StackImbalance:
      return {6, "调用DLL命令后发现堆栈错误"};
  }
  // A value outside the listed kinds gives code 0 and an empty text.
  return {0, ""};
}

}  // namespace

InternalError::InternalError(std::int32_t code, std::string text)
    : std::runtime_error(text), code_(code), text_(std::move(text)) {}

InternalError::InternalError(ErrorKind kind) : InternalError(RowOf(kind).code, RowOf(kind).text) {}

void RaiseInternalError(ErrorKind kind) { throw InternalError(kind); }

}  // namespace qelvano
