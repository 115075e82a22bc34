#include "ui/layouts/help_texts.hpp"
#include "ui/layouts/layouts.hpp"
#include "ui/names.hpp"

namespace qelvano {
namespace {

// The report makes the box read-only once it is filled.
constexpr EditStyle kReportEditStyle{.multi_line = true, .wrap = true, .lower_case = true};

using enum ControlKind;

}  // namespace

const WindowLayout& ErrorWindowLayout() {
  // clang-format off
  static const WindowLayout layout{
      .name = names::kErrorWindow,
      .caption = "错误窗口",
      .outer = {424, 270},
      .taskbar_button = false,
      .always_on_top = true,
      .drag_by_background = true,  // the picture and the label drag it too; the edit box does not
      .dialog = true,
      .background = kWhite,
      .controls = {
          {.name = "图片框1", .kind = PictureBox, .rect = {19, 11, 80, 80}, .background = kWhite, .image = "error_picture", .accessible_name = "错误"},
          {.name = "标签1", .kind = Label, .rect = {114, 21, 294, 73}, .text = help::ErrorMessage(), .background = kWhite, .wrap_words = true},
          {.name = names::kReportEdit, .kind = EditBox, .rect = {16, 112, 392, 112}, .background = kWhite, .edit = kReportEditStyle, .accessible_name = "错误报告"},
      },
  };
  // clang-format on
  return layout;
}

}  // namespace qelvano
