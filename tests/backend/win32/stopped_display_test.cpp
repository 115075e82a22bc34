// The rolling displays are drawn less often than they change. Whenever one stops, by a click of
// 抽取 or at the end of the round, the screen must still show the number the draw fixed there:
// the number is read off the screen by matching the display's pixels against each number of the
// range drawn in the display's own font.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "app/program_context.hpp"
#include "platform/win32/text_convert.hpp"
#include "screen_shot.hpp"
#include "ui/names.hpp"
#include "win32_program.hpp"

namespace qelvano {
namespace {

using namespace names;
using test_support::Rgb8;
using test_support::StandsOut;

// Which pixels of a display stand out from its background: its ink, row by row.
using InkMask = std::vector<bool>;

struct DisplayOnScreen {
  InkMask ink;
  Rgb8 background;
  Rgb8 text;
  int width = 0;
  int height = 0;
};

int Distance(Rgb8 a, Rgb8 b) {
  return std::abs(a.red - b.red) + std::abs(a.green - b.green) + std::abs(a.blue - b.blue);
}

DisplayOnScreen TakeDisplay(HWND main_window, HWND display) {
  const ScreenShot shot(main_window);
  RECT bounds{};
  GetClientRect(display, &bounds);
  MapWindowPoints(display, main_window, reinterpret_cast<POINT*>(&bounds), 2);
  DisplayOnScreen taken;
  taken.width = bounds.right - bounds.left;
  taken.height = bounds.bottom - bounds.top;
  taken.background = shot.At(bounds.left, bounds.top);
  taken.text = taken.background;
  for (int y = 0; y < taken.height; ++y) {
    for (int x = 0; x < taken.width; ++x) {
      const Rgb8 pixel = shot.At(bounds.left + x, bounds.top + y);
      taken.ink.push_back(StandsOut(pixel, taken.background));
      if (Distance(pixel, taken.background) > Distance(taken.text, taken.background)) {
        taken.text = pixel;
      }
    }
  }
  return taken;
}

// The ink of `number` drawn as a display draws it: one line, centred both ways, in its font and
// colours.
InkMask DrawnInk(const DisplayOnScreen& display, HFONT font, const std::wstring& number) {
  const MemoryBitmap drawn(display.width, display.height);
  HDC memory = drawn.Dc();
  const HGDIOBJ old_font = SelectObject(memory, font);
  const auto colour = [](Rgb8 c) {
    return RGB(static_cast<BYTE>(c.red), static_cast<BYTE>(c.green), static_cast<BYTE>(c.blue));
  };
  HBRUSH background = CreateSolidBrush(colour(display.background));
  RECT area{0, 0, display.width, display.height};
  FillRect(memory, &area, background);
  SetTextColor(memory, colour(display.text));
  SetBkMode(memory, TRANSPARENT);
  DrawTextW(memory, number.c_str(), -1, &area,
            DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  GdiFlush();
  InkMask ink;
  for (int i = 0; i < display.width * display.height; ++i) {
    const std::uint32_t pixel = drawn.Pixel(i);
    const Rgb8 rgb{static_cast<int>((pixel >> 16) & 0xFF), static_cast<int>((pixel >> 8) & 0xFF),
                   static_cast<int>(pixel & 0xFF)};
    ink.push_back(StandsOut(rgb, display.background));
  }
  DeleteObject(background);
  SelectObject(memory, old_font);
  return ink;
}

// The number of the range 0..max_value whose drawing matches the display's pixels best.
std::string NumberOnScreen(const Win32Program& program, std::string_view display, int max_value) {
  HWND control = program.Control(kMainWindow, display);
  const auto font = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
  const DisplayOnScreen shown = TakeDisplay(program.FindWindowNamed(kMainWindow), control);
  std::string best;
  int best_difference = std::numeric_limits<int>::max();
  for (int number = 0; number <= max_value; ++number) {
    const InkMask drawn = DrawnInk(shown, font, std::to_wstring(number));
    int difference = 0;
    for (std::size_t i = 0; i < drawn.size(); ++i)
      difference += drawn[i] != shown.ink[i] ? 1 : 0;
    if (difference < best_difference) {
      best_difference = difference;
      best = std::to_string(number);
    }
  }
  return best;
}

TEST(Win32StoppedDisplays, ShowTheNumberTheDrawFixedAfterEachClickAndAtTheRoundsEnd) {
  const Program* model = nullptr;
  Win32Program program({}, [&model](Program& started) { model = &started; });
  ASSERT_TRUE(WaitFor([&] { return program.IsOpen(kMainWindow); }));
  ASSERT_TRUE(WaitFor([&] { return !program.Shown(kMainWindow, kDisplays[4]).empty(); }))
      << "the displays do not roll at the start";
  // Read once the window is open: the range stays as it is through the test.
  const int max_value = model->settings.MaxValue;
  ASSERT_GT(max_value, 0);
  const std::vector<std::string> after_click = {"抽取(2)", "抽取(3)", "抽取(4)", "抽取(5)", "开始"};
  // Two rounds: the second draws from a pool the first took numbers out of.
  for (int round = 0; round < 2; ++round) {
    if (round > 0) {
      program.Click(kMainWindow, kDrawButton);  // 开始
      ASSERT_TRUE(WaitFor([&] { return program.Shown(kMainWindow, kDrawButton) == "抽取(1)"; }));
    }
    for (std::size_t stopped = 0; stopped < kDisplays.size(); ++stopped) {
      program.Click(kMainWindow, kDrawButton);
      ASSERT_TRUE(
          WaitFor([&] { return program.Shown(kMainWindow, kDrawButton) == after_click[stopped]; }));
      // The fixed numbers, in the order of the displays, once the click's draw has ended.
      const std::vector<std::string> fixed = model->round.RoundList;
      ASSERT_EQ(fixed.size(), stopped + 1);
      for (std::size_t d = 0; d <= stopped; ++d) {
        // What the display shows as the program has it, and then what the screen shows, once
        // the display's last frame has come.
        ASSERT_TRUE(WaitFor([&] { return program.Shown(kMainWindow, kDisplays[d]) == fixed[d]; },
                            std::chrono::seconds(3)))
            << "round " << round + 1 << ", display " << d + 1 << " tells "
            << program.Shown(kMainWindow, kDisplays[d]) << ", fixed " << fixed[d];
        std::string on_screen;
        ASSERT_TRUE(WaitFor(
            [&] {
              on_screen = NumberOnScreen(program, kDisplays[d], max_value);
              return on_screen == fixed[d];
            },
            std::chrono::seconds(3)))
            << "round " << round + 1 << ", display " << d + 1 << " shows " << on_screen
            << ", fixed " << fixed[d];
      }
    }
  }
  program.ChooseMenuItem(kMenuExit);
  EXPECT_EQ(program.ExitCode(), 0);
}

}  // namespace
}  // namespace qelvano
