#include "ui/edit_box.hpp"

#include <algorithm>
#include <utility>

#include "core/text.hpp"
#include "ui/edit_text.hpp"

namespace qelvano::edit_box {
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

// The text as the box takes it: line breaks as CR LF in a box of lines, none in a single line.
std::string Shaped(const EditStyle& style, std::string_view text, bool filtered) {
  std::string shaped;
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
    shaped += filtered ? FilterTypedChar(style, character) : character;
  }
  return shaped;
}

}  // namespace

std::optional<Replacement> Insertion(const ControlState& box, std::string_view text,
                                     bool filtered) {
  const EditStyle& style = box.row->edit;
  std::string inserted = Shaped(style, text, filtered);
  const auto [start, end] = SelectionOf(box);
  if (style.max_length > 0) {
    const int room = style.max_length - (CharCount(box.text) - (end - start));
    if (room <= 0) return std::nullopt;
    std::size_t cut = ByteOffset(inserted, room);
    // A line break is one keystroke: it goes whole or not at all.
    if (cut > 0 && cut < inserted.size() && inserted.compare(cut - 1, 2, "\r\n") == 0) --cut;
    inserted.resize(cut);
  }
  if (inserted.empty()) return std::nullopt;
  return Replacement{start, end, std::move(inserted)};
}

std::optional<Replacement> Backspace(const ControlState& box) {
  auto [start, end] = SelectionOf(box);
  if (start == end) {
    if (start == 0) return std::nullopt;
    --start;
    if (start > 0 && IsLineBreakAt(box.text, start - 1)) --start;
  }
  return Replacement{start, end, {}};
}

std::optional<Replacement> Delete(const ControlState& box) {
  auto [start, end] = SelectionOf(box);
  if (start == end) {
    if (start >= CharCount(box.text)) return std::nullopt;
    end = IsLineBreakAt(box.text, start) ? start + 2 : start + 1;
  }
  return Replacement{start, end, {}};
}

std::optional<Replacement> DeleteSelection(const ControlState& box) {
  const auto [start, end] = SelectionOf(box);
  if (start == end) return std::nullopt;
  return Replacement{start, end, {}};
}

void Apply(ControlState& box, const Replacement& edit) {
  const std::size_t from = ByteOffset(box.text, edit.start);
  const std::size_t to = ByteOffset(box.text, edit.end);
  std::string text = box.text;
  text.replace(from, to - from, edit.inserted);
  const Range before = SelectionOf(box);
  box.SetUndo({std::move(box.text), before.start, before.end, true});
  box.text = std::move(text);
  box.selection_start = box.selection_end = edit.start + CharCount(edit.inserted);
}

bool Swap(ControlState& box, bool undoing) {
  if (!box.undo.valid || box.undo.is_redo == undoing) return false;
  EditUndo other{box.text, box.selection_start, box.selection_end, true, undoing};
  box.text = std::move(box.undo.text);
  box.selection_start = box.undo.selection_start;
  box.selection_end = box.undo.selection_end;
  box.SetUndo(std::move(other));
  return true;
}

}  // namespace qelvano::edit_box
