// How the layouts look on Windows: the screen's DPI and the scaling of every rectangle by it, the
// Song face (or a Chinese face the system has in its place), and the colours and their brushes.
#pragma once

#include <map>
#include <string>

#include "platform/win32/win32_api.hpp"
#include "ui/layout.hpp"

namespace qelvano {

class Look {
 public:
  Look();
  ~Look();
  Look(const Look&) = delete;
  Look& operator=(const Look&) = delete;

  int Dpi() const { return dpi_; }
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

}  // namespace qelvano
