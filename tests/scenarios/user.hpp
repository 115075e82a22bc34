// What a user does and sees, by window and control name: the one driver interface the backend
// scenarios are written against. Each backend implements it by its own native means, so every
// action takes the path the user's own action takes on that backend; none writes the program's
// state directly. Actions return once the backend has taken them (a click that opens a modal
// window returns while it is open); what follows is read, or waited for, on the screen.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace qelvano::scenarios {

// A text's line breaks as the scenarios read them: "\r\n" becomes "\n".
inline std::string WithLineFeeds(std::string text) {
  for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at))
    text.erase(at, 1);
  return text;
}

// Actions a backend's program may offer the user or not.
enum class Action { DropText };

class User {
 public:
  virtual ~User() = default;

  // Why the user cannot do the action on this backend, or nothing when they can.
  virtual std::optional<std::string> CannotDo(Action action) const = 0;

  // --- What the user does -----------------------------------------------------------------------
  virtual void Click(std::string_view window, std::string_view control) = 0;
  virtual void RightClick(std::string_view window, std::string_view control) = 0;
  // Gives the control the keyboard focus, as Tab or a click into an edit box would.
  virtual void Focus(std::string_view window, std::string_view control) = 0;
  // Edit boxes: the whole text selected, or the caret put after the last character.
  virtual void SelectAll(std::string_view window, std::string_view control) = 0;
  virtual void CaretToEnd(std::string_view window, std::string_view control) = 0;
  // Keystrokes, one character each, into the focused box.
  virtual void Type(std::string_view window, std::string_view control, std::string_view text) = 0;
  // What another program puts on the clipboard, and the user's Ctrl+V.
  virtual void SetClipboard(std::string_view text) = 0;
  virtual void PasteClipboard(std::string_view window, std::string_view control) = 0;
  // Text dragged from another program and dropped on the box.
  virtual void Drop(std::string_view window, std::string_view control, std::string_view text) = 0;
  // An input method's committed text (what a Chinese teacher's IME sends on choosing a phrase).
  virtual void CommitInput(std::string_view window, std::string_view control,
                           std::string_view text) = 0;
  // Ctrl+Z: the box's one step back.
  virtual void Undo(std::string_view window, std::string_view control) = 0;
  // Enter with the focus where it is.
  virtual void PressEnter(std::string_view window) = 0;
  // The title bar's close button.
  virtual void Close(std::string_view window) = 0;
  // Right-clicks the main window's background and chooses the item.
  virtual void ChooseMenuItem(std::string_view item) = 0;
  // Clicks the open message box's button of that caption (是, 否, 确定).
  virtual void AnswerMessageBox(std::string_view button) = 0;
  // Esc, then the title bar's close, on the open message box.
  virtual void DismissMessageBox() = 0;

  // --- What the user sees -----------------------------------------------------------------------
  virtual bool IsOpen(std::string_view window) = 0;
  virtual std::string Title(std::string_view window) = 0;
  // Which native window shows it (0 when none): the same for as long as that window stays, so a
  // window made again in its place reads differently.
  virtual std::uintptr_t Identity(std::string_view window) = 0;
  // A control's text; line breaks read "\n" whatever the backend stores.
  virtual std::string Shown(std::string_view window, std::string_view control) = 0;
  virtual bool Visible(std::string_view window, std::string_view control) = 0;
  virtual bool Enabled(std::string_view window, std::string_view control) = 0;
  virtual bool ReadOnly(std::string_view window, std::string_view control) = 0;
  virtual bool AllTextSelected(std::string_view window, std::string_view control) = 0;
  virtual bool StaysOnTop(std::string_view window) = 0;
  virtual int FontPoints(std::string_view window, std::string_view control) = 0;
  // The open message box's text, or nothing when none is open.
  virtual std::optional<std::string> MessageBoxText() = 0;
  // The clipboard's text as other programs get it.
  virtual std::string Clipboard() = 0;
  // Whether a file of that name lies beside the program (Setting.dat).
  virtual bool FileBesideProgram(std::string_view name) = 0;

  // --- Time -------------------------------------------------------------------------------------
  // Lets the program run until the condition holds; false when it did not within ten seconds.
  virtual bool WaitFor(const std::function<bool()>& condition) = 0;
  virtual void Pause(std::chrono::milliseconds duration) = 0;
  // The program's exit code once it has ended, waiting for that a while; nothing if it did not.
  virtual std::optional<int> ExitCode() = 0;
};

}  // namespace qelvano::scenarios
