#include <array>
#include <string>

#include "core/build_info.hpp"
#include "ui/layouts/layouts.hpp"
#include "ui/names.hpp"

namespace qelvano {
namespace {

constexpr FontChoice kDisplayFont{.face = kSongTypeface, .pixel_height = 48, .weight = 700};
constexpr FontChoice kButtonFont{.face = kSongTypeface, .pixel_height = 19};
constexpr std::string_view kCheckCaption = "选择框";  // at 16 x 16 only the box shows
// Screen readers tell the 排除 boxes apart by the display each one stands under. The label 排除：
// beside them is not linked: readers would give its text to each box instead of these names.
constexpr std::array<std::string_view, 5> kExcludeBoxNames = {
    "排除第1个数", "排除第2个数", "排除第3个数", "排除第4个数", "排除第5个数"};

using enum ControlKind;
using names::kDisplays, names::kDrawTimers, names::kExcludeBoxes;

}  // namespace

const WindowLayout& MainWindowLayout() {
  // The name and the version's major.minor, "Qelvano1.5".
  static const std::string caption =
      std::string(kProgramName) + std::string(build_info::kVersionMajorMinor);
  // clang-format off
  static const WindowLayout layout{
      .name = names::kMainWindow,
      .caption = caption,
      .class_name = "velquist",  // a second instance finds this window by class and caption
      .outer = {759, 272},
      .minimize_box = true,
      .taskbar_button = true,
      .controls = {
          // Displays stand 144 px apart; each 排除k check box stands under its display.
          {.name = kDisplays[0], .kind = Label, .rect = {24, 26, 128, 94}, .font = kDisplayFont, .align = Align::Centre, .vertical_centre = true},
          {.name = kDisplays[1], .kind = Label, .rect = {168, 26, 128, 94}, .font = kDisplayFont, .align = Align::Centre, .vertical_centre = true},
          {.name = kDisplays[2], .kind = Label, .rect = {312, 26, 128, 94}, .font = kDisplayFont, .align = Align::Centre, .vertical_centre = true},
          {.name = kDisplays[3], .kind = Label, .rect = {456, 26, 128, 94}, .font = kDisplayFont, .align = Align::Centre, .vertical_centre = true},
          {.name = kDisplays[4], .kind = Label, .rect = {600, 26, 128, 94}, .font = kDisplayFont, .align = Align::Centre, .vertical_centre = true},
          {.name = names::kExcludeLabel, .kind = Label, .rect = {8, 142, 40, 16}, .text = "排除：", .vertical_centre = true},
          {.name = kExcludeBoxes[0], .kind = CheckBox, .rect = {60, 142, 16, 16}, .text = kCheckCaption, .enabled = false, .accessible_name = kExcludeBoxNames[0]},
          {.name = kExcludeBoxes[1], .kind = CheckBox, .rect = {215, 142, 16, 16}, .text = kCheckCaption, .enabled = false, .accessible_name = kExcludeBoxNames[1]},
          {.name = kExcludeBoxes[2], .kind = CheckBox, .rect = {370, 142, 16, 16}, .text = kCheckCaption, .enabled = false, .accessible_name = kExcludeBoxNames[2]},
          {.name = kExcludeBoxes[3], .kind = CheckBox, .rect = {525, 142, 16, 16}, .text = kCheckCaption, .enabled = false, .accessible_name = kExcludeBoxNames[3]},
          {.name = kExcludeBoxes[4], .kind = CheckBox, .rect = {682, 142, 16, 16}, .text = kCheckCaption, .enabled = false, .accessible_name = kExcludeBoxNames[4]},
          {.name = names::kDrawButton, .kind = Button, .rect = {90, 175, 109, 26}, .text = "抽取(1)", .font = kButtonFont, .default_button = true},
          {.name = names::kStashButton, .kind = Button, .rect = {313, 175, 109, 26}, .text = "暂存", .font = kButtonFont},
          {.name = names::kShowStashButton, .kind = Button, .rect = {536, 175, 109, 26}, .text = "显示暂存区", .font = kButtonFont},
          // Shown by the start-up sequence on a first run only.
          {.name = names::kHelpButton, .kind = Button, .rect = {688, 177, 48, 24}, .text = "帮助", .visible = false},
          {.name = kDrawTimers[0], .kind = Timer, .timer_period = 1, .drives = kDisplays[0]},
          {.name = kDrawTimers[1], .kind = Timer, .timer_period = 1, .drives = kDisplays[1]},
          {.name = kDrawTimers[2], .kind = Timer, .timer_period = 1, .drives = kDisplays[2]},
          {.name = kDrawTimers[3], .kind = Timer, .timer_period = 1, .drives = kDisplays[3]},
          {.name = kDrawTimers[4], .kind = Timer, .timer_period = 1, .drives = kDisplays[4]},
          {.name = names::kSaveDialog, .kind = SaveDialog, .text = "保存随机数", .filter = "文本文件（*.txt）|*.txt", .default_extension = "txt"},
      },
      // Opened as a context menu only; the window shows no menu bar.
      .menus = {{
          .name = names::kMainMenu,
          .items = {names::kMenuSaveStash, names::kMenuInstallHotkey, names::kMenuRemoveHotkey,
                    names::kMenuSettings, names::kMenuHelp, names::kMenuExit},
      }},
  };
  // clang-format on
  return layout;
}

}  // namespace qelvano
