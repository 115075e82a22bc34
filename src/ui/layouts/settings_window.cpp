/*
 * Builds the settings window's layout: a three-page tab control, with 保存设置 and 取消 buttons below
 * it. A row is placed on a page by naming kTabs as its container and giving a page number. A row
 * inside a group box names the group as its container instead, and the group box itself sits on a
 * page. The number boxes and the colour picker name their caption labels through label. The layout
 * is a function-local static, built on the first call.
 */
#include "ui/layouts/layouts.hpp"
#include "ui/names.hpp"

namespace qelvano {
namespace {

// Equal to the tab control's name; every row whose container is kTabs lands on one of its three
// pages.
constexpr std::string_view kTabs = names::kSettingsTabs;
// Rows inside a group box give this name as their container and set no page; they appear on
// whatever page holds the group box.
constexpr std::string_view kVoiceGroup = "分组框2";
constexpr std::string_view kColourGroup = "分组框1";
// Named by the label field of the min box, the max box and the colour picker, which links each box
// to its caption label.
constexpr std::string_view kMinLabel = "标签2";
constexpr std::string_view kMaxLabel = "标签1";
constexpr std::string_view kColourLabel = "标签4";
// Page indices follow the order of the tab items: 0 is 取值范围, 1 is 排除 and 2 is 配色和语音. A user page
// switch outside 0 to 2 is refused because page_count is 3.
constexpr int kRangePage = 0;
constexpr int kExclusionPage = 1;
// By row order, switching pages focuses 最小值框 on page 0 (the limit label cannot take focus) and the
// 排除 button on page 1. On page 2 it focuses 选择框1, because the radio buttons and the colour picker
// sit in group boxes, not directly on the page.
constexpr int kColourVoicePage = 2;

// The number boxes take at most five typed characters: "-" and digits, normalised on leaving.
constexpr EditStyle kIntegerBox{.integer_input = true, .max_length = 5};

using enum ControlKind;

}  // namespace

// Rows of each page are in the page's own order: switching to a page focuses its first control
// that can take the focus.
const WindowLayout& SettingsWindowLayout() {
  // clang-format off
  static const WindowLayout layout{
      .name = names::kSettingsWindow,
      .caption = "设置",
      .outer = {353, 250},
      .taskbar_button = false,
      .dialog = true,
      .controls = {
          {.name = kTabs, .kind = TabControl, .rect = {-2, 0, 352, 176}, .items = {"取值范围", "排除", "配色和语音"}, .page_count = 3},
          {.name = names::kSaveButton, .kind = Button, .rect = {48, 184, 96, 24}, .text = "保存设置", .default_button = true},
          {.name = names::kCancelButton, .kind = Button, .rect = {184, 183, 104, 24}, .text = "取消"},

          {.name = names::kLimitLabel, .kind = Label, .rect = {10, 32, 336, 24}, .container = kTabs, .page = kRangePage, .text = "为了防止程序在低配置机子上假死，现在只支持20000以内的数。\r\n\r\n", .vertical_centre = true, .visible = false},
          {.name = names::kMinBox, .kind = EditBox, .rect = {146, 62, 136, 24}, .container = kTabs, .page = kRangePage, .background = kWhite, .edit = kIntegerBox, .accessible_name = "最小值", .label = kMinLabel},
          {.name = kMinLabel, .kind = Label, .rect = {34, 55, 81, 40}, .container = kTabs, .page = kRangePage, .text = "最小值", .align = Align::Centre, .vertical_centre = true},
          {.name = kMaxLabel, .kind = Label, .rect = {33, 104, 81, 40}, .container = kTabs, .page = kRangePage, .text = "最大值", .align = Align::Centre, .vertical_centre = true},
          {.name = names::kMaxBox, .kind = EditBox, .rect = {146, 113, 136, 24}, .container = kTabs, .page = kRangePage, .background = kWhite, .edit = kIntegerBox, .accessible_name = "最大值", .label = kMaxLabel},

          {.name = "标签3", .kind = Label, .rect = {170, 120, 168, 24}, .container = kTabs, .page = kExclusionPage, .text = "<---双击删除", .vertical_centre = true},
          {.name = names::kExcludeButton, .kind = Button, .rect = {186, 88, 96, 24}, .container = kTabs, .page = kExclusionPage, .text = "排除此号码"},
          {.name = names::kCandidateBox, .kind = ComboBox, .rect = {181, 46, 112, 20}, .container = kTabs, .page = kExclusionPage, .background = kWhite, .item_extra_height = 1, .dropped_height = 160, .accessible_name = "未排除的数"},
          {.name = names::kExcludedBox, .kind = ListBox, .rect = {34, 40, 104, 104}, .container = kTabs, .page = kExclusionPage, .background = kWhite, .item_extra_height = 1, .accessible_name = "已排除的数"},

          {.name = kVoiceGroup, .kind = GroupBox, .rect = {82, 80, 256, 80}, .container = kTabs, .page = kColourVoicePage, .accessible_name = "朗读语言"},
          {.name = "标签5", .kind = Label, .rect = {8, 32, 96, 40}, .container = kVoiceGroup, .text = "本功能测试中：", .font = {.face = kSongTypeface, .pixel_height = 12}, .wrap_words = true},
          {.name = names::kEnglishVoice, .kind = RadioButton, .rect = {136, 48, 80, 24}, .container = kVoiceGroup, .text = "英文朗读", .enabled = false},
          {.name = names::kChineseVoice, .kind = RadioButton, .rect = {136, 16, 80, 24}, .container = kVoiceGroup, .text = "中文朗读", .enabled = false, .checked = true},
          {.name = names::kVoiceBox, .kind = CheckBox, .rect = {16, 96, 48, 24}, .container = kTabs, .page = kColourVoicePage, .text = "语音"},
          {.name = kColourGroup, .kind = GroupBox, .rect = {18, 24, 320, 48}, .container = kTabs, .page = kColourVoicePage, .text = "颜色"},
          {.name = kColourLabel, .kind = Label, .rect = {33, 14, 80, 24}, .container = kColourGroup, .text = "字体颜色设置：", .vertical_centre = true},
          {.name = names::kColourPicker, .kind = ColourPicker, .rect = {168, 16, 120, 24}, .container = kColourGroup, .accessible_name = "字体颜色", .label = kColourLabel},
      },
  };
  // clang-format on
  return layout;
}

}  // namespace qelvano
