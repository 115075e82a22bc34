// The scenarios' user on the headless backend: every action goes through the program's input
// interface, as the other backends' toolkits report the user's; message boxes stay open until
// answered, as on a screen. Time is the virtual loop's.
#pragma once

#include <algorithm>
#include <filesystem>
#include <utility>

#include "scenarios/user.hpp"
#include "support/program_under_test.hpp"
#include "ui/edit_text.hpp"

namespace qelvano::scenarios {

// Each action goes to the ProgramUnderTest held in program_, and each query reads back from the
// same program or its toolkit, so a scenario sees only what the program itself shows.
class HeadlessUser final : public User {
 public:
  explicit HeadlessUser(std::function<void(Program&)> before_start) {
    // Set before Start, so it already holds for any message box the program shows while starting;
    // such a box then waits for AnswerMessageBox or DismissMessageBox.
    program_.toolkit.KeepMessageBoxesOpen(program_.loop);
    program_.Start({}, 1000, std::move(before_start));
  }

  // Always nullopt: this user claims it can do every action, and a refused one shows up when
  // ProgramUnderTest throws, as the harness test shows for a disabled control or a closed window.
  std::optional<std::string> CannotDo(Action) const override { return std::nullopt; }

  void Click(std::string_view window, std::string_view control) override {
    program_.Click(window, control);
  }
  void RightClick(std::string_view window, std::string_view control) override {
    program_.RightClick(window, control);
  }
  void Focus(std::string_view window, std::string_view control) override {
    program_.Focus(window, control);
  }
  void SelectAll(std::string_view window, std::string_view control) override {
    // A start of 0 and an end of -1 span the whole text, as the input-path tests use to select a
    // box before replacing it.
    program_.MoveSelection(window, control, 0, -1);
  }
  void CaretToEnd(std::string_view window, std::string_view control) override {
    // Both ends at -1 leave an empty selection after the last character.
    program_.MoveSelection(window, control, -1, -1);
  }
  void Type(std::string_view window, std::string_view control, std::string_view text) override {
    program_.Type(window, control, text);
  }
  void SetClipboard(std::string_view text) override {
    program_.toolkit.SetClipboardText(std::string(text));
  }
  void PasteClipboard(std::string_view window, std::string_view control) override {
    // The clipboard is read when the paste happens, so the text pasted is whatever SetClipboard
    // last put there.
    program_.Paste(window, control, program_.toolkit.Clipboard());
  }
  void Drop(std::string_view window, std::string_view control, std::string_view text) override {
    program_.Drop(window, control, text);
  }
  void CommitInput(std::string_view window, std::string_view control,
                   std::string_view text) override {
    program_.CommitComposition(window, control, text);
  }
  void Undo(std::string_view window, std::string_view control) override {
    program_.PressEditKey(window, control, EditKey::Undo);
  }
  void PressEnter(std::string_view window) override { program_.PressEnter(window); }
  void Close(std::string_view window) override { program_.RequestClose(window); }
  void ChooseMenuItem(std::string_view item) override { program_.Menu(item); }
  void AnswerMessageBox(std::string_view button) override {
    // Only "是" and "否" are told apart; any other caption, such as 确定, becomes Ok.
    const MessageAnswer answer = button == "是"   ? MessageAnswer::Yes
                                 : button == "否" ? MessageAnswer::No
                                                  : MessageAnswer::Ok;
    // ASSERT_NE leaves this void method on failure, so no answer is scheduled when no box is open.
    ASSERT_NE(program_.toolkit.OpenMessageBox(), nullptr);
    // The answer goes through program_.Do, the same path the tests use to deliver input to the
    // Gui.
    program_.Do([this, answer](Gui&) { program_.toolkit.AnswerOpenMessageBox(answer); });
  }
  void DismissMessageBox() override {
    ASSERT_NE(program_.toolkit.OpenMessageBox(), nullptr);
    program_.Do([this](Gui&) { program_.toolkit.DismissOpenMessageBox(); });
  }

  bool IsOpen(std::string_view window) override {
    // Ended is checked first, so asking about a window after the program has ended gives false.
    return !program_.Ended() && program_.IsOpen(window);
  }
  std::string Title(std::string_view window) override {
    // The window must be open: the caption comes from the open window's layout.
    return std::string(program_.State().gui.FindOpen(window)->Layout().caption);
  }
  // How many windows the toolkit had made when it made this one: a window made again counts anew.
  std::uintptr_t Identity(std::string_view window) override {
    // 0 for a closed window; an open window never gets 0, because the count below starts at 1.
    if (!IsOpen(window)) return 0;
    const std::vector<std::string>& created = program_.toolkit.CreatedWindows();
    const auto last = std::find(created.rbegin(), created.rend(), window);
    // Searching from the back finds the latest creation: with created {主窗口, 设置, 设置}, rend minus
    // the last 设置 is 3, whereas if 设置 had been made only second it would be 2.
    return static_cast<std::uintptr_t>(created.rend() - last);
  }
  std::string Shown(std::string_view window, std::string_view control) override {
    // The program's boxes hold \r\n line breaks (as in the stash text "7\r\n12\r\n"), so the text
    // is passed through WithLineFeeds before a scenario compares it.
    return WithLineFeeds(program_.Text(window, control));
  }
  bool Visible(std::string_view window, std::string_view control) override {
    return program_.Shown(window, control);
  }
  bool Enabled(std::string_view window, std::string_view control) override {
    return program_.Enabled(window, control);
  }
  bool ReadOnly(std::string_view window, std::string_view control) override {
    return program_.Control(window, control).read_only;
  }
  bool AllTextSelected(std::string_view window, std::string_view control) override {
    const ControlView& box = program_.Control(window, control);
    // The selection can run backwards, with its start after its end, so the two ends are ordered
    // first; the end is compared in characters, so "中7" counts as 2.
    const auto [low, high] = std::minmax(box.selection_start, box.selection_end);
    return low == 0 && high == CharCount(box.text);
  }
  bool StaysOnTop(std::string_view window) override {
    return program_.State().gui.FindOpen(window)->Layout().always_on_top;
  }
  int FontPoints(std::string_view window, std::string_view control) override {
    return program_.Control(window, control).font_points;
  }
  std::optional<std::string> MessageBoxText() override {
    const MessageRequest* box = program_.toolkit.OpenMessageBox();
    return box != nullptr ? std::optional(box->text) : std::nullopt;
  }
  std::string Clipboard() override { return program_.toolkit.Clipboard(); }
  bool FileBesideProgram(std::string_view name) override {
    // Looks on the real file system in the test folder, not through the program's files port.
    return std::filesystem::exists(program_.folder.Path(std::string(name)));
  }

  bool WaitFor(const std::function<bool()>& condition) override {
    // At most 1000 steps of 10 ms of virtual time, 10 s in all, checking the condition before each
    // step.
    for (int step = 0; step < 1000; ++step) {
      if (condition()) return true;
      program_.RunFor(std::chrono::milliseconds(10));
    }
    // One last check after the final step, so a condition that turns true during it still counts.
    return condition();
  }
  void Pause(std::chrono::milliseconds duration) override { program_.RunFor(duration); }
  std::optional<int> ExitCode() override {
    // The wait's result is ignored: if the program has not ended, ExitCode is read anyway.
    WaitFor([this] { return program_.Ended(); });
    return program_.ExitCode();
  }

 private:
  // Held by value, so it is destroyed with the user; the harness test shows a still-running
  // program is ended before its folder goes.
  test_support::ProgramUnderTest program_;
};

}  // namespace qelvano::scenarios
