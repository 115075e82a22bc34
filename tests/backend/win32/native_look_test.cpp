// The settings window's pages and the main window's check boxes as the screen shows them, at the
// screen's DPI (96 here, 120 and 144 through at_dpi.sh): a label, check box, radio button or group
// box on a tab page stands on the page's own face, as on a native dialog, not on a box of another
// colour, and its caption is whole; a check box's glyph has the system's size for the DPI, also
// after the window moved to a screen of another DPI, and a box too small for its caption shows
// the glyph alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "laid_out.hpp"
#include "platform/win32/look.hpp"
#include "screen_shot.hpp"
#include "support/ink.hpp"
#include "ui/layouts/layouts.hpp"
#include "ui/names.hpp"
#include "win32_program.hpp"

// After the Windows headers as the backend takes them.
#include <uxtheme.h>
#include <vssym32.h>

namespace qelvano::test_support {

bool operator==(const Rgb8& a, const Rgb8& b) {
  return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

void PrintTo(const Rgb8& colour, std::ostream* out) {
  *out << "rgb(" << colour.red << ", " << colour.green << ", " << colour.blue << ")";
}

}  // namespace qelvano::test_support

namespace qelvano {
namespace {

using namespace names;
using test_support::Rgb8;

Rgb8 PixelAt(const ScreenShot& shot, POINT at) {
  return shot.At(at.x, at.y);
}

// The nearest point left of `from` on its row where the window shows the tab control itself:
// its page, with nothing standing on it.
std::optional<POINT> PageLeftOf(HWND window, HWND tabs, POINT from) {
  for (POINT at{from.x - 1, from.y}; at.x >= 0; --at.x) {
    if (ChildWindowFromPointEx(window, at, CWP_SKIPINVISIBLE) == tabs) return at;
  }
  return std::nullopt;
}

bool HasCaption(ControlKind kind) {
  return kind == ControlKind::Label || kind == ControlKind::CheckBox ||
         kind == ControlKind::RadioButton;
}

// The rectangles of the window's shown controls, on its client area.
std::vector<RECT> ShownRects(const Win32Program& program, const WindowLayout& layout, HWND window) {
  std::vector<RECT> rects;
  for (const ControlRow& row : layout.controls) {
    HWND control = program.Control(layout.name, row.name);
    if (control != nullptr && IsWindowVisible(control)) rects.push_back(OnWindow(control, window));
  }
  return rects;
}

// The points inside a group box, off its frame and caption, where nothing stands on it and the
// page must show through, that show something else: the first of them, and how many.
struct Stains {
  int count = 0;
  POINT first{};
};

Stains StainsInside(const ScreenShot& shot, RECT box, const std::vector<RECT>& others, Rgb8 face,
                    int dpi) {
  const int frame = MulDiv(4, dpi, 96);
  const int caption = MulDiv(16, dpi, 96);
  Stains stains;
  for (int y = box.top + caption; y < box.bottom - frame; ++y) {
    for (int x = box.left + frame; x < box.right - frame; ++x) {
      const POINT at{x, y};
      bool covered = false;
      for (const RECT& other : others) {
        // The box itself and the tab control it stands on are no cover.
        RECT both{};
        IntersectRect(&both, &other, &box);
        const bool beneath = EqualRect(&both, &box) != FALSE;
        covered = covered || (!beneath && PtInRect(&other, at) != FALSE);
      }
      if (covered || PixelAt(shot, at) == face) continue;
      if (stains.count++ == 0) stains.first = at;
    }
  }
  return stains;
}

// The windows as the user sees them: made of qelvano.exe's own common controls.
class Win32PageLook : public testing::Test {
  const WithTheProgramsControls controls_;
};

TEST_F(Win32PageLook, ControlsOnASettingsPageStandOnThePagesFace) {
  Win32Program program;
  ASSERT_TRUE(WaitFor([&] { return program.IsOpen(kMainWindow); }));
  program.ChooseMenuItem(kMenuSettings);
  ASSERT_TRUE(WaitFor([&] { return program.IsOpen(kSettingsWindow); }));
  HWND window = program.FindWindowNamed(kSettingsWindow);
  HWND tabs = program.Control(kSettingsWindow, kSettingsTabs);
  const int dpi = Look().Dpi();
  const std::string_view first_controls[] = {kMinBox, kExcludeButton, kVoiceBox};
  int looked_at = 0;
  for (int page = 0; page < 3; ++page) {
    SCOPED_TRACE(page);
    if (page > 0) program.ClickTab(kSettingsWindow, kSettingsTabs, page);
    HWND first = program.Control(kSettingsWindow, first_controls[page]);
    ASSERT_TRUE(WaitFor([&] { return IsWindowVisible(first) != FALSE; }));
    LetItPaint(window);
    const ScreenShot shot(window);
    const std::vector<RECT> shown = ShownRects(program, SettingsWindowLayout(), window);
    for (const ControlRow& row : SettingsWindowLayout().controls) {
      HWND control = program.Control(kSettingsWindow, row.name);
      if (row.kind != ControlKind::GroupBox && !HasCaption(row.kind)) continue;
      if (control == nullptr || !IsWindowVisible(control)) continue;
      ++looked_at;
      const RECT rect = OnWindow(control, window);
      // The control's top left corner holds neither its caption nor its glyph nor its frame.
      const POINT corner{rect.left, rect.top};
      const std::optional<POINT> page_beside = PageLeftOf(window, tabs, corner);
      ASSERT_TRUE(page_beside.has_value()) << row.name << " has no page left of it";
      const Rgb8 face = PixelAt(shot, *page_beside);
      EXPECT_EQ(PixelAt(shot, corner), face)
          << row.name << " at (" << corner.x << ", " << corner.y << "), the page at ("
          << page_beside->x << ", " << page_beside->y << ")";
      if (row.kind == ControlKind::GroupBox) {
        const Stains stains = StainsInside(shot, rect, shown, face, dpi);
        EXPECT_EQ(stains.count, 0) << row.name << " is not the page inside, first at ("
                                   << stains.first.x << ", " << stains.first.y << ")";
        continue;
      }
      // The caption is drawn whole: its ink keeps clear of the control's right and bottom edges,
      // where a caption too large for its control is cut off.
      const test_support::Ink ink = test_support::InkIn(
          [&shot](int x, int y) { return shot.At(x, y); }, shot.Width(), shot.Height(),
          {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top}, face);
      ASSERT_GT(ink.pixels, 0) << row.name << " shows nothing";
      EXPECT_LT(ink.Right(), rect.right - 1) << row.name << " is cut off on the right";
      EXPECT_LT(ink.Bottom(), rect.bottom - 1) << row.name << " is cut off at the bottom";
    }
  }
  // Every page has some: 最小值 and 最大值, the arrow to the list, the voice and colour controls.
  EXPECT_GE(looked_at, 8);
  program.Click(kSettingsWindow, kCancelButton);
  ASSERT_TRUE(WaitFor([&] { return !program.IsOpen(kSettingsWindow); }));
  program.ChooseMenuItem(kMenuExit);
  EXPECT_EQ(program.ExitCode(), 0);
}

// The theme of the box's buttons for `dpi`. Looked up: the import library lacks it.
HTHEME ButtonThemeForDpi(HWND box, int dpi) {
  using OpenForDpi = HTHEME(WINAPI*)(HWND, LPCWSTR, UINT);
  const auto open_for_dpi = reinterpret_cast<OpenForDpi>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleW(L"uxtheme.dll"), "OpenThemeDataForDpi")));
  EXPECT_NE(open_for_dpi, nullptr);
  return open_for_dpi != nullptr ? open_for_dpi(box, L"BUTTON", static_cast<UINT>(dpi)) : nullptr;
}

