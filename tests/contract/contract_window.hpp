// The window the contract runs in: one control of each kind the user edits, chooses or clicks,
// and the names the cases address them by.
#pragma once

#include <span>
#include <string_view>

#include "ui/layout.hpp"

namespace qelvano::contract {

inline constexpr std::string_view kWindow = "控件窗口";
// A number box of four digits at most.
inline constexpr std::string_view kLine = "单行框";
// A box of lines, as the stash box is.
inline constexpr std::string_view kLines = "多行框";
inline constexpr std::string_view kList = "列表框";
inline constexpr std::string_view kCombo = "组合框";
inline constexpr std::string_view kCheck = "选择框";
inline constexpr std::string_view kRadioA = "单选甲";
inline constexpr std::string_view kRadioB = "单选乙";
inline constexpr std::string_view kTabs = "页框";
inline constexpr std::string_view kFirstPageButton = "甲页按钮";   // on page 0
inline constexpr std::string_view kSecondPageButton = "乙页按钮";  // on page 1
inline constexpr std::string_view kButton = "按钮";
inline constexpr std::string_view kLabel = "标签";

inline constexpr int kLineMaxLength = 4;

const WindowLayout& ContractWindow();
// The layouts a backend's Gui is made with: the contract window alone.
std::span<const WindowLayout* const> ContractLayouts();

}  // namespace qelvano::contract
