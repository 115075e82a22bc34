// A check box too narrow for its caption shows its glyph alone. After a move to a screen of
// another DPI, where the system keeps drawing the glyph at the DPI it made the box for (Windows
// 8.1, and Wine), such a box is drawn here: the glyph at the window's DPI, and no sliver of the
// caption beside it. Wherever the system follows the window's DPI, it draws the box itself.
#include "platform/win32/native_window.hpp"

namespace qelvano {
namespace {

// The glyph of 96 DPI, in pixels, and the room the system leaves between it and the caption.
constexpr int kGlyphPixels = 13;
constexpr int kCaptionGap = 3;

// Looked up, not linked: only Windows 10 from 1703 on draws a theme for a DPI of one's choice.
// Asking whether themes are on loads the system's uxtheme.dll, where it is looked up.
HTHEME OpenThemeForDpi(HWND box, int dpi) {
  if (!IsThemeActive()) return nullptr;
  using OpenThemeDataForDpiFunction = HTHEME(WINAPI*)(HWND, LPCWSTR, UINT);
  static const auto open_for_dpi =
      reinterpret_cast<OpenThemeDataForDpiFunction>(reinterpret_cast<void*>(
          GetProcAddress(GetModuleHandleW(L"uxtheme.dll"), "OpenThemeDataForDpi")));
  return open_for_dpi != nullptr ? open_for_dpi(box, L"BUTTON", static_cast<UINT>(dpi)) : nullptr;
}

int ThemeState(bool checked, UINT item_state) {
  if ((item_state & CDIS_DISABLED) != 0)
    return checked ? CBS_CHECKEDDISABLED : CBS_UNCHECKEDDISABLED;
  if ((item_state & CDIS_SELECTED) != 0) return checked ? CBS_CHECKEDPRESSED : CBS_UNCHECKEDPRESSED;
  if ((item_state & CDIS_HOT) != 0) return checked ? CBS_CHECKEDHOT : CBS_UNCHECKEDHOT;
  return checked ? CBS_CHECKEDNORMAL : CBS_UNCHECKEDNORMAL;
}

}  // namespace

LRESULT NativeWindow::OnCheckBoxDraw(const NativeControl& control, const NMCUSTOMDRAW& draw) {
  if (draw.dwDrawStage != CDDS_PREPAINT) return CDRF_DODEFAULT;
  if (control.state->row->rect.width > kGlyphPixels + kCaptionGap) return CDRF_DODEFAULT;
  const int dpi = look_.Dpi();
  HDC screen = GetDC(nullptr);
  const int screen_dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  if (WindowDpi(control.handle, screen_dpi) == dpi) return CDRF_DODEFAULT;

  HDC dc = draw.hdc;
  RECT client{};
  GetClientRect(control.handle, &client);
  FillRect(dc, &client, reinterpret_cast<HBRUSH>(OnColour(dc, control.handle)));
  const bool checked = SendMessageW(control.handle, BM_GETCHECK, 0, 0) == BST_CHECKED;
  const int state = ThemeState(checked, draw.uItemState);
  if (HTHEME theme = OpenThemeForDpi(control.handle, dpi)) {
    SIZE size{};
    GetThemePartSize(theme, dc, BP_CHECKBOX, state, nullptr, TS_DRAW, &size);
    const int top = (client.bottom - size.cy) / 2;
    const RECT glyph{0, top, size.cx, top + size.cy};
    DrawThemeBackground(theme, dc, BP_CHECKBOX, state, &glyph, nullptr);
    CloseThemeData(theme);
  } else {
    const int side = look_.Scale(kGlyphPixels);
    const int top = (client.bottom - side) / 2;
    RECT glyph{0, top, side, top + side};
    UINT classic = DFCS_BUTTONCHECK | (checked ? DFCS_CHECKED : 0u);
    if ((draw.uItemState & CDIS_DISABLED) != 0) classic |= DFCS_INACTIVE;
    if ((draw.uItemState & CDIS_SELECTED) != 0) classic |= DFCS_PUSHED;
    DrawFrameControl(dc, &glyph, DFC_BUTTON, classic);
  }
  return CDRF_SKIPDEFAULT;
}

}  // namespace qelvano