// The ink of a disabled, unchecked check box's glyph as the theme draws it for `dpi`, on
// `background`: the system's glyph at that DPI.
test_support::Ink SystemGlyph(HWND box, int dpi, Rgb8 background) {
  HTHEME theme = ButtonThemeForDpi(box, dpi);
  EXPECT_NE(theme, nullptr) << "visual styles are off";
  HDC screen = GetDC(box);
  SIZE size{};
  GetThemePartSize(theme, screen, BP_CHECKBOX, CBS_UNCHECKEDDISABLED, nullptr, TS_DRAW, &size);
  // Drawn into a bitmap with room around it, and read back as a screenshot is.
  const int side = static_cast<int>(std::max(size.cx, size.cy)) + 8;
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, side, side);
  const HGDIOBJ before = SelectObject(memory, bitmap);
  HBRUSH fill = CreateSolidBrush(RGB(background.red, background.green, background.blue));
  const RECT all{0, 0, side, side};
  FillRect(memory, &all, fill);
  const RECT part{4, 4, 4 + size.cx, 4 + size.cy};
  DrawThemeBackground(theme, memory, BP_CHECKBOX, CBS_UNCHECKEDDISABLED, &part, nullptr);
  const test_support::Ink ink = test_support::InkIn(
      [memory](int x, int y) {
        const COLORREF pixel = GetPixel(memory, x, y);
        return Rgb8{GetRValue(pixel), GetGValue(pixel), GetBValue(pixel)};
      },
      side, side, {0, 0, side, side}, background);
  SelectObject(memory, before);
  DeleteObject(fill);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(box, screen);
  CloseThemeData(theme);
  return ink;
}

