#include "platform/qt/look.hpp"

#include <QGuiApplication>
#include <QScreen>
#include <QStringList>
#include <cmath>

namespace qelvano {
namespace {

// The Song face: AR PL UMing's digits are half an em wide, as the Windows Song face's are, so a
// two-digit number at 90 points fits its display. Zen Hei stands in where UMing is missing.
const QStringList kSongFaces = {"AR PL UMing CN", "AR PL UMing", "Noto Serif CJK SC",
                                "WenQuanYi Zen Hei"};
// The default GUI font of a Chinese desktop is the Song face at 12 pixels, where UMing has
// hand-tuned bitmaps. One face for everything also keeps a second font file out of memory.
const QStringList& kGuiFaces = kSongFaces;
constexpr int kGuiPixelHeight = 12;

double ScreenDotsPerInch() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen != nullptr ? screen->logicalDotsPerInchY() : 96.0;
}

}  // namespace

int PointsToPixels(int points, double dots_per_inch) {
  return static_cast<int>(std::lround(points * dots_per_inch / 72.0));
}

QFont LayoutFont(const FontSpec& row, int points) {
  QFont font;
  const bool song = !row.face.empty();
  font.setFamilies(song ? kSongFaces : kGuiFaces);
  int pixels = song ? row.pixel_height : kGuiPixelHeight;
  if (points > 0) pixels = PointsToPixels(points, ScreenDotsPerInch());
  font.setPixelSize(std::max(pixels, 1));
  font.setWeight(row.weight >= 600 ? QFont::Bold : QFont::Normal);
  return font;
}

QColor ToQColor(Colour colour, const QPalette& palette) {
  if (colour == kButtonFace) return palette.color(QPalette::Button);
  return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                static_cast<int>((colour >> 16) & 0xFF));
}

Colour FromQColor(const QColor& colour) {
  return Rgb(static_cast<unsigned>(colour.red()), static_cast<unsigned>(colour.green()),
             static_cast<unsigned>(colour.blue()));
}

}  // namespace qelvano
