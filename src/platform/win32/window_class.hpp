// The native frame of a window of the control model: its window class, its styles and where it
// opens.
#pragma once

#include <string>

#include "platform/win32/look.hpp"
#include "ui/layout.hpp"

namespace qelvano {

// Registers the layout's window class once, with `procedure`, and returns its name. The main
// window's class is how a second instance finds it; the other windows share one class.
std::wstring RegisterWindowClass(const WindowLayout& layout, WNDPROC procedure);

DWORD FrameStyle(const WindowLayout& layout);
DWORD FrameExtendedStyle(const WindowLayout& layout);

// The window's outer rectangle at the look's DPI, centred on the primary screen.
RECT CentredBounds(const WindowLayout& layout, const Look& look);

}  // namespace qelvano
