/*
 * Pins every window layout to a hand-written table and checks the rules that backends and help
 * texts rely on. The main test walks AllLayouts and the expected table in step, comparing each
 * window's frame and then each control row in order, because row order is part of the layout. The
 * other tests look controls up by window and control name through Layout and Control; both record
 * a failure and return a fallback when a name is missing. Further tests cover edit-box styles,
 * container order, accessible names, label and timer links, and help and error texts that use CR
 * LF breaks, mention only real captions and show only the contacts that are set.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "ui/layouts/help_texts.hpp"
#include "ui/layouts/layouts.hpp"

namespace qelvano {
namespace {

using enum ControlKind;

// Rows expected to use a default-constructed FontChoice.
constexpr FontChoice kGui{};
// Builds the expected FontChoice for the Song typeface at a given pixel height; the weight is 400
// unless another is passed.
constexpr FontChoice Song(int pixel_height, int weight = 400) {
  return {kSongTypeface, pixel_height, weight};
}
constexpr Colour kFace = kButtonFace;
constexpr Colour kCyan = Rgb(0, 255, 255);
constexpr Colour kDarkRed = Rgb(128, 0, 0);

// Window-level expectations, each compared with the WindowLayout member of the same name;
// background is the window's fill colour.
struct Frame {
  std::string_view name;
  std::string_view caption;
  std::string_view class_name;
  Size outer;
  bool minimize_box;
  bool taskbar_button;
  bool always_on_top;
  bool drag_by_background;
  Colour background;
};

// flags: H hidden, D disabled, C checked, B default button, c centred, v vertically centred,
// w wraps at words.
struct Row {
  std::string_view name;
  ControlKind kind;
  Rect rect;
  // Name of the row that holds this one; empty for a control placed directly on the window.
  std::string_view container;
  // Tab page within a tab-control container, or -1 when the row sits on no page.
  int page;
  FontChoice font;
  Colour text_colour;
  Colour background;
  std::string_view flags;
  std::string_view text;
};

// One window: its frame and its control rows, in the exact order the layout must list them.
struct Expected {
  Frame frame;
  std::vector<Row> rows;
};

// The text of the hidden 标签6 row, kept here so the CR LF check can cover it too; it ends with two
// CR LF pairs.
constexpr std::string_view kLimitText =
    "为了防止程序在低配置机子上假死，现在只支持20000以内的数。\r\n\r\n";

// clang-format off
const std::vector<Expected>& ExpectedLayouts() {
  // Built on first use and kept for the whole run. Windows appear in AllLayouts order, and rows in
  // the order each layout lists its controls.
  static const std::vector<Expected> expected = {
      {{"主窗口", "Qelvano1.5", "velquist", {759, 272}, true, true, false, false, kFace}, {
          {"随机数1", Label, {24, 26, 128, 94}, "", -1, Song(48, 700), kBlack, kFace, "cv", ""},
          {"随机数2", Label, {168, 26, 128, 94}, "", -1, Song(48, 700), kBlack, kFace, "cv", ""},
          {"随机数3", Label, {312, 26, 128, 94}, "", -1, Song(48, 700), kBlack, kFace, "cv", ""},
          {"随机数4", Label, {456, 26, 128, 94}, "", -1, Song(48, 700), kBlack, kFace, "cv", ""},
          {"随机数5", Label, {600, 26, 128, 94}, "", -1, Song(48, 700), kBlack, kFace, "cv", ""},
          {"标签1", Label, {8, 142, 40, 16}, "", -1, kGui, kBlack, kFace, "v", "排除："},
          {"排除1", CheckBox, {60, 142, 16, 16}, "", -1, kGui, kBlack, kFace, "D", "选择框"},
          {"排除2", CheckBox, {215, 142, 16, 16}, "", -1, kGui, kBlack, kFace, "D", "选择框"},
          {"排除3", CheckBox, {370, 142, 16, 16}, "", -1, kGui, kBlack, kFace, "D", "选择框"},
          {"排除4", CheckBox, {525, 142, 16, 16}, "", -1, kGui, kBlack, kFace, "D", "选择框"},
          {"排除5", CheckBox, {682, 142, 16, 16}, "", -1, kGui, kBlack, kFace, "D", "选择框"},
          {"抽取", Button, {90, 175, 109, 26}, "", -1, Song(19), kBlack, kFace, "B", "抽取(1)"},
          {"暂存", Button, {313, 175, 109, 26}, "", -1, Song(19), kBlack, kFace, "", "暂存"},
          {"显示暂存区", Button, {536, 175, 109, 26}, "", -1, Song(19), kBlack, kFace, "", "显示暂存区"},
          {"按钮1", Button, {688, 177, 48, 24}, "", -1, kGui, kBlack, kFace, "H", "帮助"},
          {"抽取时钟1", Timer, {}, "", -1, kGui, kBlack, kFace, "", ""},
          {"抽取时钟2", Timer, {}, "", -1, kGui, kBlack, kFace, "", ""},
          {"抽取时钟3", Timer, {}, "", -1, kGui, kBlack, kFace, "", ""},
          {"抽取时钟4", Timer, {}, "", -1, kGui, kBlack, kFace, "", ""},
          {"抽取时钟5", Timer, {}, "", -1, kGui, kBlack, kFace, "", ""},
          {"通用对话框1", SaveDialog, {}, "", -1, kGui, kBlack, kFace, "", "保存随机数"},
      }},
      {{"设置", "设置", "", {353, 250}, false, false, false, false, kFace}, {
          {"选择夹1", TabControl, {-2, 0, 352, 176}, "", -1, kGui, kBlack, kFace, "", ""},
          {"保存", Button, {48, 184, 96, 24}, "", -1, kGui, kBlack, kFace, "B", "保存设置"},
          {"取消", Button, {184, 183, 104, 24}, "", -1, kGui, kBlack, kFace, "", "取消"},
          {"标签6", Label, {10, 32, 336, 24}, "选择夹1", 0, kGui, kBlack, kFace, "Hv", kLimitText},
          {"最小值框", EditBox, {146, 62, 136, 24}, "选择夹1", 0, kGui, kBlack, kWhite, "", ""},
          {"标签2", Label, {34, 55, 81, 40}, "选择夹1", 0, kGui, kBlack, kFace, "cv", "最小值"},
          {"标签1", Label, {33, 104, 81, 40}, "选择夹1", 0, kGui, kBlack, kFace, "cv", "最大值"},
          {"最大值框", EditBox, {146, 113, 136, 24}, "选择夹1", 0, kGui, kBlack, kWhite, "", ""},
          {"标签3", Label, {170, 120, 168, 24}, "选择夹1", 1, kGui, kBlack, kFace, "v", "<---双击删除"},
          {"排除", Button, {186, 88, 96, 24}, "选择夹1", 1, kGui, kBlack, kFace, "", "排除此号码"},
          {"未排除数框", ComboBox, {181, 46, 112, 20}, "选择夹1", 1, kGui, kBlack, kWhite, "", ""},
          {"排除数框", ListBox, {34, 40, 104, 104}, "选择夹1", 1, kGui, kBlack, kWhite, "", ""},
          {"分组框2", GroupBox, {82, 80, 256, 80}, "选择夹1", 2, kGui, kBlack, kFace, "", ""},
          {"标签5", Label, {8, 32, 96, 40}, "分组框2", -1, Song(12), kBlack, kFace, "w", "本功能测试中："},
          {"英文朗读", RadioButton, {136, 48, 80, 24}, "分组框2", -1, kGui, kBlack, kFace, "D", "英文朗读"},
          {"中文朗读", RadioButton, {136, 16, 80, 24}, "分组框2", -1, kGui, kBlack, kFace, "DC", "中文朗读"},
          {"选择框1", CheckBox, {16, 96, 48, 24}, "选择夹1", 2, kGui, kBlack, kFace, "", "语音"},
          {"分组框1", GroupBox, {18, 24, 320, 48}, "选择夹1", 2, kGui, kBlack, kFace, "", "颜色"},
          {"标签4", Label, {33, 14, 80, 24}, "分组框1", -1, kGui, kBlack, kFace, "v", "字体颜色设置："},
          {"颜色选择器1", ColourPicker, {168, 16, 120, 24}, "分组框1", -1, kGui, kBlack, kFace, "", ""},
      }},
      {{"暂存区", "暂存区", "", {380, 250}, false, false, false, false, kFace}, {
          {"编辑框1", EditBox, {15, 6, 344, 176}, "", -1, Song(16), kBlack, kWhite, "", ""},
          {"按钮1", Button, {125, 191, 123, 24}, "", -1, kGui, kBlack, kFace, "", "到剪切板"},
      }},
      {{"帮助", "帮助", "", {409, 331}, false, true, false, false, kFace}, {
          {"列表框1", ListBox, {16, 23, 96, 208}, "", -1, kGui, kBlack, kCyan, "", ""},
          {"选择夹1", TabControl, {120, 24, 272, 232}, "", -1, kGui, kBlack, kFace, "", ""},
          {"编辑框1", EditBox, {0, 0, 260, 208}, "选择夹1", 0, Song(14, 700), kBlack, kWhite, "", help::kIntroduction},
          {"编辑框2", EditBox, {0, 0, 260, 208}, "选择夹1", 1, kGui, kDarkRed, kWhite, "", help::kVersions},
          {"编辑框3", EditBox, {0, 0, 260, 208}, "选择夹1", 2, kGui, kDarkRed, kWhite, "", help::kDraw},
          {"编辑框4", EditBox, {0, 0, 260, 208}, "选择夹1", 3, kGui, kDarkRed, kWhite, "", help::kExclusions},
          {"编辑框5", EditBox, {0, 0, 260, 208}, "选择夹1", 4, kGui, kDarkRed, kWhite, "", help::kHotkey},
          {"编辑框6", EditBox, {0, 0, 260, 208}, "选择夹1", 7, Song(14, 700), kBlack, kWhite, "", help::Improve()},
          {"编辑框7", EditBox, {0, 0, 260, 208}, "选择夹1", 5, kGui, kDarkRed, kWhite, "", help::Voice()},
          {"编辑框8", EditBox, {0, 0, 260, 208}, "选择夹1", 6, kGui, kDarkRed, kWhite, "", help::kFontColour},
          {"按钮1", Button, {145, 259, 96, 24}, "", -1, kGui, kBlack, kFace, "B", "确定"},
      }},
      {{"错误窗口", "错误窗口", "", {424, 270}, false, false, true, true, kWhite}, {
          {"图片框1", PictureBox, {19, 11, 80, 80}, "", -1, kGui, kBlack, kWhite, "", ""},
          {"标签1", Label, {114, 21, 294, 73}, "", -1, kGui, kBlack, kWhite, "w", help::ErrorMessage()},
          {"编辑框1", EditBox, {16, 112, 392, 112}, "", -1, kGui, kBlack, kWhite, "", ""},
      }},
  };
  return expected;
}
// clang-format on

auto Tie(const Rect& r) {
  return std::tuple(r.left, r.top, r.width, r.height);
}
auto Tie(const FontChoice& f) {
  return std::tuple(f.face, f.pixel_height, f.weight);
}
auto Tie(const EditStyle& e) {
  return std::tuple(e.multi_line, e.read_only, e.integer_input, e.max_length, e.wrap,
                    e.vertical_scroll, e.lower_case, e.border);
}

// Linear search by window name. A miss records a failure but still returns the first layout, so
// the caller gets a valid reference and the test keeps running.
const WindowLayout& Layout(std::string_view window) {
  for (const WindowLayout* layout : AllLayouts()) {
    if (layout->name == window) return *layout;
  }
  ADD_FAILURE() << "no layout " << window;
  return *AllLayouts().front();
}

// Same pattern as Layout, for one control of a window; on a miss it returns the window's first
// control.
const ControlRow& Control(std::string_view window, std::string_view control) {
  const WindowLayout& layout = Layout(window);
  for (const ControlRow& c : layout.controls) {
    if (c.name == control) return c;
  }
  ADD_FAILURE() << "no control " << window << "/" << control;
  return layout.controls.front();
}

TEST(Layouts, MatchTheirTablesRowByRow) {
  const std::vector<Expected>& expected = ExpectedLayouts();
  // ASSERT rather than EXPECT, because the indexing below needs both lists to have the same
  // length.
  ASSERT_EQ(AllLayouts().size(), expected.size());
  for (std::size_t w = 0; w < expected.size(); ++w) {
    const WindowLayout& layout = *AllLayouts()[w];
    const Frame& frame = expected[w].frame;
    SCOPED_TRACE(std::string(frame.name));
    EXPECT_EQ(layout.name, frame.name);
    EXPECT_EQ(layout.caption, frame.caption);
    EXPECT_EQ(layout.class_name, frame.class_name);
    EXPECT_EQ(layout.outer.width, frame.outer.width);
    EXPECT_EQ(layout.outer.height, frame.outer.height);
    EXPECT_EQ(layout.minimize_box, frame.minimize_box);
    EXPECT_EQ(layout.taskbar_button, frame.taskbar_button);
    EXPECT_EQ(layout.always_on_top, frame.always_on_top);
    EXPECT_EQ(layout.drag_by_background, frame.drag_by_background);
    EXPECT_EQ(layout.background, frame.background);

    // Row order is the focus order and decides which default button Enter finds first.
    const std::vector<Row>& rows = expected[w].rows;
    // Stops before rows[i] and controls[i] could run past the shorter list.
    ASSERT_EQ(layout.controls.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const Row& row = rows[i];
      const ControlRow& c = layout.controls[i];
      SCOPED_TRACE(std::string(row.name));
      // A flag is on when its letter appears anywhere in the flags string, so "DC" means disabled
      // and checked.
      const auto flag = [&](char f) { return row.flags.find(f) != std::string_view::npos; };
      EXPECT_EQ(c.name, row.name);
      EXPECT_EQ(c.kind, row.kind);
      EXPECT_EQ(Tie(c.rect), Tie(row.rect));
      EXPECT_EQ(c.container, row.container);
      EXPECT_EQ(c.page, row.page);
      EXPECT_EQ(Tie(c.font), Tie(row.font));
      EXPECT_EQ(c.text_colour, row.text_colour);
      EXPECT_EQ(c.background, row.background);
      EXPECT_EQ(c.visible, !flag('H'));
      EXPECT_EQ(c.enabled, !flag('D'));
      EXPECT_EQ(c.checked, flag('C'));
      EXPECT_EQ(c.default_button, flag('B'));
      // Only 'c' selects centring; every other row expects left alignment.
      EXPECT_EQ(c.align, flag('c') ? Align::Centre : Align::Left);
      EXPECT_EQ(c.vertical_centre, flag('v'));
      EXPECT_EQ(c.wrap_words, flag('w'));
      EXPECT_EQ(c.text, row.text);
    }
  }
}

TEST(Layouts, EditBoxesHaveTheirInputModes) {
  // Designated initializers leave every unnamed member at EditStyle's default, so each case spells
  // out only what differs.
  const EditStyle integer{.integer_input = true, .max_length = 5};
  const EditStyle help_page{.multi_line = true,
                            .read_only = true,
                            .wrap = true,
                            .vertical_scroll = true,
                            .border = false};
  const struct {
    std::string_view window, control;
    EditStyle style;
  } cases[] = {
      {"设置", "最小值框", integer},
      {"设置", "最大值框", integer},
      {"暂存区",
       "编辑框1",
       {.multi_line = true, .max_length = 2000, .wrap = true, .vertical_scroll = true}},
      {"错误窗口", "编辑框1", {.multi_line = true, .wrap = true, .lower_case = true}},
      {"帮助", "编辑框1", help_page},
      {"帮助", "编辑框2", help_page},
      {"帮助", "编辑框3", help_page},
      {"帮助", "编辑框4", help_page},
      {"帮助", "编辑框5", help_page},
      {"帮助", "编辑框6", help_page},
      {"帮助", "编辑框7", help_page},
      {"帮助", "编辑框8", help_page},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Tie(Control(c.window, c.control).edit), Tie(c.style)) << c.window << "/" << c.control;
  }
}

TEST(Layouts, ListsTabsTimersDialogAndPicture) {
  // k from 1 to 5 builds the names 抽取时钟1 to 抽取时钟5.
  for (int k = 1; k <= 5; ++k) {
    EXPECT_EQ(Control("主窗口", "抽取时钟" + std::to_string(k)).timer_period, 1) << k;
  }
  const ControlRow& dialog = Control("主窗口", "通用对话框1");
  EXPECT_EQ(dialog.filter, "文本文件（*.txt）|*.txt");
  EXPECT_EQ(dialog.default_extension, "txt");

  const ControlRow& tabs = Control("设置", "选择夹1");
  // These tab captions also count as captions that help texts may put in brackets.
  EXPECT_EQ(tabs.items, (std::vector<std::string_view>{"取值范围", "排除", "配色和语音"}));
  EXPECT_EQ(tabs.page_count, 3);
  EXPECT_TRUE(tabs.tab_strip);
  EXPECT_EQ(Control("设置", "未排除数框").dropped_height, 160);
  EXPECT_EQ(Control("设置", "未排除数框").item_extra_height, 1);
  EXPECT_EQ(Control("设置", "排除数框").item_extra_height, 1);
  EXPECT_TRUE(Control("设置", "未排除数框").items.empty());

  const ControlRow& pages = Control("帮助", "选择夹1");
  EXPECT_EQ(pages.page_count, 10);
  EXPECT_FALSE(pages.tab_strip);
  EXPECT_EQ(Control("帮助", "列表框1").item_extra_height, 1);

  EXPECT_EQ(Control("错误窗口", "图片框1").image, "error_picture");
}

TEST(Layouts, MainMenuHasSixItemsInOrder) {
  const WindowLayout& main = Layout("主窗口");
  // ASSERT stops the test before menus[0] is read from an empty list.
  ASSERT_EQ(main.menus.size(), 1u);
  EXPECT_EQ(main.menus[0].name, "主菜单");
  EXPECT_EQ(main.menus[0].items,
            (std::vector<std::string_view>{"保存暂存数据", "关联快捷键", "卸载快捷键", "设置",
                                           "帮助", "退出"}));
  // Every other window must have no menu at all.
  for (const WindowLayout* layout : AllLayouts()) {
    if (layout != &main) {
      EXPECT_TRUE(layout->menus.empty()) << layout->name;
    }
  }
}

// A backend builds controls in row order, so a container must come before what it holds.
TEST(Layouts, NamesAreUniqueAndContainersPrecedeTheirControls) {
  for (const WindowLayout* layout : AllLayouts()) {
    SCOPED_TRACE(std::string(layout->name));
    // Names are collected in row order, so a container already in seen when its child is reached
    // must have come earlier.
    std::set<std::string_view> seen;
    for (const ControlRow& c : layout->controls) {
      SCOPED_TRACE(std::string(c.name));
      EXPECT_TRUE(seen.insert(c.name).second) << "duplicate name";
      // A row placed directly on the window carries no page.
      if (c.container.empty()) {
        EXPECT_EQ(c.page, -1);
        continue;
      }
      // Searches the whole window, so a container that is missing altogether can be told apart
      // from one that only comes later.
      const auto it = std::find_if(layout->controls.begin(), layout->controls.end(),
                                   [&](const ControlRow& o) { return o.name == c.container; });
      ASSERT_NE(it, layout->controls.end()) << "unknown container " << c.container;
      EXPECT_TRUE(seen.contains(c.container)) << "container comes later";
      // A tab child must name a page in [0, page_count); the only other container allowed, a group
      // box, takes no page.
      if (it->kind == TabControl) {
        EXPECT_GE(c.page, 0);
        EXPECT_LT(c.page, it->page_count);
      } else {
        EXPECT_EQ(it->kind, GroupBox);
        EXPECT_EQ(c.page, -1);
      }
    }
  }
}

// The eight help topics; Voice and Improve are function calls, the rest are constants.
std::vector<std::string_view> TopicTexts() {
  return {help::kIntroduction, help::kVersions, help::kDraw,       help::kExclusions,
          help::kHotkey,       help::Voice(),   help::kFontColour, help::Improve()};
}

// Every \n must follow a \r, and every \r must be followed by a \n. Example: "a\r\nb" passes,
// while "a\nb" and a text ending in a lone \r fail.
bool OnlyCrLfBreaks(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) return false;
    if (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')) return false;
  }
  return true;
}

TEST(HelpTopics, TextsAreSeveralCrLfLines) {
  for (std::string_view text : TopicTexts()) {
    EXPECT_TRUE(OnlyCrLfBreaks(text)) << text;
    // Three or more newlines mean at least four lines.
    EXPECT_GE(std::count(text.begin(), text.end(), '\n'), 3) << text;
  }
  EXPECT_TRUE(OnlyCrLfBreaks(help::ErrorMessage()));
  EXPECT_TRUE(OnlyCrLfBreaks(kLimitText));
}

// A name in 【】 must be a caption the user can find: a button, a menu item or a tab.
TEST(HelpTopics, BracketedNamesAreRealCaptions) {
  // Everything a user can read as a caption: control texts, tab captions and menu items from every
  // window.
  std::set<std::string_view> captions;
  for (const WindowLayout* layout : AllLayouts()) {
    for (const ControlRow& c : layout->controls) {
      captions.insert(c.text);
      if (c.kind == TabControl) captions.insert(c.items.begin(), c.items.end());
    }
    for (const MenuItems& menu : layout->menus)
      captions.insert(menu.items.begin(), menu.items.end());
  }
  const std::string_view open = "【", close = "】";
  std::set<std::string_view> mentioned;
  for (std::string_view text : TopicTexts()) {
    // at is moved past the opening bracket, which is several bytes in UTF-8, before the close is
    // searched for; the next search for an opening bracket starts from there.
    for (auto at = text.find(open); at != std::string_view::npos; at = text.find(open, at)) {
      at += open.size();
      const auto end = text.find(close, at);
      // An unclosed bracket stops the test.
      ASSERT_NE(end, std::string_view::npos) << text;
      const std::string_view name = text.substr(at, end - at);
      EXPECT_TRUE(captions.contains(name)) << name;
      mentioned.insert(name);
    }
  }
  // Each of these captions must be mentioned at least once across all the topics.
  for (std::string_view name :
       {"抽取(1)", "暂存", "显示暂存区", "设置", "关联快捷键", "配色和语音"}) {
    EXPECT_TRUE(mentioned.contains(name)) << name;
  }
  EXPECT_NE(help::kHotkey.find("Ctrl+Alt+R"), std::string_view::npos);
  EXPECT_NE(help::kExclusions.find("25"), std::string_view::npos);
}

// Splits on CR LF and always keeps the tail, so a text that ends in CR LF yields a final empty
// line. Example: "a\r\n\r\n" gives {"a", "", ""}.
std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  for (auto end = text.find("\r\n"); end != std::string_view::npos; end = text.find("\r\n")) {
    lines.push_back(text.substr(0, end));
    text.remove_prefix(end + 2);
  }
  lines.push_back(text);
  return lines;
}

// Matches whole lines only, so a bare label does not match a line that continues after it.
bool HasLine(std::string_view text, std::string_view line) {
  const std::vector<std::string_view> lines = Lines(text);
  return std::ranges::find(lines, line) != lines.end();
}

// The test build keeps the shipped default, where no contact is set: the error message keeps its
// contact lines with empty brackets, and nothing shows an address, a web page or a QQ number that
// nobody owns.
TEST(ContactTexts, ThisBuildShowsNoContacts) {
  // The two trailing empty entries mean the error message ends with two CR LF pairs.
  EXPECT_EQ(Lines(help::ErrorMessage()),
            (std::vector<std::string_view>{"程序发生严重错误！现在需要关闭！",
                                           "为了程序的改进，请把以下信息反馈给我们！",
                                           "联系QQ：  【】", "联系邮箱：【】", "", ""}));
  std::vector<std::string_view> texts = TopicTexts();
  texts.push_back(help::ErrorMessage());
  for (std::string_view text : texts) {
    // Any of these substrings would show an email address or a web link.
    for (std::string_view address : {"@", "http", "www."})
      EXPECT_EQ(text.find(address), std::string_view::npos) << address << " in " << text;
    // A QQ number or a telephone number is a long run of digits.
    int run = 0, longest = 0;
    for (char c : text) {
      // run counts consecutive ASCII digits and resets on any other byte; longest keeps the
      // largest run seen.
      run = c >= '0' && c <= '9' ? run + 1 : 0;
      longest = std::max(longest, run);
    }
    // Runs of up to four digits pass; five in a row fail.
    EXPECT_LT(longest, 5) << text;
  }
  EXPECT_EQ(Lines(help::Improve()).back(), "作者：Qelvano 开发组");
  // Unlike the error message, which keeps that contact line with empty brackets, the default
  // improve text leaves the label out entirely.
  EXPECT_EQ(help::Improve().find("QQ"), std::string_view::npos) << help::Improve();
}

// Each contact that is set shows in its own line; one that is not leaves its line out of the
// help topics and its brackets empty in the error message.
TEST(ContactTexts, ShowEachContactThatIsSet) {
  // One set with every contact, two with only one each, and one with none, so each line is seen
  // both present and absent.
  const help::Contacts all{.qq = "87654321",
                           .email = "teacher@school.example",
                           .homepage = "https://school.example/qelvano",
                           .sam_voice_url = "https://school.example/sam"};
  const help::Contacts only_email{
      .qq = "", .email = all.email, .homepage = "", .sam_voice_url = ""};
  const help::Contacts only_qq{.qq = all.qq, .email = "", .homepage = "", .sam_voice_url = ""};
  const help::Contacts none{.qq = "", .email = "", .homepage = "", .sam_voice_url = ""};
  for (const help::Contacts& contacts : {all, only_email, only_qq, none}) {
    const std::string error = help::ErrorMessageText(contacts);
    const std::string improve = help::ImproveText(contacts);
    const std::string voice = help::VoiceText(contacts);
    SCOPED_TRACE(improve);
    for (std::string_view text :
         {std::string_view(error), std::string_view(improve), std::string_view(voice)})
      EXPECT_TRUE(OnlyCrLfBreaks(text)) << text;
    // The error message keeps both contact lines whatever is set, with the value or nothing
    // between the brackets, and always has six lines.
    EXPECT_TRUE(HasLine(error, "联系QQ：  【" + std::string(contacts.qq) + "】")) << error;
    EXPECT_TRUE(HasLine(error, "联系邮箱：【" + std::string(contacts.email) + "】")) << error;
    EXPECT_EQ(Lines(error).size(), 6u) << error;

    const struct {
      std::string_view label, value;
    } contact_lines[] = {
        {"QQ：", contacts.qq}, {"电子邮箱：", contacts.email}, {"发布页面：", contacts.homepage}};
    // A label's line must appear exactly when its value is non-empty, and it must then hold the
    // value right after the label.
    for (const auto& contact : contact_lines) {
      const bool shown = std::ranges::any_of(
          Lines(improve), [&](std::string_view line) { return line.starts_with(contact.label); });
      EXPECT_EQ(shown, !contact.value.empty()) << contact.label;
      if (!contact.value.empty()) {
        EXPECT_TRUE(HasLine(improve, std::string(contact.label) + std::string(contact.value)));
      }
    }
    EXPECT_TRUE(HasLine(improve, "作者：Qelvano 开发组"));

    // The ending of the voice text depends only on whether sam_voice_url is set.
    if (contacts.sam_voice_url.empty()) {
      EXPECT_TRUE(voice.ends_with("一些精简版的系统可能没有它，这时只能用中文朗读。")) << voice;
    } else {
      EXPECT_TRUE(
          voice.ends_with("可以从下面的地址下载：\r\n" + std::string(contacts.sam_voice_url)))
          << voice;
    }
  }
}

// What screen readers call each control that takes the focus or names a choice, as a sighted user
// would say it: the caption, or the layout's accessible name where the caption says nothing (the
// 排除 boxes' hidden "选择框", boxes named by a label beside them, lists by what they hold).
// Labels and displays are read by what they show and are left out.
TEST(Layouts, ScreenReadersHearEachControlByTheNameASightedUserGives) {
  using Spoken = std::vector<std::pair<std::string_view, std::string_view>>;
  const std::vector<std::pair<std::string_view, Spoken>> expected = {
      {"主窗口",
       {{"排除1", "排除第1个数"},
        {"排除2", "排除第2个数"},
        {"排除3", "排除第3个数"},
        {"排除4", "排除第4个数"},
        {"排除5", "排除第5个数"},
        {"抽取", "抽取(1)"},
        {"暂存", "暂存"},
        {"显示暂存区", "显示暂存区"},
        {"按钮1", "帮助"}}},
      {"设置",
       {{"保存", "保存设置"},
        {"取消", "取消"},
        {"最小值框", "最小值"},
        {"最大值框", "最大值"},
        {"排除", "排除此号码"},
        {"未排除数框", "未排除的数"},
        {"排除数框", "已排除的数"},
        {"分组框2", "朗读语言"},
        {"英文朗读", "英文朗读"},
        {"中文朗读", "中文朗读"},
        {"选择框1", "语音"},
        {"分组框1", "颜色"},
        {"颜色选择器1", "字体颜色"}}},
      {"暂存区", {{"编辑框1", "暂存区"}, {"按钮1", "到剪切板"}}},
      {"帮助",
       {{"列表框1", "帮助主题"},
        {"编辑框1", "简介"},
        {"编辑框2", "版本"},
        {"编辑框3", "功能：抽取"},
        {"编辑框4", "功能：排除数"},
        {"编辑框5", "功能：快捷键"},
        {"编辑框6", "协助改进"},
        {"编辑框7", "功能：语音功能"},
        {"编辑框8", "功能：字体颜色"},
        {"按钮1", "确定"}}},
      {"错误窗口", {{"图片框1", "错误"}, {"编辑框1", "错误报告"}}},
  };
  // Every control name from every window, so an accessible name can be checked against all
  // internal names.
  std::set<std::string_view> internal;
  for (const WindowLayout* layout : AllLayouts()) {
    for (const ControlRow& row : layout->controls)
      internal.insert(row.name);
  }
  for (const auto& [window, names] : expected) {
    const std::string_view wanted = window;
    // Dereferenced without a check, so each window in the expected list must exist.
    const WindowLayout* layout = *std::ranges::find_if(
        AllLayouts(), [wanted](const WindowLayout* l) { return l->name == wanted; });
    Spoken spoken;
    for (const ControlRow& row : layout->controls) {
      // Labels and displays are read by what they show, and timers, dialogs and tab controls are
      // not in the expected lists, so all of these are skipped.
      if (row.kind == Label || row.kind == Timer || row.kind == SaveDialog ||
          row.kind == TabControl) {
        continue;
      }
      // An accessible name replaces the caption only when it is set.
      const std::string_view name = row.accessible_name.empty() ? row.text : row.accessible_name;
      spoken.emplace_back(row.name, name);
      // Where a caption and a control name coincide (暂存, 取消, 中文朗读), the caption is meant.
      if (name != row.text) {
        EXPECT_FALSE(internal.contains(name)) << window << " " << name;
      }
    }
    EXPECT_EQ(spoken, names) << window;
  }
}

// The links a backend follows: a label that names a control, and the display a timer rolls.
TEST(Layouts, LabelsAndRolledDisplaysAreLabelsOfTheSameWindow) {
  std::vector<std::tuple<std::string_view, std::string_view, std::string_view>> links;
  for (const WindowLayout* layout : AllLayouts()) {
    for (const ControlRow& row : layout->controls) {
      // Both label and drives are checked: each non-empty one must name a Label row in the same
      // window.
      for (std::string_view linked : {row.label, row.drives}) {
        if (linked.empty()) continue;
        const ControlRow* target = layout->Find(linked);
        ASSERT_NE(target, nullptr) << row.name << " -> " << linked;
        EXPECT_EQ(target->kind, Label) << row.name << " -> " << linked;
        links.emplace_back(layout->name, row.name, linked);
      }
    }
  }
  const decltype(links) expected = {
      {"主窗口", "抽取时钟1", "随机数1"}, {"主窗口", "抽取时钟2", "随机数2"},
      {"主窗口", "抽取时钟3", "随机数3"}, {"主窗口", "抽取时钟4", "随机数4"},
      {"主窗口", "抽取时钟5", "随机数5"}, {"设置", "最小值框", "标签2"},
      {"设置", "最大值框", "标签1"},      {"设置", "颜色选择器1", "标签4"},
  };
  // Links are gathered in window order and then row order, so the expected list fixes that order
  // too.
  EXPECT_EQ(links, expected);
  std::vector<std::string_view> dialogs;
  for (const WindowLayout* layout : AllLayouts()) {
    // Every window except the main one must be flagged as a dialog, in AllLayouts order.
    if (layout->dialog) dialogs.push_back(layout->name);
  }
  EXPECT_EQ(dialogs, (std::vector<std::string_view>{"设置", "暂存区", "帮助", "错误窗口"}));
}

}  // namespace
}  // namespace qelvano
