// How the layouts look on Windows: a window's DPI and the scaling of every rectangle by it, the
// Song face (or a Chinese face the system has in its place), and the colours and their brushes.
#pragma once

#include <map>
#include <string>

#include "platform/win32/win32_api.hpp"
#include "ui/layout.hpp"

namespace qelvano {

class Look {
 public:
  // The screen's DPI and the Chinese face the system has.
  Look();
  // One window's look: the face found once, at the DPI of the screen the window stands on.
  Look(std::wstring face, int dpi);
  ~Look();
  Look(const Look&) = delete;
  Look& operator=(const Look&) = delete;

  int Dpi() const { return dpi_; }
  // The window moved to a screen of another DPI; ignored when not a DPI at all.
  void SetDpi(int dpi);
  // Layout pixels (96 per inch) to screen pixels.
  int Scale(int pixels) const { return MulDiv(pixels, dpi_, 96); }
  RECT Scale(const Rect& rect) const;

  // The layout's font; a size in points other than 0 replaces its height. The caller owns it.
  HFONT MakeFont(const FontChoice& row, int points) const;
  const std::wstring& Face() const { return face_; }

  // kButtonFace is the system's button-face colour.
  static COLORREF ToColorRef(Colour colour);
  // A solid brush of the colour, kept for the life of the look.
  HBRUSH Brush(Colour colour);

 private:
  int dpi_ = 96;
  std::wstring face_;
  std::map<Colour, HBRUSH> brushes_;
};

// Characters of `points` on a screen of `dpi` dots per inch, rounded to the nearest pixel.
int PointsToPixels(int points, int dpi);

// The DPI of the screen the window stands on, where the system tells it per screen (Windows 10
// from 1607 on); `fallback` elsewhere.
int WindowDpi(HWND window, int fallback);

}  // namespace qelvano
