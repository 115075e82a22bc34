// Where a layout puts each control of a window on a screen of some DPI, worked out apart from the
// backend, and the check that an open window shows every control there, drawn and reachable.
#pragma once

#include <string>
#include <string_view>

#include "platform/win32/win32_api.hpp"
#include "support/ink.hpp"
#include "ui/layout.hpp"
#include "win32_program.hpp"

namespace qelvano {

const WindowLayout& LayoutNamed(std::string_view window);

// The control's rectangle in its window's client area at `dpi`: containers place what they hold,
// and the left and top edges, the width and the height are each scaled by dpi / 96 and rounded
// to the nearest pixel.
RECT LaidOut(const WindowLayout& layout, const ControlRow& row, int dpi);

// A native control's rectangle in its window's client area.
RECT OnWindow(HWND control, HWND window);

test_support::Rgb8 ToRgb8(Colour colour);

// Lets the program's thread handle everything queued, the paints included.
void LetItPaint(HWND window);

// A screenshot's file name for a screen of `dpi`: "-144dpi" before the ending, nothing at 96.
std::wstring WithDpi(const std::wstring& file, int dpi);

// Checks every shown control of the open window on the screen at `dpi`: where it stands, that a
// click at its centre reaches it, and that its rectangle holds its own ink. Keeps the screenshot
// in `file`.
void ExpectDrawnAsLaidOut(const Win32Program& program, std::string_view window,
                          const std::wstring& file, int dpi);

}  // namespace qelvano
