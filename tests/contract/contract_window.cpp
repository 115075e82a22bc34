/*
 * Builds, once, the layout of the single window the contract runs in, with one control of each
 * kind the cases touch and one button on each page of the tab control. It hands that layout out as
 * the one-element list a backend's Gui is made from.
 */
#include "contract/contract_window.hpp"

#include <array>

namespace qelvano::contract {

using enum ControlKind;

// Both lists start with 一, 二, 三, which the push cases count from, and the number box takes
// integers up to kLineMaxLength characters, the limit the typing and paste cases run into.
const WindowLayout& ContractWindow() {
  // clang-format off
  static const WindowLayout layout{
      .name = kWindow,
      .caption = "控件窗口",
      .outer = {480, 330},
      .controls = {
          {.name = kLine, .kind = EditBox, .rect = {10, 10, 120, 24}, .background = kWhite, .edit = {.integer_input = true, .max_length = kLineMaxLength}},
          {.name = kLines, .kind = EditBox, .rect = {10, 40, 200, 100}, .background = kWhite, .edit = {.multi_line = true, .max_length = 2000, .wrap = true, .vertical_scroll = true}},
          {.name = kList, .kind = ListBox, .rect = {220, 10, 100, 80}, .background = kWhite, .items = {"一", "二", "三"}},
          {.name = kCombo, .kind = ComboBox, .rect = {340, 10, 100, 20}, .background = kWhite, .items = {"一", "二", "三"}, .dropped_height = 120},
          {.name = kCheck, .kind = CheckBox, .rect = {10, 150, 120, 20}, .text = "选择"},
          {.name = kRadioA, .kind = RadioButton, .rect = {10, 175, 80, 20}, .text = "甲", .checked = true},
          {.name = kRadioB, .kind = RadioButton, .rect = {100, 175, 80, 20}, .text = "乙"},
          {.name = kTabs, .kind = TabControl, .rect = {220, 100, 240, 130}, .items = {"甲页", "乙页"}, .page_count = 2},
          {.name = kFirstPageButton, .kind = Button, .rect = {10, 40, 100, 24}, .container = kTabs, .page = 0, .text = "甲页按钮"},
          {.name = kSecondPageButton, .kind = Button, .rect = {10, 70, 100, 24}, .container = kTabs, .page = 1, .text = "乙页按钮"},
          {.name = kButton, .kind = Button, .rect = {10, 205, 100, 26}, .text = "按钮"},
          {.name = kLabel, .kind = Label, .rect = {10, 240, 200, 40}, .text = "标签"},
      },
  };
  // clang-format on
  return layout;
}

std::span<const WindowLayout* const> ContractLayouts() {
  // The array and the layout it points to are static, so the returned span stays valid after
  // return.
  static const std::array<const WindowLayout*, 1> layouts = {&ContractWindow()};
  return layouts;
}

}  // namespace qelvano::contract