struct BoxCase {
  const char* name;
  bool moved;  // to a screen of another DPI (144, or 96 from any other), as Windows tells it
};

void PrintTo(const BoxCase& test, std::ostream* out) {
  *out << test.name;
}

class CheckBoxGlyph : public testing::TestWithParam<BoxCase> {
  const WithTheProgramsControls controls_;
};

TEST_P(CheckBoxGlyph, IsTheSystemsForTheDpiWithNoCaptionBesideIt) {
  Win32Program program;
  ASSERT_TRUE(WaitFor([&] { return program.IsOpen(kMainWindow); }));
  ASSERT_TRUE(WaitFor([&] { return !program.Shown(kMainWindow, kDisplays[4]).empty(); }));
  // at_dpi.sh names the DPI it gave the screen: a prefix that ignored it would test 96 again.
  int dpi = Look().Dpi();
  if (const char* asked = std::getenv("QELVANO_SCREEN_DPI")) {
    EXPECT_EQ(dpi, std::atoi(asked));
  }
  HWND window = program.FindWindowNamed(kMainWindow);
  if (GetParam().moved) {
    const int to = dpi == 96 ? 144 : 96;
    // Larger or smaller about the same centre, where a screenshot still finds all of it.
    RECT rect{};
    GetWindowRect(window, &rect);
    const int width = MulDiv(rect.right - rect.left, to, dpi);
    const int height = MulDiv(rect.bottom - rect.top, to, dpi);
    const POINT centre{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    RECT suggested{centre.x - width / 2, centre.y - height / 2, centre.x - width / 2 + width,
                   centre.y - height / 2 + height};
    // Sent, not posted: the rectangle lives on this thread's stack until the window has read it.
    SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(to, to), reinterpret_cast<LPARAM>(&suggested));
    dpi = to;
  }
  LetItPaint(window);
  const ScreenShot shot(window);
  const Rgb8 background = ToRgb8(MainWindowLayout().background);
  for (std::string_view name : kExcludeBoxes) {
    HWND box = program.Control(kMainWindow, name);
    ASSERT_NE(box, nullptr) << name;
    EXPECT_EQ(program.Shown(kMainWindow, name), "选择框");
    const RECT rect = OnWindow(box, window);
    const test_support::Ink ink = test_support::InkIn(
        [&shot](int x, int y) { return shot.At(x, y); }, shot.Width(), shot.Height(),
        {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top}, background);
    const test_support::Ink glyph = SystemGlyph(box, dpi, background);
    // 13 pixels at 96 DPI, as large again in inches at any other.
    EXPECT_NEAR(glyph.bounds.width, MulDiv(13, dpi, 96), 1) << name;
    // The system's glyph and nothing beside it: a sliver of the caption would widen the ink, a
    // glyph of another DPI would be smaller or larger.
    EXPECT_EQ(ink.bounds.width, glyph.bounds.width) << name;
    EXPECT_EQ(ink.bounds.height, glyph.bounds.height) << name;
    EXPECT_EQ(ink.pixels, glyph.pixels) << name;
  }
  program.ChooseMenuItem(kMenuExit);
  EXPECT_EQ(program.ExitCode(), 0);
}

INSTANTIATE_TEST_SUITE_P(Win32PageLook, CheckBoxGlyph,
                         testing::Values(BoxCase{"OnTheScreensDpi", false},
                                         BoxCase{"AfterAMoveToAnotherDpi", true}),
                         [](const testing::TestParamInfo<BoxCase>& param) {
                           return std::string(param.param.name);
                         });

}  // namespace
}  // namespace qelvano
