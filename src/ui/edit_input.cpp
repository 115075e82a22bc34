// The user's input into edit boxes as every backend reports it: the box that takes it, the rules
// of its text (edit_box.hpp), then the change pushed and raised.
#include <algorithm>
#include <optional>

#include "core/text.hpp"
#include "ui/edit_box.hpp"
#include "ui/edit_text.hpp"
#include "ui/gui.hpp"

namespace qelvano {

// UserFocus runs before the checks, so it runs even when the control turns out not to take the
// edit; anything but a writable edit box gives null and every edit below does nothing.
ControlState* Gui::EditTarget(std::string_view window, std::string_view control) {
  UserFocus(window, control);
  ControlState* target = InputTarget(window, control);
  if (target == nullptr || target->Kind() != ControlKind::EditBox || target->read_only) {
    return nullptr;
  }
  return target;
}

// The events go out under the name WindowOf gives for the window: first the text and the selection
// as changed, then ContentChanged.
void Gui::EditChanged(std::string_view window, ControlState& box) {
  const std::string_view name = WindowOf(window).Name();
  Changed(name, box, Property::Text);
  Changed(name, box, Property::TextSelection);
  Raise(EventKind::ContentChanged, name, box.Name());
}

// A rule that yields nothing leaves the text, the undo step and the events untouched.
void Gui::Edit(std::string_view window, std::string_view control, EditRule rule) {
  ControlState* target = EditTarget(window, control);
  if (target == nullptr) return;
  if (const std::optional<edit_box::Replacement> edit = rule(*target)) {
    edit_box::Apply(*target, *edit);
    EditChanged(window, *target);
  }
}

void Gui::InsertText(std::string_view window, std::string_view control, std::string_view text,
                     bool filtered) {
  Edit(window, control,
       [&](const ControlState& box) { return edit_box::Insertion(box, text, filtered); });
}

// Splits the text into UTF-8 sequences, with the last one cut short at the end of the text, and
// inserts each through the box's filter: "ab" raises ContentChanged twice. The target is checked
// before each character, and once it stops taking edits the rest of the text is dropped.
void Gui::TypeEach(std::string_view window, std::string_view control, std::string_view text) {
  // Each keystroke is its own change, so the handlers see every intermediate text.
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length =
        std::min(Utf8SequenceLength(static_cast<unsigned char>(text[at])), text.size() - at);
    if (EditTarget(window, control) == nullptr) return;
    InsertText(window, control, text.substr(at, length), true);
    at += length;
  }
}

void Gui::UserType(std::string_view window, std::string_view control, std::string_view text) {
  const InputScope scope(*this, window, control);
  TypeEach(window, control, text);
}

// A composition from an input method goes in like typed keys, one change per character, each
// through the filter.
void Gui::UserCommitComposition(std::string_view window, std::string_view control,
                                std::string_view text) {
  const InputScope scope(*this, window, control);
  TypeEach(window, control, text);
}

// Paste goes in as one change and skips the filter; Insertion still shapes its line breaks and
// keeps the length limit.
void Gui::UserPaste(std::string_view window, std::string_view control, std::string_view text) {
  const InputScope scope(*this, window, control);
  InsertText(window, control, text, false);
}

void Gui::UserDrop(std::string_view window, std::string_view control, std::string_view text) {
  const InputScope scope(*this, window, control);
  InsertText(window, control, text, false);
}

void Gui::UserBackspace(std::string_view window, std::string_view control) {
  const InputScope scope(*this, window, control);
  Edit(window, control, edit_box::Backspace);
}

void Gui::UserDelete(std::string_view window, std::string_view control) {
  const InputScope scope(*this, window, control);
  Edit(window, control, edit_box::Delete);
}

void Gui::UserDeleteSelection(std::string_view window, std::string_view control) {
  const InputScope scope(*this, window, control);
  Edit(window, control, edit_box::DeleteSelection);
}

// Clamps each end to the character count but leaves them unordered, since SelectionOf orders them
// later; it raises no event and works on a read-only box as well.
void Gui::UserMoveSelection(std::string_view window, std::string_view control, int start, int end) {
  const InputScope scope(*this, window, control);
  ControlState* target = InputTarget(window, control);
  if (target == nullptr || target->Kind() != ControlKind::EditBox) return;
  const int length = CharCount(target->text);
  target->selection_start = std::clamp(start, 0, length);
  target->selection_end = std::clamp(end, 0, length);
}

void Gui::SwapUndo(std::string_view window, std::string_view control, bool undoing) {
  ControlState* target = EditTarget(window, control);
  if (target != nullptr && edit_box::Swap(*target, undoing)) EditChanged(window, *target);
}

void Gui::UserUndo(std::string_view window, std::string_view control) {
  const InputScope scope(*this, window, control);
  SwapUndo(window, control, true);
}

void Gui::UserRedo(std::string_view window, std::string_view control) {
  const InputScope scope(*this, window, control);
  SwapUndo(window, control, false);
}

// The Undo key goes back unless the one stored step is already a redo, and then it goes forth, so
// repeated presses toggle between the two texts. Any other key redoes only when the stored step is
// a redo.
void Gui::UserEditKey(std::string_view window, std::string_view control, EditKey key) {
  const InputScope scope(*this, window, control);
  const ControlState* target = EditTarget(window, control);
  if (target == nullptr) return;
  SwapUndo(window, control, key == EditKey::Undo && !target->undo.is_redo);
}

}  // namespace qelvano
