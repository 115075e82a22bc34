// The whole platform without a screen, and a driver that reads like the user's actions: click,
// type, press Enter, right-click, answer the next message box, let virtual time pass, and read
// what any control shows on the headless screen. The behaviour tests act through it.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/headless/headless_desktop_ports.hpp"
#include "platform/headless/headless_toolkit.hpp"
#include "platform/headless/recording_sound.hpp"
#include "platform/headless/virtual_event_loop.hpp"
#include "ui/gui.hpp"

namespace qelvano {

class HeadlessDesktop {
 public:
  HeadlessDesktop();
  // A program still running is ended first: its unwinding still reaches the toolkit and ports.
  ~HeadlessDesktop() { EndProgram(); }
  HeadlessDesktop(const HeadlessDesktop&) = delete;
  HeadlessDesktop& operator=(const HeadlessDesktop&) = delete;

  VirtualEventLoop loop;
  HeadlessToolkit toolkit;
  RecordingSound sound;
  RecordingSpeech speech;
  HeadlessInstanceGuard instance_guard;
  RecordingLauncher launcher;

  // Runs the program on its thread until it waits for input or ends.
  void Start(std::function<int()> program) { loop.Start(std::move(program)); }
  std::optional<int> ExitCode() const { return loop.ExitCode(); }
  bool Ended() const { return loop.Ended(); }
  // Ends a program that is still running, as the test's end would. A class deriving from this one
  // calls it in its destructor when the program uses any of its members.
  void EndProgram() { loop.Abandon(); }

  // --- The user's actions --------------------------------------------------------------------
  // Each refuses, by throwing std::logic_error that names the window and control, what a user
  // cannot do: act in a window that is not open or is disabled, on a control that is hidden or
  // disabled, or choose an item or menu entry that is not there.
  void Click(std::string_view window, std::string_view control);
  void Focus(std::string_view window, std::string_view control);
  void Type(std::string_view window, std::string_view control, std::string_view text);
  void Backspace(std::string_view window, std::string_view control, int times = 1);
  void Paste(std::string_view window, std::string_view control, std::string_view text);
  void Drop(std::string_view window, std::string_view control, std::string_view text);
  // An input method's committed text.
  void CommitComposition(std::string_view window, std::string_view control, std::string_view text);
  // The caret or selection the user moves to (characters; -1 as the end: the end of the text).
  void MoveSelection(std::string_view window, std::string_view control, int start, int end);
  void PressEnter(std::string_view window);
  // Ctrl+Z (Undo) or Ctrl+Y (Redo) in the box.
  void PressEditKey(std::string_view window, std::string_view control, EditKey key);
  void Select(std::string_view window, std::string_view control, int index);
  void DoubleClickItem(std::string_view window, std::string_view control, int index);
  void PickColour(std::string_view window, std::string_view control, Colour colour);
  void SwitchPage(std::string_view window, std::string_view control, int page);
  // control empty = the window's client area; `at` in screen pixels.
  void RightClick(std::string_view window, std::string_view control, Point at = {400, 300});
  // The menu key (or Shift+F10) with the focus where it is. The headless screen has the window's
  // client area at its origin, so the anchor is the focused control's bottom-left in the layout.
  void PressMenuKey(std::string_view window);
  // Right-clicks the main window's client area and chooses the item.
  void Menu(std::string_view item);
  void RequestClose(std::string_view window);
  // Any other action, run on the program's thread as the user's input would be.
  void Do(std::function<void(Gui&)> action);
  // Queues an action at a virtual time from now; it runs while time passes.
  void At(std::chrono::microseconds from_now, std::function<void(Gui&)> action);
  void RunFor(std::chrono::microseconds duration) { loop.RunFor(duration); }

  // Answers for the questions the next actions ask. An answer no question used is a fault of the
  // test: UnusedAnswers lists them for the harness to report at the test's end.
  void AnswerNextMessageBox(MessageAnswer answer) { toolkit.AnswerNextMessageBox(answer); }
  void AnswerNextSaveDialog(std::optional<std::string> path) {
    toolkit.AnswerNextSaveDialog(std::move(path));
  }
  std::vector<std::string> UnusedAnswers() const { return toolkit.UnusedAnswers(); }

  // --- Reading what the windows show (a missing window or control fails the test) ------------
  bool IsOpen(std::string_view window) const;
  const ControlView& Control(std::string_view window, std::string_view control) const;
  const std::string& Text(std::string_view window, std::string_view control) const {
    return Control(window, control).text;
  }
  bool Checked(std::string_view window, std::string_view control) const {
    return Control(window, control).checked;
  }
  bool Enabled(std::string_view window, std::string_view control) const {
    return Control(window, control).enabled;
  }
  // Visible as the user sees it: hidden pages hide their controls.
  bool Shown(std::string_view window, std::string_view control) const;
  std::vector<std::string> Items(std::string_view window, std::string_view control) const;
  std::string Focused(std::string_view window) const;
  const std::vector<ShownMessageBox>& MessageBoxes() const { return toolkit.MessageBoxes(); }

 private:
  Gui& AttachedGui() const;
  const ShownWindow& OpenWindow(std::string_view window) const;
  static std::string Named(std::string_view window, std::string_view control);
  void ExpectUsable(std::string_view action, std::string_view window,
                    std::string_view control) const;
  void ExpectItem(std::string_view window, std::string_view control, int index) const;
  void ExpectNoMisuse();
};

}  // namespace qelvano
