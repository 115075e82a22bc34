/*
 * Works out where a layout puts each control at a given DPI and checks an open window against it.
 * ExpectDrawnAsLaidOut looks up the layout by name, lets the program paint, then shoots the window
 * again until Undrawn finds every shown control inked or 20 seconds pass. It saves that shot, then
 * compares each shown control's native rectangle from OnWindow with LaidOut, hit-tests its centre
 * through Reaches, and asks InkProblem once more.
 */
#include "laid_out.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "platform/win32/look.hpp"
#include "screen_shot.hpp"
#include "ui/layouts/layouts.hpp"

namespace qelvano {
namespace {

using test_support::InkIn;
using test_support::MissingInk;

// Whether `found` is the control itself or, for a container, something standing in it.
bool Reaches(const Win32Program& program, const WindowLayout& layout, const ControlRow& row,
             HWND found) {
  if (found == program.Control(layout.name, row.name)) return true;
  // A hit on another control still counts when `row` is one of its containers at any depth: the
  // chain is walked up through Find until it ends in null.
  for (const ControlRow& inner : layout.controls) {
    if (found != program.Control(layout.name, inner.name)) continue;
    for (const ControlRow* container = layout.Find(inner.container); container != nullptr;
         container = layout.Find(container->container)) {
      if (container == &row) return true;
    }
  }
  return false;
}

// What is wrong with the ink in the control's rectangle on the shot; empty when it is drawn.
std::string InkProblem(const ScreenShot& shot, HWND native, HWND control, const ControlRow& row,
                       test_support::Rgb8 page);

// The shown controls of the window whose rectangle lacks their ink.
std::vector<std::string_view> Undrawn(const Win32Program& program, const WindowLayout& layout,
                                      HWND native, const ScreenShot& shot) {
  std::vector<std::string_view> undrawn;
  for (const ControlRow& row : layout.controls) {
    HWND control = program.Control(layout.name, row.name);
    if (control == nullptr || !IsWindowVisible(control)) continue;
    // An empty problem string means the control is drawn; any text marks it as undrawn.
    if (!InkProblem(shot, native, control, row, ToRgb8(layout.background)).empty())
      undrawn.push_back(row.name);
  }
  return undrawn;
}

std::string InkProblem(const ScreenShot& shot, HWND native, HWND control, const ControlRow& row,
                       test_support::Rgb8 page) {
  const RECT rect = OnWindow(control, native);
  // OnWindow gives edges, while InkIn wants left, top, width and height.
  const Rect area{rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
  const test_support::Ink ink = InkIn([&shot](int x, int y) { return shot.At(x, y); }, shot.Width(),
                                      shot.Height(), area, page);
  return MissingInk(row, ink, ToRgb8(row.background), page);
}

}  // namespace

const WindowLayout& LayoutNamed(std::string_view window) {
  // Returns the first layout among AllLayouts with this name.
  const auto layouts = AllLayouts();
  return **std::find_if(layouts.begin(), layouts.end(),
                        [window](const WindowLayout* layout) { return layout->name == window; });
}

RECT LaidOut(const WindowLayout& layout, const ControlRow& row, int dpi) {
  Rect rect = row.rect;
  // Only the left and top edges take each container's offset, summed up the whole chain; the size
  // comes from the row alone.
  for (const ControlRow* container = layout.Find(row.container); container != nullptr;
       container = layout.Find(container->container)) {
    rect.left += container->rect.left;
    rect.top += container->rect.top;
  }
  // MulDiv rounds to the nearest pixel. Because the width is scaled on its own, at 144 dpi left 5
  // and width 5 give left 8 and right 16 (8 + 8), not the scaled right edge of 15.
  const auto scaled = [dpi](int pixels) { return MulDiv(pixels, dpi, 96); };
  const int left = scaled(rect.left);
  const int top = scaled(rect.top);
  return {left, top, left + scaled(rect.width), top + scaled(rect.height)};
}

RECT OnWindow(HWND control, HWND window) {
  RECT rect{};
  GetWindowRect(control, &rect);
  // Both corners are mapped together from screen coordinates (null source) into the window's
  // client area.
  MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

test_support::Rgb8 ToRgb8(Colour colour) {
  const COLORREF native = Look::ToColorRef(colour);
  return {GetRValue(native), GetGValue(native), GetBValue(native)};
}

std::wstring WithDpi(const std::wstring& file, int dpi) {
  if (dpi == 96) return file;
  const std::size_t dot = file.rfind(L'.');
  // At 144 dpi, "shot.png" becomes "shot-144dpi.png".
  return file.substr(0, dot) + L"-" + std::to_wstring(dpi) + L"dpi" + file.substr(dot);
}

void LetItPaint(HWND window) {
  Sleep(300);
  DWORD_PTR ignored = 0;
  // This returns once the window's thread has come back to its message loop to take the sent
  // message, so the work queued before it has been handled. It gives up after 5 seconds, or at
  // once if the thread is hung.
  SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 5000, &ignored);
  Sleep(100);
}

void ExpectDrawnAsLaidOut(const Win32Program& program, std::string_view window,
                          const std::wstring& file, int dpi) {
  const WindowLayout& layout = LayoutNamed(window);
  HWND native = program.FindWindowNamed(window);
  ASSERT_NE(native, nullptr) << window;
  // A loaded machine paints late: the window is shot again until every shown control has drawn,
  // within a generous bound. A control that never draws still fails below.
  LetItPaint(native);
  std::optional<ScreenShot> taken;
  // Each pass replaces the last shot. The unsigned tick difference stays correct across a wrap of
  // GetTickCount.
  for (const DWORD start = GetTickCount();; Sleep(100)) {
    taken.emplace(native);
    if (Undrawn(program, layout, native, *taken).empty() || GetTickCount() - start > 20000) break;
  }
  const ScreenShot& shot = *taken;
  EXPECT_TRUE(shot.Save(file));
  const test_support::Rgb8 page = ToRgb8(layout.background);
  int checked = 0;
  for (const ControlRow& row : layout.controls) {
    HWND control = program.Control(window, row.name);
    if (control == nullptr || !IsWindowVisible(control)) continue;
    ++checked;
    const RECT rect = OnWindow(control, native);
    const RECT laid_out = LaidOut(layout, row, dpi);
    EXPECT_EQ(rect.left, laid_out.left) << row.name;
    EXPECT_EQ(rect.top, laid_out.top) << row.name;
    EXPECT_EQ(rect.right, laid_out.right) << row.name;
    // A drop-down list is laid out with its list dropped; closed, it is as high as its font says.
    if (row.kind != ControlKind::ComboBox) {
      EXPECT_EQ(rect.bottom, laid_out.bottom) << row.name;
    }

    const POINT centre{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    // The centre is in client coordinates, as ChildWindowFromPointEx needs; hidden children are
    // skipped, so only what a click would reach is found.
    const HWND found = ChildWindowFromPointEx(native, centre, CWP_SKIPINVISIBLE);
    EXPECT_TRUE(Reaches(program, layout, row, found)) << row.name << " is covered at its centre";

    EXPECT_EQ(InkProblem(shot, native, control, row, page), "") << row.name << " is not drawn";
  }
  // A window whose controls are all missing or hidden would otherwise pass without a single check.
  EXPECT_GT(checked, 0) << window;
}

}  // namespace qelvano
