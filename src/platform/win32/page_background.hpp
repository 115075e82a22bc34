// The face of a tab control's pages for the labels, check boxes, radio buttons and group boxes
// that stand on them: what the tab control itself draws there, which is the theme's page texture
// where visual styles are on and the button face where they are off.
#pragma once

#include "platform/win32/win32_api.hpp"

namespace qelvano {

class PageBackground {
 public:
  PageBackground() = default;
  ~PageBackground();
  PageBackground(const PageBackground&) = delete;
  PageBackground& operator=(const PageBackground&) = delete;

  // A brush that paints the page of `tabs` on `dc`, a device context of `drawn_on` (the tab
  // control's window or a sibling of it), whose brush origin it sets to match. Nothing while the
  // tab control draws the page for it. The brush lives until the next Forget.
  HBRUSH BrushFor(HDC dc, HWND tabs, HWND drawn_on);
  // The theme or the system's colours changed: the page is taken anew when next asked for.
  void Forget();

 private:
  HWND tabs_ = nullptr;
  SIZE size_{};
  HBITMAP page_ = nullptr;
  HBRUSH brush_ = nullptr;
  bool taking_ = false;  // the tab control is drawing its page into page_
};

}  // namespace qelvano
