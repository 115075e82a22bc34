/*
 * Implements the screenless toolkit: creating a window copies the model's window into a
 * ShownWindow, later pushes update that copy, and dialogs take the test's queued answers in order,
 * logging each dialog shown. An answer a dialog could not accept, or a push the copy cannot apply,
 * is stored as the one pending misuse; a later one overwrites it until TakeMisuse. With no message
 * box answer queued and KeepMessageBoxesOpen called, ShowMessageBox pumps the loop until
 * AnswerOpenMessageBox or DismissOpenMessageBox supplies the answer.
 */
#include "platform/headless/headless_toolkit.hpp"

#include <string>

namespace qelvano {
namespace {

// Used only to describe answers in misuse and unused-answer messages; the trailing "?" is reached
// only by a value outside the three named answers.
const char* Caption(MessageAnswer answer) {
  switch (answer) {
    case MessageAnswer::Ok:
      return "确定";
    case MessageAnswer::Yes:
      return "是";
    case MessageAnswer::No:
      return "否";
  }
  return "?";
}

// A YesNo box offers Yes and No but not Ok; any other button set is taken as Ok alone.
bool HasButton(const MessageRequest& box, MessageAnswer answer) {
  return box.buttons == MessageButtons::YesNo ? answer != MessageAnswer::Ok
                                              : answer == MessageAnswer::Ok;
}

}  // namespace

void HeadlessToolkit::CreateWindow(const WindowView& window) {
  // The name is logged before the duplicate check, so CreatedWindows lists a second creation even
  // though it becomes a misuse and no second copy is made.
  created_.emplace_back(window.Name());
  if (Shown(window.Name()) != nullptr) {
    misuse_ = "a window created twice: " + std::string(window.Name());
    return;
  }
  shown_.push_back(std::make_unique<ShownWindow>(window));
}

void HeadlessToolkit::DestroyWindow(const WindowView& window) {
  std::erase_if(shown_, [&](const auto& shown) { return shown->Name() == window.Name(); });
}

const ShownWindow* HeadlessToolkit::Shown(std::string_view window) const {
  for (const auto& shown : shown_) {
    if (shown->Name() == window) return shown.get();
  }
  return nullptr;
}

ShownWindow* HeadlessToolkit::FindShown(const WindowView& window) {
  // Shown only reads, so casting the const away lends a writable pointer into shown_, whose copies
  // the toolkit owns.
  return const_cast<ShownWindow*>(Shown(window.Name()));
}

void HeadlessToolkit::PushFault(const WindowView& window, const ControlView& control,
                                const char* what) {
  misuse_ = std::string(what) +
            " that the headless screen cannot show: " + std::string(window.Name()) + " / " +
            std::string(control.Name());
}

void HeadlessToolkit::Update(const WindowView& window, const ControlView& control,
                             Property property) {
  ShownWindow* shown = FindShown(window);
  if (shown == nullptr || !shown->Show(control, property)) PushFault(window, control, "a push");
}

void HeadlessToolkit::UpdateItems(const WindowView& window, const ControlView& control,
                                  ItemChange change) {
  ShownWindow* shown = FindShown(window);
  if (shown == nullptr || !shown->ShowItems(control, change)) {
    PushFault(window, control, "an item change");
  }
}

void HeadlessToolkit::SetWindowEnabled(const WindowView& window, bool enabled) {
  if (ShownWindow* shown = FindShown(window)) shown->enabled = enabled;
}

MessageAnswer HeadlessToolkit::ShowMessageBox(const MessageRequest& box) {
  // No for a YesNo question and Ok otherwise, kept when nothing is scripted and no loop keeps
  // boxes open.
  MessageAnswer answer =
      box.buttons == MessageButtons::YesNo ? MessageAnswer::No : MessageAnswer::Ok;
  if (!message_answers_.empty()) {
    answer = message_answers_.front();
    message_answers_.pop_front();
    // The scripted answer is still returned and logged when the box lacks that button; only the
    // misuse is recorded.
    if (!HasButton(box, answer)) {
      misuse_ = std::string("the box \"") + box.text + "\" has no button " + Caption(answer);
    }
  } else if (box_loop_ != nullptr) {
    open_box_ = box;
    open_answer_.reset();
    // open_answer_ was reset just above, so an answer left from an earlier box cannot end this
    // wait.
    box_loop_->PumpUntil([this] { return open_answer_.has_value(); });
    answer = *open_answer_;
    open_box_.reset();
  }
  // Logged once the answer is known, so a box kept open appears in MessageBoxes only after it is
  // answered.
  message_boxes_.push_back({box, answer});
  return answer;
}

int HeadlessToolkit::TrackPopupMenu(const WindowView& window, const MenuItems& menu, Point screen,
                                    MenuOpening opening) {
  ShownMenu shown{std::string(window.Name()), screen, {}, opening};
  for (std::string_view item : menu.items)
    shown.items.emplace_back(item);
  menus_.push_back(shown);
  // -1 means dismissed. Example: items {"Copy", "Paste"} with the answer "Paste" returns 1.
  if (menu_answers_.empty()) return -1;
  const std::string answer = menu_answers_.front();
  menu_answers_.pop_front();
  for (std::size_t i = 0; i < shown.items.size(); ++i) {
    if (shown.items[i] == answer) return static_cast<int>(i);
  }
  misuse_ = "the menu of " + shown.window + " has no item " + answer;
  return -1;
}

std::optional<std::string> HeadlessToolkit::ShowSaveDialog(const WindowView&,
                                                           const SaveDialogRequest& request) {
  save_dialogs_.push_back(request);
  if (save_answers_.empty()) return std::nullopt;
  std::optional<std::string> answer = save_answers_.front();
  save_answers_.pop_front();
  return answer;
}

std::optional<Colour> HeadlessToolkit::ChooseColour(const WindowView&, Colour) {
  if (colour_answers_.empty()) return std::nullopt;
  const std::optional<Colour> answer = colour_answers_.front();
  colour_answers_.pop_front();
  return answer;
}

void HeadlessToolkit::AnswerOpenMessageBox(MessageAnswer answer) {
  if (!open_box_ || !HasButton(*open_box_, answer)) {
    misuse_ = std::string("no open box has the button ") + Caption(answer);
    return;
  }
  open_answer_ = answer;
}

void HeadlessToolkit::DismissOpenMessageBox() {
  // A YesNo box leaves open_answer_ empty, so the pump in ShowMessageBox keeps waiting.
  if (open_box_ && open_box_->buttons == MessageButtons::Ok) open_answer_ = MessageAnswer::Ok;
}

std::vector<std::string> HeadlessToolkit::UnusedAnswers() const {
  std::vector<std::string> unused;
  for (MessageAnswer answer : message_answers_)
    unused.push_back(std::string("message box answer ") + Caption(answer));
  for (const std::string& item : menu_answers_)
    unused.push_back("menu item " + item);
  for (const std::optional<std::string>& path : save_answers_)
    unused.push_back("save dialog answer " + path.value_or("(cancel)"));
  for (const std::optional<Colour>& colour : colour_answers_)
    unused.push_back(colour ? "colour " + std::to_string(*colour) : "colour (cancel)");
  return unused;
}

bool HeadlessToolkit::SetClipboardText(const std::string& text) {
  // A busy clipboard keeps the earlier text and reports failure.
  if (clipboard_busy_) return false;
  clipboard_ = text;
  return true;
}

}  // namespace qelvano
