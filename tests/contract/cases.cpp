/*
 * Gathers the push and input cases into the single list each backend's suite runs, and gives the
 * cases readers that split a box's text at its caret by UTF-8 characters, plus the model's own
 * selection of a box.
 */
#include "contract/cases.hpp"

#include <algorithm>

#include "contract/contract_window.hpp"

namespace qelvano::contract {
namespace {

// The bytes of the first `characters` UTF-8 characters of the text.
std::size_t Bytes(const std::string& text, int characters) {
  std::size_t at = 0;
  for (int counted = 0; at < text.size() && counted < characters; ++counted) {
    ++at;
    // A byte of the form 10xxxxxx continues the character before it, so the loop stops only after
    // whole characters; "中d" with 1 character ends at byte 3.
    while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80)
      ++at;
  }
  return at;
}

}  // namespace

const std::vector<Case>& AllCases() {
  // Built once, on the first call: push cases first, then input cases.
  static const std::vector<Case> cases = [] {
    std::vector<Case> all = PushCases();
    std::vector<Case> inputs = InputCases();
    all.insert(all.end(), inputs.begin(), inputs.end());
    return all;
  }();
  return cases;
}

std::pair<int, int> ModelSelection(Gui& gui, std::string_view box) {
  const ControlView* view = gui.FindOpen(kWindow)->FindView(box);
  // Lower end first, as Shown orders its selection.
  return std::minmax(view->selection_start, view->selection_end);
}

std::string BeforeCaret(const Shown& box) {
  return box.text.substr(0, Bytes(box.text, box.selection_end));
}

std::string AfterCaret(const Shown& box) {
  return box.text.substr(Bytes(box.text, box.selection_end));
}

}  // namespace qelvano::contract
