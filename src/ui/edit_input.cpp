// The user's input into edit boxes, whichever way it comes (keys, paste, drop, an input method,
// the box's context menu): one set of rules for every backend.
#include <algorithm>
#include <utility>

#include "core/text.hpp"
#include "ui/edit_text.hpp"
#include "ui/gui.hpp"

namespace qelvano {
namespace {

struct Range {
  int start;
  int end;
};

Range SelectionOf(const ControlState& box) {
  return {std::min(box.selection_start, box.selection_end),
          std::max(box.selection_start, box.selection_end)};
}

std::size_t NextCharLength(std::string_view text, std::size_t at) {
  return std::min(Utf8SequenceLength(static_cast<unsigned char>(text[at])), text.size() - at);
}

bool IsLineBreakAt(const std::string& text, int character) {
  return text.compare(ByteOffset(text, character), 2, "\r\n") == 0;
}

}  // namespace

ControlState* Gui::EditTarget(std::string_view window, std::string_view control) {
  UserFocus(window, control);
  ControlState* target = InputTarget(window, control);
  if (target == nullptr || target->Kind() != ControlKind::EditBox || target->read_only) {
    return nullptr;
  }
  return target;
}

void Gui::ReplaceRange(Window& window, ControlState& box, int start, int end,
                       std::string_view inserted) {
  const std::size_t from = ByteOffset(box.text, start);
  const std::size_t to = ByteOffset(box.text, end);
  std::string text = box.text;
  text.replace(from, to - from, inserted);
  // The text before this edit is one undo away.
  box.SetUndo({std::move(box.text), SelectionOf(box).start, SelectionOf(box).end, true});
  box.text = std::move(text);
  box.selection_start = box.selection_end = start + CharCount(inserted);
  Changed(window.Name(), box, Property::Text);
  Changed(window.Name(), box, Property::TextSelection);
  Raise(EventKind::ContentChanged, window.Name(), box.Name());
}

void Gui::InsertTyped(Window& window, ControlState& control, std::string_view text, bool filtered) {
  const EditStyle& style = control.row->edit;
  std::string inserted;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = NextCharLength(text, at);
    std::string character(text.substr(at, length));
    at += length;
    // A line break comes as "\n" or "\r\n". A lone CR pasted or dropped into a box of lines is
    // the user's text and stays as it came; it is no keystroke, and no single line holds it.
    if (character == "\r" && (filtered || !style.multi_line || text.substr(at, 1) == "\n")) {
      continue;
    }
    if (character == "\n") {
      if (!style.multi_line) continue;
      character = "\r\n";
    }
    inserted += filtered ? FilterTypedChar(style, character) : character;
  }
  const auto [start, end] = SelectionOf(control);
  if (style.max_length > 0) {
    const int room = style.max_length - (CharCount(control.text) - (end - start));
    if (room <= 0) return;
    std::size_t cut = ByteOffset(inserted, room);
    // A line break is one keystroke: it goes whole or not at all.
    if (cut > 0 && cut < inserted.size() && inserted.compare(cut - 1, 2, "\r\n") == 0) --cut;
    inserted.resize(cut);
  }
  if (inserted.empty()) return;
  ReplaceRange(window, control, start, end, inserted);
}

void Gui::TypeEach(std::string_view window, std::string_view control, std::string_view text) {
  // Each keystroke is its own change, so the handlers see every intermediate text.
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = NextCharLength(text, at);
    ControlState* target = EditTarget(window, control);
    if (target == nullptr) return;
    InsertTyped(WindowOf(window), *target, text.substr(at, length), true);
    at += length;
  }
}

void Gui::UserType(std::string_view window, std::string_view control, std::string_view text) {
  const InputScope scope(*this, window, control);
  TypeEach(window, control, text);
}

void Gui::UserCommitComposition(std::string_view window, std::string_view control,
                                std::string_view text) {
  const InputScope scope(*this, window, control);
  TypeEach(window, control, text);
}

void Gui::UserPaste(std::string_view window, std::string_view control, std::string_view text) {
  const InputScope scope(*this, window, control);
  if (ControlState* target = EditTarget(window, control)) {
    InsertTyped(WindowOf(window), *target, text, false);
  }
}

void Gui::UserDrop(std::string_view window, std::string_view control, std::string_view text) {
  const InputScope scope(*this, window, control);
  UserPaste(window, control, text);
}

void Gui::UserBackspace(std::string_view window, std::string_view control) {
  const InputScope scope(*this, window, control);
  ControlState* target = EditTarget(window, control);
  if (target == nullptr) return;
  auto [start, end] = SelectionOf(*target);
  if (start == end) {
    if (start == 0) return;
    --start;
    // CR LF goes as one line break.
    if (start > 0 && IsLineBreakAt(target->text, start - 1)) --start;
  }
  ReplaceRange(WindowOf(window), *target, start, end, {});
}

void Gui::UserDelete(std::string_view window, std::string_view control) {
  const InputScope scope(*this, window, control);
  ControlState* target = EditTarget(window, control);
  if (target == nullptr) return;
  auto [start, end] = SelectionOf(*target);
  if (start == end) {
    if (start >= CharCount(target->text)) return;
    end = IsLineBreakAt(target->text, start) ? start + 2 : start + 1;
  }
  ReplaceRange(WindowOf(window), *target, start, end, {});
}

void Gui::UserDeleteSelection(std::string_view window, std::string_view control) {
  const InputScope scope(*this, window, control);
  ControlState* target = EditTarget(window, control);
  if (target == nullptr) return;
  const auto [start, end] = SelectionOf(*target);
  if (start != end) ReplaceRange(WindowOf(window), *target, start, end, {});
}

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
  if (target == nullptr || !target->undo.valid || target->undo.is_redo == undoing) return;
  EditUndo other{target->text, target->selection_start, target->selection_end, true, undoing};
  target->text = std::move(target->undo.text);
  target->selection_start = target->undo.selection_start;
  target->selection_end = target->undo.selection_end;
  target->SetUndo(std::move(other));
  const std::string_view name = WindowOf(window).Name();
  Changed(name, *target, Property::Text);
  Changed(name, *target, Property::TextSelection);
  Raise(EventKind::ContentChanged, name, target->Name());
}

void Gui::UserUndo(std::string_view window, std::string_view control) {
  const InputScope scope(*this, window, control);
  SwapUndo(window, control, true);
}

void Gui::UserRedo(std::string_view window, std::string_view control) {
  const InputScope scope(*this, window, control);
  SwapUndo(window, control, false);
}

void Gui::UserEditKey(std::string_view window, std::string_view control, EditKey key) {
  const InputScope scope(*this, window, control);
  const ControlState* target = EditTarget(window, control);
  if (target == nullptr) return;
  SwapUndo(window, control, key == EditKey::Undo && !target->undo.is_redo);
}

}  // namespace qelvano
