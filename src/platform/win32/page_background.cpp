#include "platform/win32/page_background.hpp"

#include <algorithm>

namespace qelvano {

PageBackground::~PageBackground() {
  Forget();
}

void PageBackground::Forget() {
  if (brush_ != nullptr) DeleteObject(brush_);
  if (page_ != nullptr) DeleteObject(page_);
  brush_ = nullptr;
  page_ = nullptr;
  tabs_ = nullptr;
  size_ = {};
}

HBRUSH PageBackground::BrushFor(HDC dc, HWND tabs, HWND drawn_on) {
  // Where visual styles are on, the tab control asks its parent to draw beneath its strip.
  if (taking_) return nullptr;
  RECT client{};
  GetClientRect(tabs, &client);
  const SIZE size{std::max<LONG>(client.right, 1), std::max<LONG>(client.bottom, 1)};
  // A tab control resized for another DPI draws its page at the new size.
  if (tabs != tabs_ || size.cx != size_.cx || size.cy != size_.cy) Forget();
  if (brush_ == nullptr) {
    // The tab control draws itself into a bitmap, as it would for a print: beneath the controls
    // that stand on a page there is nothing but the page.
    HDC screen = GetDC(tabs);
    HDC memory = CreateCompatibleDC(screen);
    page_ = CreateCompatibleBitmap(screen, size.cx, size.cy);
    ReleaseDC(tabs, screen);
    const HGDIOBJ before = SelectObject(memory, page_);
    taking_ = true;
    SendMessageW(tabs, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memory),
                 PRF_CLIENT | PRF_ERASEBKGND);
    taking_ = false;
    SelectObject(memory, before);
    DeleteDC(memory);
    brush_ = CreatePatternBrush(page_);
    tabs_ = tabs;
    size_ = size;
  }
  // The pattern starts at the tab control's corner, in the device's pixels: a control that draws
  // through a buffer, or a parent asked to draw beneath a control, has moved its origin.
  POINT corner{0, 0};
  MapWindowPoints(tabs, drawn_on, &corner, 1);
  LPtoDP(dc, &corner, 1);
  SetBrushOrgEx(dc, corner.x, corner.y, nullptr);
  return brush_;
}

}  // namespace qelvano
