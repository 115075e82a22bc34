// The program on the Win32 backend, run on a thread of its own and driven from the test's thread
// the way another program would drive it: by messages to its native windows and controls. What
// the test reads is what the native controls show.
#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "app/program_context.hpp"
#include "platform/win32/win32_api.hpp"

namespace qelvano {

// Polls until the condition holds; false when it did not within the time.
bool WaitFor(const std::function<bool()>& condition,
             std::chrono::milliseconds limit = std::chrono::seconds(10));

// A folder of its own under the temporary folder, removed with its files at the end.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::wstring& Path() const { return path_; }

 private:
  std::wstring path_;
};

// While one lives, the programs started make their windows of the common controls that
// qelvano.exe's manifest asks for (version 6, in the system's visual style), as its user sees
// them; otherwise of the system's first ones, as the test program's own process has them.
class WithTheProgramsControls {
 public:
  WithTheProgramsControls();
  ~WithTheProgramsControls();
  WithTheProgramsControls(const WithTheProgramsControls&) = delete;
  WithTheProgramsControls& operator=(const WithTheProgramsControls&) = delete;
};

class Win32Program {
 public:
  // Starts the program; `on_start` sees its state before the start-up runs (on its thread). The
  // program believes its executable lies in `folder`, by default a new temporary folder.
  explicit Win32Program(std::vector<std::string> arguments = {},
                        std::function<void(Program&)> on_start = {}, std::wstring folder = {});
  ~Win32Program();
  Win32Program(const Win32Program&) = delete;
  Win32Program& operator=(const Win32Program&) = delete;

  // The exit code once the program has ended, waiting for it a while.
  std::optional<int> ExitCode(std::chrono::milliseconds limit = std::chrono::seconds(10));
  // Where the program believes its executable is: Setting.dat goes beside it.
  const std::wstring& Folder() const { return folder_path_; }

  // The visible top-level window of the program with the window's caption, or nothing.
  HWND FindWindowNamed(std::string_view window) const;
  bool IsOpen(std::string_view window) const { return FindWindowNamed(window) != nullptr; }
  // A control's native window, by the window's and the control's names.
  HWND Control(std::string_view window, std::string_view control) const;
  // Whether the program binds any event of the window (read once the main window is open).
  bool Binds(std::string_view window) const;
  // What the control shows: its text, or the number drawn over a rolling display.
  std::string Shown(std::string_view window, std::string_view control) const;

  // --- The user's actions, posted as the system would post them -------------------------------
  void Click(std::string_view window, std::string_view control) const;
  void RightClick(HWND target, POINT client) const;
  // Clicks the middle of one tab of a tab control's strip.
  void ClickTab(std::string_view window, std::string_view tabs, int page) const;
  void Type(std::string_view window, std::string_view control, std::wstring_view text) const;
  void PressEnter(std::string_view window, std::string_view control) const;
  void Close(std::string_view window) const;
  // Right-clicks the main window's background and chooses the menu item with the arrow keys.
  void ChooseMenuItem(std::string_view item) const;

  // A message box of the program: its text once one is shown, and the click on one button.
  std::optional<std::string> MessageBoxText(std::string_view caption) const;
  void AnswerMessageBox(std::string_view caption, int button) const;
  // The program's message box on screen, whatever its caption, or nothing.
  HWND OpenMessageBox() const;
  DWORD ThreadId() const { return thread_id_; }

 private:
  void Main(std::vector<std::string> arguments, std::function<void(Program&)> on_start);

  TempFolder folder_;
  std::wstring folder_path_;
  DWORD thread_id_ = 0;
  std::atomic<Program*> program_{nullptr};
  std::optional<int> exit_code_;
  std::thread thread_;
};

std::string ClipboardText();
// Puts text on the clipboard from the calling thread, as another program would.
void SetClipboardText(const std::wstring& text);
// The text of a message box's message.
std::string MessageBoxMessage(HWND box);

}  // namespace qelvano
