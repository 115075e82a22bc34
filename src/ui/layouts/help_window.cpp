/*
 * Builds the help window's layout: a topic list, a ten-page tab control without a tab strip, one
 * read-only text box per topic page, and a default 确定 button. The layout is a function-local
 * static, built on the first call and returned by reference after that. Its texts come from
 * help_texts. Improve() and Voice() are called while the layout is built, so their cached strings
 * exist before any box shows them. Every page box uses the same rectangle inside the tab control
 * and differs only in page, text and colouring.
 */
#include "ui/layouts/help_texts.hpp"
#include "ui/layouts/layouts.hpp"
#include "ui/names.hpp"

namespace qelvano {
namespace {

// Each page box names this as its container, so it must equal the tab control's own name.
constexpr std::string_view kPages = names::kHelpPages;
constexpr Colour kCyan = Rgb(0, 255, 255);
// The text colour of every topic box that does not use the heading font.
constexpr Colour kDarkRed = Rgb(128, 0, 0);
// Bold, 14 px Song face, used only by the 简介 and 协助改进 boxes; those two rows set no text colour.
constexpr FontChoice kHeadingFont{.face = kSongTypeface, .pixel_height = 14, .weight = 700};

// Read-only pages do not take Enter, so Enter anywhere reaches 确定.
constexpr EditStyle kPageStyle{
    .multi_line = true, .read_only = true, .wrap = true, .vertical_scroll = true, .border = false};

using enum ControlKind;

}  // namespace

// List item k shows page k. The edit boxes are not numbered by page: 编辑框6 to 编辑框8 stand on
// pages 7, 5 and 6. Pages 8 and 9 stay empty. Screen readers name each page's box by its topic.
const WindowLayout& HelpWindowLayout() {
  // clang-format off
  static const WindowLayout layout{
      .name = names::kHelpWindow,
      .caption = "帮助",
      .outer = {409, 331},
      .dialog = true,
      .controls = {
          {.name = names::kTopicList, .kind = ListBox, .rect = {16, 23, 96, 208}, .background = kCyan,
           .items = {"简介", "版本", "功能：抽取", "功能：排除数", "功能：快捷键", "功能：语音功能", "功能：字体颜色", "协助改进"},
           .item_extra_height = 1, .accessible_name = "帮助主题"},
          {.name = kPages, .kind = TabControl, .rect = {120, 24, 272, 232}, .page_count = 10, .tab_strip = false},
          {.name = "编辑框1", .kind = EditBox, .rect = {0, 0, 260, 208}, .container = kPages, .page = 0, .text = help::kIntroduction, .font = kHeadingFont, .background = kWhite, .edit = kPageStyle, .accessible_name = "简介"},
          {.name = "编辑框2", .kind = EditBox, .rect = {0, 0, 260, 208}, .container = kPages, .page = 1, .text = help::kVersions, .text_colour = kDarkRed, .background = kWhite, .edit = kPageStyle, .accessible_name = "版本"},
          {.name = "编辑框3", .kind = EditBox, .rect = {0, 0, 260, 208}, .container = kPages, .page = 2, .text = help::kDraw, .text_colour = kDarkRed, .background = kWhite, .edit = kPageStyle, .accessible_name = "功能：抽取"},
          {.name = "编辑框4", .kind = EditBox, .rect = {0, 0, 260, 208}, .container = kPages, .page = 3, .text = help::kExclusions, .text_colour = kDarkRed, .background = kWhite, .edit = kPageStyle, .accessible_name = "功能：排除数"},
          {.name = "编辑框5", .kind = EditBox, .rect = {0, 0, 260, 208}, .container = kPages, .page = 4, .text = help::kHotkey, .text_colour = kDarkRed, .background = kWhite, .edit = kPageStyle, .accessible_name = "功能：快捷键"},
          {.name = "编辑框6", .kind = EditBox, .rect = {0, 0, 260, 208}, .container = kPages, .page = 7, .text = help::Improve(), .font = kHeadingFont, .background = kWhite, .edit = kPageStyle, .accessible_name = "协助改进"},
          {.name = "编辑框7", .kind = EditBox, .rect = {0, 0, 260, 208}, .container = kPages, .page = 5, .text = help::Voice(), .text_colour = kDarkRed, .background = kWhite, .edit = kPageStyle, .accessible_name = "功能：语音功能"},
          {.name = "编辑框8", .kind = EditBox, .rect = {0, 0, 260, 208}, .container = kPages, .page = 6, .text = help::kFontColour, .text_colour = kDarkRed, .background = kWhite, .edit = kPageStyle, .accessible_name = "功能：字体颜色"},
          {.name = names::kHelpOkButton, .kind = Button, .rect = {145, 259, 96, 24}, .text = "确定", .default_button = true},
      },
  };
  // clang-format on
  return layout;
}

}  // namespace qelvano
