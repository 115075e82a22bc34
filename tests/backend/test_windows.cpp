/*
 * Three window layouts for the Qt backend tests, the fixture members that open and observe them,
 * and helpers that drive Qt's event loop from test code. Each layout is a function-local static,
 * built once on first call. Layouts() hands the fixture's Gui pointers to those statics. Settle
 * runs a nested event loop for a fixed time, and WaitFor repeats it in 5 ms rounds until a
 * condition holds. Record binds handlers that append "<kind> <control>" strings to events, and Saw
 * searches that list.
 */
#include "test_windows.hpp"

#include <QTest>
#include <algorithm>
#include <array>

namespace qelvano {

using enum ControlKind;

const WindowLayout& PanelLayout() {
  // clang-format off
  static const WindowLayout layout{
      .name = "面板",
      .caption = "面板窗口",
      .outer = {420, 320},
      .minimize_box = true,
      .controls = {
          {.name = "显示", .kind = Label, .rect = {10, 10, 128, 94}, .font = {.face = kSongTypeface, .pixel_height = 48, .weight = 700}, .align = Align::Centre, .vertical_centre = true},
          {.name = "说明", .kind = Label, .rect = {150, 10, 80, 16}, .text = "排除：\r\n", .vertical_centre = true},
          {.name = "选择", .kind = CheckBox, .rect = {150, 30, 16, 16}, .text = "选择框"},
          {.name = "确定", .kind = Button, .rect = {10, 120, 100, 26}, .text = "确定", .font = {.face = kSongTypeface, .pixel_height = 19}, .default_button = true},
          {.name = "普通", .kind = Button, .rect = {120, 120, 100, 26}, .text = "普通"},
          {.name = "数框", .kind = EditBox, .rect = {240, 10, 136, 24}, .background = kWhite, .edit = {.integer_input = true, .max_length = 5}},
          {.name = "文本", .kind = EditBox, .rect = {240, 40, 136, 60}, .background = kWhite, .edit = {.multi_line = true, .max_length = 8, .wrap = true, .vertical_scroll = true, .lower_case = true}},
          {.name = "列表", .kind = ListBox, .rect = {10, 160, 100, 80}, .background = Rgb(0, 255, 255), .items = {"一", "二", "三"}, .item_extra_height = 1},
          {.name = "组合", .kind = ComboBox, .rect = {120, 160, 100, 20}, .background = kWhite, .items = {"甲", "乙", "丙"}, .dropped_height = 120},
          {.name = "页", .kind = TabControl, .rect = {230, 110, 180, 130}, .items = {"甲页", "乙页"}, .page_count = 2},
          {.name = "甲框", .kind = EditBox, .rect = {10, 40, 100, 24}, .container = "页", .page = 0},
          {.name = "乙标签", .kind = Label, .rect = {10, 30, 100, 20}, .container = "页", .page = 1, .text = "乙"},
          {.name = "乙按钮", .kind = Button, .rect = {10, 60, 100, 24}, .container = "页", .page = 1, .text = "乙按钮"},
          {.name = "组", .kind = GroupBox, .rect = {10, 245, 300, 40}, .text = "组"},
          {.name = "单选1", .kind = RadioButton, .rect = {8, 14, 60, 20}, .container = "组", .text = "一", .checked = true},
          {.name = "单选2", .kind = RadioButton, .rect = {70, 14, 60, 20}, .container = "组", .text = "二"},
          {.name = "颜色", .kind = ColourPicker, .rect = {140, 12, 120, 24}, .container = "组"},
          {.name = "图片", .kind = PictureBox, .rect = {150, 60, 40, 40}, .image = "error_picture"},
          {.name = "时钟", .kind = Timer, .timer_period = 0},
          {.name = "对话框", .kind = SaveDialog, .text = "保存随机数", .filter = "文本文件（*.txt）|*.txt", .default_extension = "txt"},
      },
      .menus = {{.name = "菜单", .items = {"一项", "二项", "三项"}}},
  };
  // clang-format on
  return layout;
}

const WindowLayout& DialogLayout() {
  static const WindowLayout layout{
      .name = "对话",
      .caption = "对话",
      .outer = {220, 150},
      .taskbar_button = false,
      .controls = {{.name = "关闭", .kind = Button, .rect = {10, 10, 80, 24}, .text = "关闭"}},
  };
  return layout;
}

const WindowLayout& NoticeLayout() {
  static const WindowLayout layout{
      .name = "提醒",
      .caption = "提醒",
      .outer = {300, 200},
      .taskbar_button = false,
      .always_on_top = true,
      .drag_by_background = true,
      .background = kWhite,
      .controls = {{.name = "文字",
                    .kind = Label,
                    .rect = {10, 10, 200, 40},
                    .text = "拖动我",
                    .background = kWhite}},
  };
  return layout;
}

// Layouts() is called while the fixture's gui member is being constructed, so it must not depend
// on the fixture. The array and the layouts it points to are statics, so the returned span stays
// valid across every test.
std::span<const WindowLayout* const> QtBackend::Layouts() {
  static const std::array<const WindowLayout*, 3> layouts = {&PanelLayout(), &DialogLayout(),
                                                             &NoticeLayout()};
  return layouts;
}

// The single-shot timer quits the nested loop after the delay, and the loop meanwhile dispatches
// every pending Qt event. Using `wait` as the timer's context drops the connection if the loop is
// gone before the timer fires. PreciseTimer keeps the delay to the millisecond.
void Settle(int milliseconds) {
  QEventLoop wait;
  QTimer::singleShot(milliseconds, Qt::PreciseTimer, &wait, &QEventLoop::quit);
  wait.exec();
}

// Parented to qApp, the action outlives the caller's scope. It runs only while some event loop is
// turning, such as a later Settle or WaitFor.
void Later(int milliseconds, std::function<void()> action) {
  QTimer::singleShot(milliseconds, Qt::PreciseTimer, qApp, std::move(action));
}

// `done` is checked before every 5 ms Settle, and once more after the loop. A condition that first
// holds during the final round therefore still counts. With the default 3000 ms there are at most
// about 600 rounds; a condition already true returns at once without settling.
bool WaitFor(const std::function<bool()>& done, int milliseconds) {
  QElapsedTimer clock;
  clock.start();
  while (!done() && clock.elapsed() < milliseconds)
    Settle(5);
  return done();
}

// The name is chosen by the numeric value of `kind`, so kNames must list the names in EventKind's
// order. For example, index 3 with control "确定" records "click 确定". The lambda captures the text
// by value and keeps its own copy.
void QtBackend::Record(std::string_view window, std::string_view control, EventKind kind) {
  static constexpr std::array<const char*, 11> kNames = {
      "created", "close",  "destroying", "click", "change", "select",
      "double",  "colour", "tick",       "right", "menu"};
  const std::string text =
      std::string(kNames[static_cast<std::size_t>(kind)]) + " " + std::string(control);
  gui.Bind(window, control, kind, [this, text](const Event&) { events.push_back(text); });
}

// This returns null when the window is not open, as reported by Native().
QWidget* QtBackend::Widget(std::string_view window, std::string_view control) const {
  QtWindow* native = Native(window);
  return native != nullptr ? native->ControlWidget(control) : nullptr;
}

// The window is made active before the widget takes focus. The second wait lasts until the Gui's
// own record of focus names the control, which shows the change has reached the Gui. On failure,
// ASSERT_TRUE returns from Focus at that point.
void QtBackend::Focus(std::string_view window, std::string_view control) {
  QtWindow* native = Native(window);
  native->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(native));
  Widget(window, control)->setFocus(Qt::MouseFocusReason);
  ASSERT_TRUE(WaitFor([&] { return gui.FindOpen(window)->focus == control; }));
}

// This needs an exact match with a string in Record's format, such as "click 确定".
bool QtBackend::Saw(const std::string& event) const {
  return std::find(events.begin(), events.end(), event) != events.end();
}

}  // namespace qelvano
