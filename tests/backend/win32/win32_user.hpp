// The scenarios' user on the Win32 backend: the program runs on a thread of its own, and the
// scenario drives it from the test's thread with messages to its native windows, as the system
// sends them for the keyboard, the mouse, the clipboard and an input method.
#pragma once

#include "scenarios/user.hpp"
#include "win32_program.hpp"

namespace qelvano::scenarios {

// Owns one Win32Program, started when the user is constructed, and answers every User call against
// it. Actions become native messages to the program's windows, and readings query those windows
// from the test's thread.
class Win32User final : public User {
 public:
  // before_start is handed to the program as its on_start, so it runs on the program's thread
  // before start-up.
  explicit Win32User(std::function<void(Program&)> before_start);

  // Gives the reason an action cannot be done on this backend; only DropText has one.
  std::optional<std::string> CannotDo(Action action) const override;

  void Click(std::string_view window, std::string_view control) override;
  void RightClick(std::string_view window, std::string_view control) override;
  void Focus(std::string_view window, std::string_view control) override;
  void SelectAll(std::string_view window, std::string_view control) override;
  void CaretToEnd(std::string_view window, std::string_view control) override;
  void Type(std::string_view window, std::string_view control, std::string_view text) override;
  void SetClipboard(std::string_view text) override;
  void PasteClipboard(std::string_view window, std::string_view control) override;
  // Nothing can be dropped on this backend, so this records a test failure instead.
  void Drop(std::string_view window, std::string_view control, std::string_view text) override;
  void CommitInput(std::string_view window, std::string_view control,
                   std::string_view text) override;
  void Undo(std::string_view window, std::string_view control) override;
  // Enter goes to the focused control when that control lies inside the window, and to the window
  // otherwise.
  void PressEnter(std::string_view window) override;
  void Close(std::string_view window) override;
  void ChooseMenuItem(std::string_view item) override;
  // The button word is matched to a Yes, No or OK command, not to the box's own button text.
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
  // Waits up to ten seconds for the program to end, and returns nothing if it has not ended by
  // then.
  std::optional<int> ExitCode() override;

 private:
  // The program under test, started with the user. Every call here goes to it or to its native
  // windows.
  Win32Program program_;
};

}  // namespace qelvano::scenarios
