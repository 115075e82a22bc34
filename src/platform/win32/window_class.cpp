/*
 * Builds the native frame of a model window from its layout. It registers the window class, or
 * reuses one already registered under that name, picks the frame's styles, and centres the outer
 * rectangle at the look's DPI.
 */
#include "platform/win32/window_class.hpp"

#include "platform/win32/text_convert.hpp"

namespace qelvano {
namespace {

constexpr int kIconResource = 1;

}  // namespace

std::wstring RegisterWindowClass(const WindowLayout& layout, WNDPROC procedure) {
  std::wstring name = layout.class_name.empty() ? L"qelvano.window" : Widen(layout.class_name);
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW existing{};
  existing.cbSize = sizeof existing;
  // A class that is already registered is returned as it stands, so a later call with another
  // procedure leaves the first procedure in place.
  if (GetClassInfoExW(instance, name.c_str(), &existing)) return name;
  WNDCLASSEXW window_class{};
  window_class.cbSize = sizeof window_class;
  window_class.lpfnWndProc = procedure;
  window_class.hInstance = instance;
  window_class.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(kIconResource));
  window_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  window_class.lpszClassName = name.c_str();
  RegisterClassExW(&window_class);
  return name;
}

DWORD FrameStyle(const WindowLayout& layout) {
  DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
  if (layout.minimize_box) style |= WS_MINIMIZEBOX;
  return style;
}

DWORD FrameExtendedStyle(const WindowLayout& layout) {
  DWORD extended = WS_EX_CONTROLPARENT;
  if (layout.always_on_top) extended |= WS_EX_TOPMOST;
  return extended;
}

RECT CentredBounds(const WindowLayout& layout, const Look& look) {
  const int width = look.Scale(layout.outer.width);
  const int height = look.Scale(layout.outer.height);
  // For example, when Scale gives a width of 400 on a screen 1920 pixels wide, left is (1920 -
  // 400) / 2 = 760 and right is 1160.
  const int left = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
  const int top = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
  return {left, top, left + width, top + height};
}

}  // namespace qelvano
