// What the cases share: the two groups of cases and the small readers they check with.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "contract/contract.hpp"

namespace qelvano::contract {

// The program's writes shown, and the user's input shown as the model decided it.
std::vector<Case> PushCases();
std::vector<Case> InputCases();

inline std::pair<int, int> SelectionOf(const Shown& box) {
  return {box.selection_start, box.selection_end};
}

// The model's own selection of a box of the contract window.
std::pair<int, int> ModelSelection(Gui& gui, std::string_view box);

// The box's text before and after its caret, as the widget shows it.
std::string BeforeCaret(const Shown& box);
std::string AfterCaret(const Shown& box);

}  // namespace qelvano::contract
