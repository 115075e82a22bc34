// The rules of an edit box's text, whichever way an edit comes (keys, paste, drop, an input
// method, the box's context menu): what each edit inserts or removes, and the one undo step the
// box keeps. Pure: the control model pushes and raises what they change.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "ui/window.hpp"

namespace qelvano::edit_box {

// Characters [start, end) replaced by `inserted`.
struct Replacement {
  int start = 0;
  int end = 0;
  std::string inserted;
};

// Typed text (`filtered`: each character through the box's filter) or pasted text replacing the
// selection, within the box's limit; nothing when nothing goes in.
std::optional<Replacement> Insertion(const ControlState& box, std::string_view text, bool filtered);
// Backspace and the Delete key: the selection, else the character before or after the caret
// (a CR LF line break goes whole).
std::optional<Replacement> Backspace(const ControlState& box);
std::optional<Replacement> Delete(const ControlState& box);
// Cut and clear: the selection only.
std::optional<Replacement> DeleteSelection(const ControlState& box);

// Makes the replacement; the text before it is one undo away and the caret follows the insert.
void Apply(ControlState& box, const Replacement& edit);
// Goes the one step back (undoing) or forth; false when the box has no step that way.
bool Swap(ControlState& box, bool undoing);

}  // namespace qelvano::edit_box
