// A toolkit without a screen: windows exist only as the control model's state, dialogs are
// answered by a script the test writes, and everything shown is logged for the test to read.
#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/event_loop.hpp"
#include "platform/headless/shown_window.hpp"
#include "ui/gui.hpp"
#include "ui/toolkit.hpp"

namespace qelvano {

struct ShownMessageBox {
  MessageRequest box;
  MessageAnswer answer;
};

struct ShownMenu {
  std::string window;
  Point at;
  std::vector<std::string> items;
  MenuOpening opening = MenuOpening::ByMouse;
};

class HeadlessToolkit : public Toolkit {
 public:
  // --- Scripts the test writes ---------------------------------------------------------------
  // Unscripted boxes answer OK, or No when they ask a question.
  void AnswerNextMessageBox(MessageAnswer answer) { message_answers_.push_back(answer); }
  // Unscripted menus are dismissed.
  void AnswerNextMenu(std::string caption) { menu_answers_.push_back(std::move(caption)); }
  // A path to choose, or nothing to cancel. Unscripted dialogs are cancelled.
  void AnswerNextSaveDialog(std::optional<std::string> path) {
    save_answers_.push_back(std::move(path));
  }
  // A colour to choose, or nothing to cancel. Unscripted colour dialogs are cancelled.
  void AnswerNextColour(std::optional<Colour> colour) { colour_answers_.push_back(colour); }
  void SetClipboardBusy(bool busy) { clipboard_busy_ = busy; }
  // From now on an unscripted box stays open, `loop` running meanwhile, until the test answers
  // it as a user would: with the box on screen (AnswerOpenMessageBox, on the program's thread).
  void KeepMessageBoxesOpen(EventLoop& loop) { box_loop_ = &loop; }
  const MessageRequest* OpenMessageBox() const { return open_box_ ? &*open_box_ : nullptr; }
  void AnswerOpenMessageBox(MessageAnswer answer);
  // Esc, or the title bar's close button, on the open box: a box with only 确定 takes it as 确定;
  // a yes/no question has no way out but its buttons and stays open.
  void DismissOpenMessageBox();

  // --- Faults of the test's script ---------------------------------------------------------------
  // Scripted answers no question has used yet, described.
  std::vector<std::string> UnusedAnswers() const;
  std::size_t UnusedMenuAnswers() const { return menu_answers_.size(); }
  std::size_t UnusedColourAnswers() const { return colour_answers_.size(); }
  // An answer a user could not have given (a button the box does not have, an item the menu does
  // not hold), or a push the screen could not show (a control or item that is not there), once:
  // the harness turns it into the test's failure.
  std::optional<std::string> TakeMisuse() { return std::exchange(misuse_, std::nullopt); }

  // --- What was shown --------------------------------------------------------------------------
  const std::vector<ShownMessageBox>& MessageBoxes() const { return message_boxes_; }
  const std::vector<ShownMenu>& Menus() const { return menus_; }
  const std::vector<SaveDialogRequest>& SaveDialogs() const { return save_dialogs_; }
  const std::string& Clipboard() const { return clipboard_; }
  // The window as the headless screen shows it, or nothing when it is not open there.
  const ShownWindow* Shown(std::string_view window) const;
  // The harness drives the program's side too: the model it reports to is the program's Gui.
  Gui* AttachedGui() const { return dynamic_cast<Gui*>(input_); }
  // Every window created so far, by name, in order.
  const std::vector<std::string>& CreatedWindows() const { return created_; }

  // --- Toolkit
  // -------------------------------------------------------------------------------------
  void Attach(UserInput* input) override { input_ = input; }
  void CreateWindow(const WindowView& window) override;
  void DestroyWindow(const WindowView& window) override;
  void Update(const WindowView& window, const ControlView& control, Property property) override;
  void UpdateItems(const WindowView& window, const ControlView& control,
                   ItemChange change) override;
  void SetWindowEnabled(const WindowView& window, bool enabled) override;
  MessageAnswer ShowMessageBox(const MessageRequest& box) override;
  int TrackPopupMenu(const WindowView& window, const MenuItems& menu, Point screen,
                     MenuOpening opening) override;
  std::optional<std::string> ShowSaveDialog(const WindowView& window,
                                            const SaveDialogRequest& request) override;
  std::optional<Colour> ChooseColour(const WindowView& window, Colour initial) override;
  bool SetClipboardText(const std::string& text) override;

 private:
  ShownWindow* FindShown(const WindowView& window);
  void PushFault(const WindowView& window, const ControlView& control, const char* what);

  UserInput* input_ = nullptr;
  std::deque<MessageAnswer> message_answers_;
  std::deque<std::string> menu_answers_;
  std::deque<std::optional<std::string>> save_answers_;
  std::deque<std::optional<Colour>> colour_answers_;
  bool clipboard_busy_ = false;
  EventLoop* box_loop_ = nullptr;
  std::optional<MessageRequest> open_box_;
  std::optional<MessageAnswer> open_answer_;
  std::optional<std::string> misuse_;
  std::vector<ShownMessageBox> message_boxes_;
  std::vector<ShownMenu> menus_;
  std::vector<SaveDialogRequest> save_dialogs_;
  std::vector<std::string> created_;
  std::vector<std::unique_ptr<ShownWindow>> shown_;  // open windows, oldest first
  std::string clipboard_;
};

}  // namespace qelvano
