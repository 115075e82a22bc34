// The rules every backend shares, shown on the headless backend with a small window of each
// control kind.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <span>
#include <string>

#include "core/internal_error.hpp"
#include "support/headless_desktop.hpp"
#include "ui/gui.hpp"

namespace qelvano {
namespace {

using namespace std::chrono_literals;

// One window with a control of each kind. The layout is a function-local static so that it
// outlives every Gui built from `kLayouts`. The radio buttons name the group box as their
// container, and the tab control's controls carry a page index, 0 or 1, that picks which page
// shows them.
const WindowLayout& TestWindow() {
  static const WindowLayout layout{
      .name = "测试",
      .caption = "测试",
      .outer = {300, 200},
      .controls =
          {
              {.name = "标签", .kind = ControlKind::Label},
              {.name = "选择框", .kind = ControlKind::CheckBox},
              {.name = "单选1",
               .kind = ControlKind::RadioButton,
               .container = "分组",
               .checked = true},
              {.name = "单选2", .kind = ControlKind::RadioButton, .container = "分组"},
              {.name = "分组", .kind = ControlKind::GroupBox},
              {.name = "数框",
               .kind = ControlKind::EditBox,
               .edit = {.integer_input = true, .max_length = 5}},
              {.name = "文本",
               .kind = ControlKind::EditBox,
               .edit = {.multi_line = true, .max_length = 6}},
              {.name = "列表", .kind = ControlKind::ListBox},
              {.name = "时钟", .kind = ControlKind::Timer, .timer_period = 10},
              {.name = "普通", .kind = ControlKind::Button},
              {.name = "默认", .kind = ControlKind::Button, .default_button = true},
              {.name = "页",
               .kind = ControlKind::TabControl,
               .items = {"一", "二"},
               .page_count = 2},
              {.name = "页一标签", .kind = ControlKind::Label, .container = "页", .page = 0},
              {.name = "页一框", .kind = ControlKind::EditBox, .container = "页", .page = 0},
              {.name = "页二标签", .kind = ControlKind::Label, .container = "页", .page = 1},
              {.name = "页二停用",
               .kind = ControlKind::Button,
               .container = "页",
               .page = 1,
               .enabled = false},
              {.name = "页二按钮", .kind = ControlKind::Button, .container = "页", .page = 1},
          },
  };
  return layout;
}

// The only layout table the fixture's programs use, so each Gui here knows just the window "测试".
const WindowLayout* const kLayouts[] = {&TestWindow()};

// A program that opens the test window and counts the events it receives.
struct Fixture : ::testing::Test {
  // The program runs inside `desktop.Start`. The tests then reach its Gui through `desktop.Do` and
  // act as the user through calls such as Click, Type and Focus.
  HeadlessDesktop desktop;
  // Events in the order the handlers saw them, as "click <control>" or "change <control>=<text
  // read inside the handler>".
  std::vector<std::string> events;
  int ticks = 0;
  // Each code and text the Gui passed to the fatal error handler.
  std::vector<std::pair<int, std::string>> fatal_reports;

