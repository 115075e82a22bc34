// The runtime around the program's handlers: binding and dispatching events, the fatal-error
// report, and the program's end.
#include <exception>
#include <utility>

#include "core/text.hpp"
#include "ui/gui.hpp"

namespace qelvano {

void Gui::Bind(std::string_view window, std::string_view control, EventKind kind, Handler handler) {
  bindings_.Bind(window, control, kind, std::move(handler));
}

void Gui::Dispatch(const Event& event) {
  // At most one binding answers an event, and an event with no binding does nothing.
  const Binding* binding = bindings_.Find(event.window, event.control, event.kind);
  if (binding == nullptr) return;
  try {
    binding->handler(event);
  } catch (const InternalError& error) {
    ReportInternalError(error);
  }
}

void Gui::Raise(EventKind kind, std::string_view window, std::string_view control) {
  Dispatch({kind, window, control, {}});
}

void Gui::SetFatalErrorHandler(FatalErrorHandler handler) {
  fatal_handler_ = std::move(handler);
}

void Gui::SetExitCleanup(std::function<void()> cleanup) {
  exit_cleanup_ = std::move(cleanup);
}

void Gui::RuntimeExit(int code) {
  TearDownAll();
  // Clearing the cleanup before calling it means it runs at most once, even if exit is reached
  // again while it runs.
  if (auto cleanup = std::exchange(exit_cleanup_, nullptr)) cleanup();
  loop_.EndProcess(code);
}

void Gui::ReportInternalError(const InternalError& error) {
  bool reported = false;
  // fatal_running_ is set before the handler runs and is never cleared, so the program's handler
  // is entered at most once. An internal error raised inside it is shown in its own message box
  // instead.
  if (fatal_handler_ && !fatal_running_) {
    fatal_running_ = true;
    try {
      reported = fatal_handler_(error.Code(), error.Text()) != 0;
    } catch (const InternalError& second) {
      ShowMessage({"错误码：" + IntToText(second.Code()) + "\r\n错误文本：" + second.Text(), "错误",
                   MessageButtons::Ok, MessageIcon::Error});
      reported = true;
    }
  }
  // A missing handler, or one that returns 0, falls back to the built-in message for the original
  // error.
  if (!reported) {
    ShowMessage({"错误码：" + IntToText(error.Code()) + "\r\n错误文本：" + error.Text(), "错误",
                 MessageButtons::Ok, MessageIcon::Error});
  }
  // RuntimeExit then finds no cleanup to run.
  exit_cleanup_ = nullptr;  // a fatal end skips the cleanup
  RuntimeExit(-1);
}

}  // namespace qelvano
