// What a screenshot shows inside a control's rectangle, for any toolkit: the pixels that stand out
// from the surface behind the control, and whether there are enough of them for the control's
// kind. A control hidden behind another shows only that other one's face: no ink of its own.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <string>

#include "ui/layout.hpp"

namespace qelvano::test_support {

struct Rgb8 {
  int red = 0;
  int green = 0;
  int blue = 0;
};

struct Ink {
  int pixels = 0;  // pixels that stand out from the background
  int area = 0;    // pixels looked at
  Rect bounds{};   // the box around them; width 0 when there are none

  int Right() const { return bounds.left + bounds.width - 1; }
  int Bottom() const { return bounds.top + bounds.height - 1; }
};

// Far enough from the background to be drawn on purpose, not a shade of anti-aliasing or of a
// 3D edge's highlight.
inline constexpr int kInkDifference = 96;

inline bool StandsOut(Rgb8 pixel, Rgb8 background) {
  return std::abs(pixel.red - background.red) + std::abs(pixel.green - background.green) +
             std::abs(pixel.blue - background.blue) >
         kInkDifference;
}

// `pixel_at(x, y)` gives an Rgb8 of a screenshot of `width` x `height` pixels. Only the part of
// `area` on the screenshot is looked at: a control may stick out of its window (a tab control
// at x = -2).
template <class PixelAt>
Ink InkIn(PixelAt pixel_at, int width, int height, Rect area, Rgb8 background) {
  const int from_x = std::max(area.left, 0);
  const int to_x = std::min(area.left + area.width, width);
  const int from_y = std::max(area.top, 0);
  const int to_y = std::min(area.top + area.height, height);
  Ink ink;
  int left = to_x;
  int top = to_y;
  int right = from_x - 1;
  int bottom = from_y - 1;
  for (int y = from_y; y < to_y; ++y) {
    for (int x = from_x; x < to_x; ++x) {
      ++ink.area;
      if (!StandsOut(pixel_at(x, y), background)) continue;
      ++ink.pixels;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  if (ink.pixels > 0) ink.bounds = {left, top, right - left + 1, bottom - top + 1};
  return ink;
}

// Empty when the rectangle holds enough ink for the control's kind; otherwise what is missing.
// `face` is the control's own background colour and `page` the colour of the surface it stands on.
inline std::string MissingInk(const ControlRow& row, const Ink& ink, Rgb8 face, Rgb8 page) {
  // A box whose face stands out from the page (the help window's cyan list) fills at least half
  // of its rectangle with it, whatever it holds.
  const bool box = row.kind == ControlKind::EditBox || row.kind == ControlKind::ListBox ||
                   row.kind == ControlKind::ComboBox;
  if (box && StandsOut(face, page) && ink.pixels * 2 < ink.area) {
    return "its face covers " + std::to_string(ink.pixels) + " of " + std::to_string(ink.area) +
           " pixels";
  }
  // Everything draws text, a border, a box or a picture that stands out from the page: a few
  // dozen pixels even for a 16 x 16 check box. A white box on a light page shows by its border.
  constexpr int kLeastInk = 20;
  if (ink.pixels < kLeastInk) return "only " + std::to_string(ink.pixels) + " pixels of ink";
  return {};
}

}  // namespace qelvano::test_support