  // The lambda is the program's body. It builds the Gui, binds every clickable and editable
  // control, and runs the loop until the program ends. `bind` adds a test's own handlers before
  // the window opens, so they are already in place for the first click.
  void StartWith(const std::function<void(Gui&)>& bind = {}) {
    desktop.Start([this, bind] {
      Gui gui(desktop.toolkit, desktop.loop, kLayouts);
      for (const char* c : {"选择框", "单选1", "单选2", "普通", "默认", "页二按钮"}) {
        gui.Bind("测试", c, EventKind::Clicked,
                 [this, c](const Event&) { events.push_back(std::string("click ") + c); });
      }
      for (const char* c : {"数框", "文本"}) {
        // The text is read inside the handler, so each entry shows the box's content after that
        // change.
        gui.Bind("测试", c, EventKind::ContentChanged, [this, c, &gui](const Event&) {
          events.push_back(std::string("change ") + c + "=" + gui.Text("测试", c));
        });
      }
      gui.Bind("测试", "时钟", EventKind::TimerTick, [this](const Event&) { ++ticks; });
      gui.SetFatalErrorHandler([this](std::int32_t code, const std::string& text) {
        fatal_reports.emplace_back(code, text);
        return 1;
      });
      if (bind) bind(gui);
      gui.OpenModeless("测试");
      // Blocks while the program runs. The Gui on this stack frame lives exactly as long as the
      // loop does.
      desktop.loop.Run();
      return 0;
    });
  }
};

// A program write raises only what its kind raises. Checking the box and writing the label add
// nothing to `events`, while writing the edit box adds one change.
TEST_F(Fixture, WritesRaiseOnlyTheEventsTheirKindRaises) {
  StartWith();
  desktop.Do([](Gui& gui) {
    gui.SetChecked("测试", "选择框", true);
    gui.SetText("测试", "标签", "x");
    gui.SetText("测试", "数框", "12");
  });
  EXPECT_TRUE(desktop.Checked("测试", "选择框"));
  EXPECT_EQ(events, std::vector<std::string>{"change 数框=12"});

  desktop.Click("测试", "选择框");  // the click sees the new state
  EXPECT_FALSE(desktop.Checked("测试", "选择框"));
  desktop.Click("测试", "单选2");
  EXPECT_TRUE(desktop.Checked("测试", "单选2"));
  EXPECT_FALSE(desktop.Checked("测试", "单选1"));
  EXPECT_EQ(events.back(), "click 单选2");
}

// The period is 10 ms. The first tick comes at 10 ms, not 9. A rewrite of 10 at 15 ms keeps the
// schedule, so the second tick falls at 20 ms. A negative period reads back as 0 and stops the
// timer. Setting 20 at 120 ms starts counting afresh, so the next tick comes at 140 ms.
TEST_F(Fixture, TimerTicksOnePeriodAfterStartAndStopsAtZeroOrLess) {
  StartWith();
  desktop.RunFor(9ms);
  EXPECT_EQ(ticks, 0);
  desktop.RunFor(1ms);
  EXPECT_EQ(ticks, 1);
  desktop.RunFor(5ms);
  // Writing the period it already has neither restarts nor shifts it.
  desktop.Do([](Gui& gui) { gui.SetTimerPeriod("测试", "时钟", 10); });
  desktop.RunFor(5ms);
  EXPECT_EQ(ticks, 2);
  desktop.Do([](Gui& gui) { gui.SetTimerPeriod("测试", "时钟", -3); });
  int period = -1;
  desktop.Do([&](Gui& gui) { period = gui.TimerPeriod("测试", "时钟"); });
  EXPECT_EQ(period, 0);
  desktop.RunFor(100ms);
  EXPECT_EQ(ticks, 2);
  desktop.Do([](Gui& gui) { gui.SetTimerPeriod("测试", "时钟", 20); });
  desktop.RunFor(19ms);
  EXPECT_EQ(ticks, 2);
  desktop.RunFor(1ms);
  EXPECT_EQ(ticks, 3);
}

// The items a(1), b(0), c(1) are added and c, at index 2, is selected. Removing index 0 shifts c
// to index 1, and the selection moves with it.
TEST_F(Fixture, ListKeepsOneIntegerPerItemAndMinusOneSelectsNothing) {
  StartWith();
  desktop.Do([](Gui& gui) {
    gui.AddItem("测试", "列表", "a", 1);
    gui.AddItem("测试", "列表", "b", 0);
    gui.AddItem("测试", "列表", "c", 1);
    gui.SetSelected("测试", "列表", 2);
    gui.RemoveItem("测试", "列表", 0);
  });
  const ControlView& list = desktop.Control("测试", "列表");
  ASSERT_EQ(list.items.size(), 2u);
  EXPECT_EQ(list.items[0].text, "b");
  EXPECT_EQ(list.items[0].data, 0);
  EXPECT_EQ(list.items[1].data, 1);
  EXPECT_EQ(list.selected, 1);  // the selection follows its item
  desktop.Do([](Gui& gui) { gui.SetSelected("测试", "列表", -1); });
  EXPECT_EQ(desktop.Control("测试", "列表").selected, -1);
}

// Visibility has two parts. The page hides controls that are not on it, and the program's own
// SetVisible(false) still holds when that page comes back.
TEST_F(Fixture, TabPageShowsOnlyItsControlsAndKeepsProgramVisibility) {
  StartWith();
  EXPECT_TRUE(desktop.Shown("测试", "页一框"));
  EXPECT_FALSE(desktop.Shown("测试", "页二按钮"));
  desktop.Do([](Gui& gui) { gui.SetVisible("测试", "页一标签", false); });

  desktop.SwitchPage("测试", "页", 1);
  EXPECT_FALSE(desktop.Shown("测试", "页一框"));
  EXPECT_TRUE(desktop.Shown("测试", "页二按钮"));
  // The focus skips labels and disabled controls.
  EXPECT_EQ(desktop.Focused("测试"), "页二按钮");

  desktop.SwitchPage("测试", "页", 0);
  EXPECT_FALSE(desktop.Shown("测试", "页一标签"));  // hidden by the program, stays hidden
  EXPECT_EQ(desktop.Focused("测试"), "页一框");
  // Not on the shown page: a user cannot click it, and a click a backend reports anyway is
  // ignored.
  desktop.Do([](Gui& gui) { gui.UserClick("测试", "页二按钮"); });
  EXPECT_TRUE(events.empty());
}

// Typing keeps digits and '-', so "a1b2" shows "12", and `max_length` 5 cuts "1234567" to "12345".
// On leaving, the box keeps an optional sign at the very start, then the digits up to the first
// other character. No digits, or a value of zero, leaves the box empty, so "007" becomes "7" and
// "0" becomes "".
TEST_F(Fixture, IntegerBoxFiltersTypingLimitsLengthAndRewritesOnLeaving) {
  StartWith();
  struct Case {
    const char* typed;
    const char* shown;
    const char* after_leaving;
  } cases[] = {
      {"a1b2", "12", "12"},          {"-5", "-5", "-5"}, {"007", "007", "7"}, {"0", "0", ""},
      {"1234567", "12345", "12345"}, {"--3", "--3", ""}, {"5-", "5-", "5"},
  };
  // Puts the text into the empty box the given way, then moves the focus away.
  const auto check = [this](std::span<const Case> rows, auto put) {
    for (const Case& c : rows) {
      // A program write empties the box first, so each row starts from nothing instead of adding
      // to the last row's text.
      desktop.Do([](Gui& gui) { gui.SetText("测试", "数框", ""); });
      put(c.typed);
      EXPECT_EQ(desktop.Text("测试", "数框"), c.shown) << c.typed;
      // Moving the focus to another control is the "leaving" that rewrites the box.
      desktop.Focus("测试", "普通");
      EXPECT_EQ(desktop.Text("测试", "数框"), c.after_leaving) << c.typed;
    }
  };
  check(cases, [this](const char* text) { desktop.Type("测试", "数框", text); });
  // Pasted text is not filtered, but the limit holds; leaving reads a sign right at the start,
  // then digits, and nothing else.
  const Case pasted[] = {
      {"ab123456", "ab123", ""}, {" 5", " 5", ""},   {"+7x", "+7x", "7"},
      {"-0", "-0", ""},          {"\t9", "\t9", ""}, {"99999", "99999", "99999"},
  };
  // Paste skips the filter but not the limit: "ab123456" shows "ab123". It is then rewritten to ""
  // because it starts with letters, and " 5" and "\t9" become "" because they start with a space
  // or tab. "+7x" keeps its digit and becomes "7".
  check(pasted, [this](const char* text) { desktop.Paste("测试", "数框", text); });
}

// Each keystroke is its own change. Typing "60" gives "6" then "60", the two backspaces give "6"
// then "", and the last keystroke gives "6" again.
TEST_F(Fixture, EveryKeystrokeIsAChangeAndBackspaceRemovesOneCharacter) {
  StartWith();
  desktop.Type("测试", "数框", "60");
  desktop.Backspace("测试", "数框", 2);
  desktop.Type("测试", "数框", "6");
  EXPECT_EQ(events, (std::vector<std::string>{"change 数框=6", "change 数框=60", "change 数框=6",
                                              "change 数框=", "change 数框=6"}));
}

// The text is "ab\r\nc", with indices a0 b1 \r2 \n3 c4. Deleting at caret 2 removes both \r and
// \n, leaving "abc". Only the four edits that alter the text raise a change. Undo keeps a single
// step, and a program write clears it.
TEST_F(Fixture, DeleteCutAndUndoEditTheModelAndEachIsOneChange) {
  StartWith();
  desktop.Type("测试", "文本", "ab");
  desktop.PressEnter("测试");
  desktop.Type("测试", "文本", "c");  // "ab\r\nc", caret at the end
  const auto edit = [&](int start, int end, auto entry) {
    desktop.MoveSelection("测试", "文本", start, end);
    // `entry` is a pointer to a Gui member taking a window and a control, so one helper drives
    // Delete, DeleteSelection, Undo and Redo alike.
    desktop.Do([&](Gui& gui) { (gui.*entry)("测试", "文本"); });
    return desktop.Text("测试", "文本");
  };
  events.clear();
  EXPECT_EQ(edit(2, 2, &Gui::UserDelete), "abc");  // the line break goes whole
  EXPECT_EQ(edit(3, 3, &Gui::UserDelete), "abc");  // nothing after the caret
  EXPECT_EQ(edit(0, 2, &Gui::UserDeleteSelection), "c");
  EXPECT_EQ(edit(1, 1, &Gui::UserDeleteSelection), "c");  // no selection: nothing
  EXPECT_EQ(edit(0, 0, &Gui::UserUndo), "abc");
  EXPECT_EQ(edit(0, 0, &Gui::UserUndo), "abc");  // one step only
  EXPECT_EQ(edit(0, 0, &Gui::UserRedo), "c");
  EXPECT_EQ(edit(0, 0, &Gui::UserRedo), "c");
  EXPECT_EQ(events.size(), 4u);  // the edits that changed the text, each one change
  // Ctrl+Z goes back and, pressed again, forth; Ctrl+Y only forth.
  const auto key = [&](EditKey pressed) {
    desktop.PressEditKey("测试", "文本", pressed);
    return desktop.Text("测试", "文本");
  };
  EXPECT_EQ(key(EditKey::Undo), "abc");
  EXPECT_EQ(key(EditKey::Undo), "c");
  EXPECT_EQ(key(EditKey::Undo), "abc");
  EXPECT_EQ(key(EditKey::Redo), "c");
  EXPECT_EQ(key(EditKey::Redo), "c");
  // A write by the program forgets the step.
  desktop.Do([](Gui& gui) { gui.SetText("测试", "文本", "new"); });
  EXPECT_EQ(edit(0, 0, &Gui::UserUndo), "new");
}

// With the focus on a plain button, Enter clicks the default button instead. In the multi-line
// box, Enter adds "\r\n", which counts 2 toward `max_length` 6. "ab\r\n" then leaves room only for
// "cd", so there are five changes: a, b, the line break, c and d.
TEST_F(Fixture, EnterClicksTheDefaultButtonUnlessTheFocusedControlTakesIt) {
  StartWith();
  desktop.Focus("测试", "普通");
  desktop.PressEnter("测试");
  EXPECT_EQ(events, std::vector<std::string>{"click 默认"});

  events.clear();
  desktop.Type("测试", "文本", "ab");
  desktop.PressEnter("测试");  // a multi-line box takes Enter as a line break
  EXPECT_EQ(desktop.Text("测试", "文本"), "ab\r\n");
  desktop.Type("测试", "文本", "cdef");  // the limit counts the line break as characters
  EXPECT_EQ(desktop.Text("测试", "文本"), "ab\r\ncd");
  EXPECT_EQ(events.size(), 5u);
}

// Both errors are thrown inside the handler and caught there with code 0. They never reach the
// fatal handler, and the program keeps running.
TEST_F(Fixture, AddressingAClosedWindowOrUnknownControlRaisesTheTableErrors) {
  std::vector<std::pair<int, std::string>> caught;
  StartWith([&](Gui& gui) {
    gui.Bind("测试", "普通", EventKind::Clicked, [&](const Event&) {
      for (auto attempt : std::vector<std::function<void()>>{
               [&] { gui.Text("测试", "没有"); },
               [&] { gui.Close("没有"); },
           }) {
        try {
          attempt();
        } catch (const InternalError& e) {
          caught.emplace_back(e.Code(), e.Text());
        }
      }
    });
  });
  desktop.Click("测试", "普通");
  EXPECT_EQ(caught, (std::vector<std::pair<int, std::string>>{
                        {0, "指定窗口或窗口组件不存在或尚未载入"},
                        {0, "指定窗口或窗口组件不存在或尚未载入"},
                    }));
}

// The SetText after Close escapes the handler. It reaches the fatal handler exactly once, with
// code 0, and the program then ends with -1.
TEST_F(Fixture, ControlOfAClosedWindowRaisesErrorZeroThroughTheFatalHandler) {
  StartWith([&](Gui& gui) {
    gui.Bind("测试", "普通", EventKind::Clicked, [&](const Event&) {
      gui.Close("测试");
      gui.SetText("测试", "标签", "x");
    });
  });
  desktop.Click("测试", "普通");
  ASSERT_EQ(fatal_reports.size(), 1u);
  EXPECT_EQ(fatal_reports[0], (std::pair<int, std::string>{0, "未载入欲访问窗口组件所在的窗口"}));
  EXPECT_EQ(desktop.ExitCode(), -1);
}

// The first error calls the handler, which pumps the loop without end, so the program stays alive.
// The second error, thrown during that report, skips the handler. It shows one message box with
// its own text and ends with -1, and the exit cleanup does not run.
TEST(FatalErrorRuntime, SecondErrorDuringTheReportGoesToTheRuntimesOwnBox) {
  HeadlessDesktop desktop;
  int handler_calls = 0;
  bool cleanup_ran = false;
  desktop.Start([&] {
    Gui gui(desktop.toolkit, desktop.loop, kLayouts);
    gui.SetExitCleanup([&] { cleanup_ran = true; });
    gui.Bind("测试", "普通", EventKind::Clicked,
             [&](const Event&) { throw InternalError(ErrorKind::IndexAboveLast); });
    gui.Bind("测试", "默认", EventKind::Clicked,
             [&](const Event&) { throw InternalError(ErrorKind::IndexBelowFirst); });
    gui.SetFatalErrorHandler([&](std::int32_t, const std::string&) {
      ++handler_calls;
      // The report waits while the program keeps running, like the error window does.
      gui.Loop().PumpUntil([] { return false; });
      return 1;
    });
    gui.OpenModeless("测试");
    gui.Loop().Run();
    return 0;
  });
  desktop.Click("测试", "普通");
  EXPECT_FALSE(desktop.Ended());
  desktop.Click("测试", "默认");
  EXPECT_EQ(handler_calls, 1);
  ASSERT_EQ(desktop.MessageBoxes().size(), 1u);
  EXPECT_NE(desktop.MessageBoxes()[0].box.text.find("数组成员引用下标必须大于等于1"),
            std::string::npos);
  EXPECT_EQ(desktop.ExitCode(), -1);
  EXPECT_FALSE(cleanup_ran);
}

// RuntimeExit(0) sets the exit code even though the body would return 7. It also skips the
// window's Destroying handler and runs the cleanup once.
TEST(RuntimeExit, TearsDownWithoutDestroyHandlersAndRunsCleanupOnce) {
  HeadlessDesktop desktop;
  int cleanups = 0;
  int destroy_handlers = 0;
  desktop.Start([&] {
    Gui gui(desktop.toolkit, desktop.loop, kLayouts);
    gui.SetExitCleanup([&] { ++cleanups; });
    gui.Bind("测试", {}, EventKind::Destroying, [&](const Event&) { ++destroy_handlers; });
    gui.Bind("测试", "普通", EventKind::Clicked, [&](const Event&) { gui.RuntimeExit(0); });
    gui.OpenModeless("测试");
    gui.Loop().Run();
    return 7;
  });
  desktop.Click("测试", "普通");
  EXPECT_EQ(desktop.ExitCode(), 0);
  EXPECT_EQ(cleanups, 1);
  EXPECT_EQ(destroy_handlers, 0);
}

// The toolkit outlives the model: once the program has ended, nothing may still reach the Gui
// that lived on the program's stack (under Wine, reading it crashed the tests now and then).
TEST(RuntimeExit, TheToolkitLetsGoOfTheModelWhenTheProgramEnds) {
  // The Gui attaches itself to the toolkit while it lives. Once the body returns, the toolkit
  // holds no pointer to it and the window is no longer open.
  HeadlessDesktop desktop;
  desktop.Start([&] {
    Gui gui(desktop.toolkit, desktop.loop, kLayouts);
    EXPECT_EQ(desktop.toolkit.AttachedGui(), &gui);
    return 0;
  });
  EXPECT_EQ(desktop.ExitCode(), 0);
  EXPECT_EQ(desktop.toolkit.AttachedGui(), nullptr);
  EXPECT_FALSE(desktop.IsOpen("测试"));
}

// Five 1 ms timers, each writing the label on every tick, must each tick once per virtual
// millisecond: 60 s gives 60000 ticks, none lost or merged.
TEST(VirtualTime, FiveOneMillisecondTimersTickSixtyThousandTimesEachInAVirtualMinute) {
  HeadlessDesktop desktop;
  static const WindowLayout layout{
      .name = "钟",
      .controls = {{.name = "显示", .kind = ControlKind::Label},
                   {.name = "1", .kind = ControlKind::Timer, .timer_period = 1},
                   {.name = "2", .kind = ControlKind::Timer, .timer_period = 1},
                   {.name = "3", .kind = ControlKind::Timer, .timer_period = 1},
                   {.name = "4", .kind = ControlKind::Timer, .timer_period = 1},
                   {.name = "5", .kind = ControlKind::Timer, .timer_period = 1}}};
  // Static, like `kLayouts`, so that the table the Gui points to outlives the program body.
  static const WindowLayout* const layouts[] = {&layout};
  std::map<std::string, int> ticks;
  desktop.Start([&] {
    Gui gui(desktop.toolkit, desktop.loop, layouts);
    for (const char* timer : {"1", "2", "3", "4", "5"}) {
      gui.Bind("钟", timer, EventKind::TimerTick, [&, timer](const Event&) {
        ++ticks[timer];
        gui.SetText("钟", "显示", "12345");
      });
    }
    gui.OpenModeless("钟");
    gui.Loop().Run();
    return 0;
  });
  // Advances the desktop's virtual clock by a minute.
  desktop.RunFor(60s);
  EXPECT_EQ(ticks, (std::map<std::string, int>{
                       {"1", 60000}, {"2", 60000}, {"3", 60000}, {"4", 60000}, {"5", 60000}}));
}

}  // namespace
}  // namespace qelvano
