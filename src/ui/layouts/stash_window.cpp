#include "ui/layouts/layouts.hpp"
#include "ui/names.hpp"

namespace qelvano {
namespace {

// Editable and multi-line, so the box keeps Enter for new lines; the limit binds typing only.
constexpr EditStyle kStashEditStyle{
    .multi_line = true, .max_length = 2000, .wrap = true, .vertical_scroll = true};

using enum ControlKind;

}  // namespace

const WindowLayout& StashWindowLayout() {
  // clang-format off
  static const WindowLayout layout{
      .name = names::kStashWindow,
      .caption = "暂存区",
      .outer = {380, 250},
      .taskbar_button = false,
      .dialog = true,
      .controls = {
          {.name = names::kStashEdit, .kind = EditBox, .rect = {15, 6, 344, 176}, .font = {.face = kSongTypeface, .pixel_height = 16}, .background = kWhite, .edit = kStashEditStyle, .accessible_name = "暂存区"},
          {.name = names::kClipboardButton, .kind = Button, .rect = {125, 191, 123, 24}, .text = "到剪切板"},
      },
  };
  // clang-format on
  return layout;
}

}  // namespace qelvano
