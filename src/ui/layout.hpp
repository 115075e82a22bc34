// Window layouts as data: what a window and each of its controls look like when the window is
// created. The behaviour of controls at run time is the control model's (gui.hpp), not this file's.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace qelvano {

// 0x00BBGGRR, red in the low byte.
using Colour = std::uint32_t;

constexpr Colour Rgb(unsigned red, unsigned green, unsigned blue) {
  return red | (green << 8) | (blue << 16);
}
inline constexpr Colour kBlack = Rgb(0, 0, 0);
inline constexpr Colour kWhite = Rgb(255, 255, 255);
// The platform's button-face colour; backends draw it in their own shade.
inline constexpr Colour kButtonFace = 0xFF000000;

struct Rect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

struct Point {
  int x = 0;
  int y = 0;
};

enum class ControlKind {
  Label,
  Button,
  CheckBox,
  RadioButton,
  EditBox,
  ListBox,
  ComboBox,
  TabControl,
  GroupBox,
  ColourPicker,
  PictureBox,
  Timer,
  SaveDialog,
};

// An empty face means the system's default GUI font; pixel_height is the character height.
struct FontChoice {
  std::string_view face{};
  int pixel_height = 0;
  int weight = 400;
};

inline constexpr std::string_view kSongTypeface = "宋体";

enum class Align { Left, Centre };

struct EditStyle {
  bool multi_line = false;
  bool read_only = false;
  bool integer_input = false;  // only "-" and digits typed; normalised on leaving the box
  int max_length = 0;          // characters the user can type; 0 = no limit
  bool wrap = false;
  bool vertical_scroll = false;
  bool lower_case = false;
  bool border = true;
};

struct ControlRow {
  std::string_view name{};
  ControlKind kind = ControlKind::Label;
  Rect rect{};
  std::string_view container{};  // a tab control or group box; empty = the window's client area
  int page = -1;                 // page of the tab control the control stands on
  std::string_view text{};       // caption, content, or a save dialog's title
  FontChoice font{};
  Colour text_colour = kBlack;
  Colour background = kButtonFace;
  Align align = Align::Left;     // labels and edit boxes; buttons always centre their captions
  bool vertical_centre = false;  // labels: one line, centred vertically (else from the top)
  bool visible = true;
  bool enabled = true;
  bool checked = false;
  bool default_button = false;
  bool wrap_words = false;  // labels
  EditStyle edit{};
  std::vector<std::string_view> items{};  // list items, tab captions
  int page_count = 0;                     // tab controls: pages (a page container has no strip)
  bool tab_strip = true;
  int timer_period = 0;
  int item_extra_height = 0;
  int dropped_height = 0;                // combo boxes: height with the list dropped down
  std::string_view filter{};             // save dialog: "caption|pattern"
  std::string_view default_extension{};  // save dialog
  std::string_view image{};              // picture boxes: the embedded image's name
  // What a screen reader calls the control, as a sighted user would name it; empty = its caption
  // (a label: its text). The control's own name above never reaches a screen reader.
  std::string_view accessible_name{};
  std::string_view label{};   // the label beside the control that names it on screen
  std::string_view drives{};  // timers: the label each tick rewrites, which rolls while it runs
};

struct Size {
  int width = 0;
  int height = 0;
};

struct MenuItems {
  std::string_view name{};
  std::vector<std::string_view> items{};
};

struct WindowLayout {
  std::string_view name{};
  std::string_view caption{};
  std::string_view class_name{};  // what other processes find the window by; empty = none
  Size outer{};
  bool minimize_box = false;
  bool taskbar_button = true;
  bool always_on_top = false;
  bool drag_by_background = false;
  bool dialog = false;  // screen readers announce it as a dialog (it opens modally)
  Colour background = kButtonFace;
  std::vector<ControlRow> controls{};
  std::vector<MenuItems> menus{};

  const ControlRow* Find(std::string_view control) const;
  // Whether a timer of the window rewrites the label (a display that rolls).
  bool Rolls(std::string_view label) const;
};

}  // namespace qelvano
