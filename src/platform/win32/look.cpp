/*
 * Finds the screen's DPI and a Chinese face the system has, then turns layout rectangles and font
 * choices into screen pixels and GDI fonts at that DPI. The face search tries every name in kFaces
 * under the GB2312 character set first, then under any set, and keeps the first name when none is
 * found. A look keeps one solid brush per colour in a map and deletes them all when it is
 * destroyed, so its brushes must not outlive it; fonts from MakeFont are the caller's to delete.
 */
#include "platform/win32/look.hpp"

#include <array>
#include <utility>

#include "platform/win32/text_convert.hpp"

namespace qelvano {
namespace {

// The Song face under its Chinese and English names first; where a system lacks it, another face
// that renders Simplified Chinese and digits.
constexpr std::array<const wchar_t*, 9> kFaces = {L"宋体",
                                                  L"SimSun",
                                                  L"NSimSun",
                                                  L"AR PL UMing CN",
                                                  L"Microsoft YaHei",
                                                  L"WenQuanYi Zen Hei",
                                                  L"Noto Sans CJK SC",
                                                  L"Noto Serif CJK SC",
                                                  L"Droid Sans Fallback"};
// The default GUI font of a Chinese desktop: 9 points, 12 pixels at 96 dpi.
constexpr int kGuiPixelHeight = 12;

// Returning 0 ends the enumeration at the first font found, since one is enough.
int CALLBACK FaceFound(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
  *reinterpret_cast<bool*>(found) = true;
  return 0;
}

// With GB2312_CHARSET only fonts that support that set are enumerated; with DEFAULT_CHARSET any
// set matches.
bool HasFace(HDC screen, const wchar_t* face, BYTE charset) {
  LOGFONTW font{};
  font.lfCharSet = charset;
  lstrcpynW(font.lfFaceName, face, LF_FACESIZE);
  bool found = false;
  EnumFontFamiliesExW(screen, &font, &FaceFound, reinterpret_cast<LPARAM>(&found), 0);
  return found;
}

// Every face is tried under GB2312 before any is tried under the default set, so a later face that
// has GB2312 wins over an earlier one without it. When none is found, the first name is still
// returned and GDI's font mapping picks a substitute.
std::wstring ChineseFace(HDC screen) {
  for (BYTE charset : {static_cast<BYTE>(GB2312_CHARSET), static_cast<BYTE>(DEFAULT_CHARSET)}) {
    for (const wchar_t* face : kFaces) {
      if (HasFace(screen, face, charset)) return face;
    }
  }
  return kFaces[0];
}

}  // namespace

int WindowDpi(HWND window, int fallback) {
  // Looked up, not linked: Windows 7 has no per-screen DPI.
  using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
  // Resolved once, on the first call; a system without the function leaves the pointer null and
  // every call takes the fallback.
  static const auto get_dpi_for_window = reinterpret_cast<GetDpiForWindowFunction>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
  const int dpi = get_dpi_for_window != nullptr ? static_cast<int>(get_dpi_for_window(window)) : 0;
  // GetDpiForWindow answers 0 for a window it cannot read, which also takes the fallback.
  return dpi > 0 ? dpi : fallback;
}

int PointsToPixels(int points, int dpi) {
  // MulDiv rounds: 9 points at 96 dpi is 9*96/72 = 12 pixels; 10 points at 96 dpi is 13.33, so 13.
  return MulDiv(points, dpi, 72);
}

Look::Look() {
  HDC screen = GetDC(nullptr);
  dpi_ = GetDeviceCaps(screen, LOGPIXELSY);
  if (dpi_ <= 0) dpi_ = 96;
  face_ = ChineseFace(screen);
  ReleaseDC(nullptr, screen);
}

Look::Look(std::wstring face, int dpi) : face_(std::move(face)) {
  SetDpi(dpi);
}

void Look::SetDpi(int dpi) {
  if (dpi > 0) dpi_ = dpi;
}

Look::~Look() {
  for (const auto& [colour, brush] : brushes_)
    DeleteObject(brush);
}

// Width and height are scaled on their own rather than scaling the right and bottom edges, so a
// control keeps one size wherever it stands: at 144 dpi, left 10 becomes 15 and width 25 becomes
// 37.5, rounded to 38, so right is 53.
RECT Look::Scale(const Rect& rect) const {
  const int left = Scale(rect.left);
  const int top = Scale(rect.top);
  return {left, top, left + Scale(rect.width), top + Scale(rect.height)};
}

HFONT Look::MakeFont(const FontChoice& row, int points) const {
  // A row without a face takes the 12-pixel GUI height whatever its own pixel height; a size in
  // points replaces either. At 120 dpi a row of 12 pixels gives Scale(12) = 15, so lfHeight is
  // -15.
  int pixels = row.face.empty() ? kGuiPixelHeight : row.pixel_height;
  pixels = points > 0 ? PointsToPixels(points, dpi_) : Scale(pixels);
  LOGFONTW font{};
  font.lfHeight = -std::max(pixels, 1);  // negative: the character height, not the cell's
  font.lfWeight = row.weight;
  font.lfCharSet = GB2312_CHARSET;
  font.lfOutPrecision = OUT_DEFAULT_PRECIS;
  font.lfClipPrecision = CLIP_DEFAULT_PRECIS;
  font.lfQuality = DEFAULT_QUALITY;
  font.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
  // The font always uses the look's face; the row's face only decides where the height comes from.
  lstrcpynW(font.lfFaceName, face_.c_str(), LF_FACESIZE);
  return CreateFontIndirectW(&font);
}

COLORREF Look::ToColorRef(Colour colour) {
  // The program's colours are laid out as COLORREF values already: 0x00BBGGRR.
  return colour == kButtonFace ? GetSysColor(COLOR_BTNFACE) : static_cast<COLORREF>(colour);
}

HBRUSH Look::Brush(Colour colour) {
  // The system owns its colour brushes: they are not stored, so the destructor never deletes them.
  if (colour == kButtonFace) return GetSysColorBrush(COLOR_BTNFACE);
  HBRUSH& brush = brushes_[colour];
  if (brush == nullptr) brush = CreateSolidBrush(ToColorRef(colour));
  return brush;
}

}  // namespace qelvano
