// Every window of the program when the system moves it to a screen of another DPI, as Windows
// does when a window is dragged from a laptop at 150 % to a projector at 100 %: the window takes
// the rectangle the system suggests, every control stands at its layout rectangle scaled by
// DPI / 96 and keeps its font's size in inches, and back at 96 DPI all is exactly as laid out.
// Wine never sends the message itself; the test sends it to the window as Windows would.
#include <gtest/gtest.h>

#include <algorithm>
#include <cwctype>
#include <functional>
#include <ostream>

#include "laid_out.hpp"
#include "screen_shot.hpp"
#include "support/failing_handler.hpp"
#include "support/ink.hpp"
#include "ui/names.hpp"
#include "win32_program.hpp"

namespace qelvano {
namespace {

using namespace names;

// The default GUI font of a Chinese desktop is 9 points: 12 pixels at 96 DPI.
constexpr int kGuiFontPixels = 12;
// The displays of a first run, whose range 1 to 60 has two-digit numbers.
constexpr int kTwoDigitPoints = 90;

bool IsDisplay(std::string_view control) {
  return std::find(kDisplays.begin(), kDisplays.end(), control) != kDisplays.end();
}

// The character height of the control's font at `dpi`: the displays' points, the layout's pixels.
int FontPixels(const ControlRow& row, int dpi) {
  if (IsDisplay(row.name)) return MulDiv(kTwoDigitPoints, dpi, 72);
  return MulDiv(row.font.face.empty() ? kGuiFontPixels : row.font.pixel_height, dpi, 96);
}

RECT WindowRect(HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  return rect;
}

void ExpectSameRect(const RECT& actual, const RECT& expected, std::string_view what) {
  EXPECT_EQ(actual.left, expected.left) << what;
  EXPECT_EQ(actual.top, expected.top) << what;
  EXPECT_EQ(actual.right, expected.right) << what;
  EXPECT_EQ(actual.bottom, expected.bottom) << what;
}

// Every control of the window, shown or on a page not shown, at its place and in its font.
void ExpectEveryControlAt(const Win32Program& program, std::string_view window, int dpi) {
  const WindowLayout& layout = LayoutNamed(window);
  HWND native = program.FindWindowNamed(window);
  for (const ControlRow& row : layout.controls) {
    HWND control = program.Control(window, row.name);
    if (control == nullptr) continue;  // timers, dialogs, pages without a strip
    RECT expected = LaidOut(layout, row, dpi);
    RECT actual = OnWindow(control, native);
    // A drop-down list is laid out with its list dropped; closed, it is as high as its font says.
    if (row.kind == ControlKind::ComboBox) actual.bottom = expected.bottom;
    ExpectSameRect(actual, expected, row.name);
    LOGFONTW font{};
    const auto handle = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
    ASSERT_NE(handle, nullptr) << row.name;
    GetObjectW(handle, sizeof font, &font);
    EXPECT_EQ(font.lfHeight, -FontPixels(row, dpi)) << row.name;
  }
}

// Each display's digits stand inside its rectangle, clear of its edges: none is cut off.
void ExpectDigitsWhole(const Win32Program& program, std::string_view window) {
  HWND native = program.FindWindowNamed(window);
  const ScreenShot shot(native);
  const test_support::Rgb8 page = ToRgb8(LayoutNamed(window).background);
  for (std::string_view display : kDisplays) {
    HWND control = program.Control(window, display);
    if (control == nullptr) continue;
    const RECT rect = OnWindow(control, native);
    const test_support::Ink ink = test_support::InkIn(
        [&shot](int x, int y) { return shot.At(x, y); }, shot.Width(), shot.Height(),
        {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top}, page);
    ASSERT_GT(ink.pixels, 0) << display << " shows no number";
    EXPECT_GT(ink.bounds.left, rect.left) << display;
    EXPECT_GT(ink.bounds.top, rect.top) << display;
    EXPECT_LT(ink.Right(), rect.right - 1) << display;
    EXPECT_LT(ink.Bottom(), rect.bottom - 1) << display;
  }
}

struct WindowCase {
  std::string_view window;
  const wchar_t* shot;  // the screenshot's name at 144 DPI
  std::function<void(Program&)> on_start;
  std::function<void(const Win32Program&)> open;
};

void PrintTo(const WindowCase& test, std::ostream* out) {
  *out << test.window;
}

// The windows as the user sees them: made of qelvano.exe's own common controls.
class DpiChange : public testing::TestWithParam<WindowCase> {
  const WithTheProgramsControls controls_;
};

TEST_P(DpiChange, EverythingFollowsTo144DpiAndBackTo96) {
  const WindowCase& test = GetParam();
  Win32Program program({}, test.on_start);
  ASSERT_TRUE(WaitFor([&] { return program.IsOpen(kMainWindow); }));
  ASSERT_TRUE(WaitFor([&] { return !program.Shown(kMainWindow, kDisplays[4]).empty(); }));
  if (test.open) test.open(program);
  ASSERT_TRUE(WaitFor([&] { return program.IsOpen(test.window); }));
  HWND window = program.FindWindowNamed(test.window);
  LetItPaint(window);
  const RECT at_96 = WindowRect(window);
  // Half as large again about the same centre, where a screenshot still finds all of it.
  const int width = MulDiv(at_96.right - at_96.left, 3, 2);
  const int height = MulDiv(at_96.bottom - at_96.top, 3, 2);
  const POINT centre{(at_96.left + at_96.right) / 2, (at_96.top + at_96.bottom) / 2};
  const RECT at_144{centre.x - width / 2, centre.y - height / 2, centre.x - width / 2 + width,
                    centre.y - height / 2 + height};
  struct Step {
    int dpi;
    RECT suggested;
  };
  for (const Step& step : {Step{144, at_144}, Step{96, at_96}}) {
    SCOPED_TRACE(step.dpi);
    RECT suggested = step.suggested;
    // Sent, not posted: the rectangle lives on this thread's stack until the window has read it.
    SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(step.dpi, step.dpi),
                 reinterpret_cast<LPARAM>(&suggested));
    ExpectSameRect(WindowRect(window), step.suggested, "the window");
    ExpectEveryControlAt(program, test.window, step.dpi);
    if (step.dpi == 144) {
      ExpectDrawnAsLaidOut(program, test.window, test.shot, step.dpi);
      ExpectDigitsWhole(program, test.window);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Win32, DpiChange,
    testing::Values(WindowCase{kMainWindow, L"win32-main-144dpi.png", {}, {}},
                    WindowCase{kSettingsWindow,
                               L"win32-settings-144dpi.png",
                               {},
                               [](const Win32Program& p) { p.ChooseMenuItem(kMenuSettings); }},
                    WindowCase{
                        kStashWindow,
                        L"win32-stash-144dpi.png",
                        {},
                        [](const Win32Program& p) { p.Click(kMainWindow, kShowStashButton); }},
                    WindowCase{kHelpWindow,
                               L"win32-help-144dpi.png",
                               {},
                               [](const Win32Program& p) { p.ChooseMenuItem(kMenuHelp); }},
                    // A right click on 抽取 runs a handler that reads a list past its end.
                    WindowCase{kErrorWindow, L"win32-error-144dpi.png",
                               [](Program& p) {
                                 test_support::BindFailingHandler(p, kDrawButton,
                                                                  EventKind::RightButtonDown);
                               },
                               [](const Win32Program& p) {
                                 p.RightClick(p.Control(kMainWindow, kDrawButton), {3, 3});
                               }}),
    [](const testing::TestParamInfo<WindowCase>& param) {
      // The screenshot's name without its ending, in letters and digits.
      std::string name;
      for (const wchar_t* c = param.param.shot; *c != L'.'; ++c) {
        if (iswalnum(*c)) name += static_cast<char>(*c);
      }
      return name;
    });

}  // namespace
}  // namespace qelvano
