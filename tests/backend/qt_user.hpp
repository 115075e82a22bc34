// The scenarios' user on the Qt backend. The program runs on the GUI thread as it does for a user;
// the scenario runs on a thread of its own, and each of its steps is carried to the GUI thread:
// reads wait for their answer, actions wait only until the GUI thread has taken them, since an
// action may open a modal window or a menu whose own loop then runs the following steps.
#pragma once

#include <QObject>
#include <atomic>
#include <mutex>
#include <type_traits>

#include "program_driver.hpp"
#include "scenarios/user.hpp"

class QWidget;

namespace qelvano::scenarios {

class QtUser final : public User {
 public:
  explicit QtUser(std::function<void(Program&)> before_start);

  // Runs the program here and `play` beside it; returns once both have ended. A scenario that
  // stops early (a failed assertion) leaves the program running: it is ended then.
  void Play(const std::function<void(User&)>& play);

  std::optional<std::string> CannotDo(Action) const override { return std::nullopt; }

  void Click(std::string_view window, std::string_view control) override;
  void RightClick(std::string_view window, std::string_view control) override;
  void Focus(std::string_view window, std::string_view control) override;
  void SelectAll(std::string_view window, std::string_view control) override;
  void CaretToEnd(std::string_view window, std::string_view control) override;
  void Type(std::string_view window, std::string_view control, std::string_view text) override;
  void SetClipboard(std::string_view text) override;
  void PasteClipboard(std::string_view window, std::string_view control) override;
  void Drop(std::string_view window, std::string_view control, std::string_view text) override;
  void CommitInput(std::string_view window, std::string_view control,
                   std::string_view text) override;
  void Undo(std::string_view window, std::string_view control) override;
  void PressEnter(std::string_view window) override;
  void Close(std::string_view window) override;
  void ChooseMenuItem(std::string_view item) override;
  void AnswerMessageBox(std::string_view button) override;
  void DismissMessageBox() override;

  bool IsOpen(std::string_view window) override;
  std::string Title(std::string_view window) override;
  std::uintptr_t Identity(std::string_view window) override;
  std::string Shown(std::string_view window, std::string_view control) override;
  bool Visible(std::string_view window, std::string_view control) override;
  bool Enabled(std::string_view window, std::string_view control) override;
  bool ReadOnly(std::string_view window, std::string_view control) override;
  bool AllTextSelected(std::string_view window, std::string_view control) override;
  bool StaysOnTop(std::string_view window) override;
  int FontPoints(std::string_view window, std::string_view control) override;
  std::optional<std::string> MessageBoxText() override;
  std::string Clipboard() override;
  bool FileBesideProgram(std::string_view name) override;

  bool WaitFor(const std::function<bool()>& condition) override;
  void Pause(std::chrono::milliseconds duration) override;
  std::optional<int> ExitCode() override;

 private:
  // Runs `read` on the GUI thread and returns its answer.
  template <typename Read>
  auto OnGui(Read read) -> decltype(read()) {
    using Result = decltype(read());
    if constexpr (std::is_void_v<Result>) {
      QMetaObject::invokeMethod(&context_, read, Qt::BlockingQueuedConnection);
    } else {
      Result result{};
      QMetaObject::invokeMethod(
          &context_, [&] { result = read(); }, Qt::BlockingQueuedConnection);
      return result;
    }
  }
  // Queues `act` on the GUI thread and waits until it has returned or opened a loop of its own.
  void Act(std::function<void()> act);
  // The control's widget that takes keys and drops.
  QWidget* Input(std::string_view window, std::string_view control);

  QObject context_;  // lives on the GUI thread: the steps run there
  QtProgram program_;
  std::mutex mutex_;
  std::optional<int> exit_code_;
  std::atomic<bool> ended_{false};
};

}  // namespace qelvano::scenarios
