#include "platform/qt/look.hpp"

#include <QApplication>
#include <QByteArray>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QScreen>
#include <QStringList>
#include <cmath>
#include <cstddef>

// The compiled-in Song face (tools/make-display-font.py).
extern const unsigned char qelvano_song_face[];
extern const std::size_t qelvano_song_face_size;

namespace qelvano {
namespace {

// The Song face: AR PL UMing's digits are half an em wide, as the Windows Song face's are, so a
// two-digit number at 90 points fits its display. The program's own subset of UMing comes first;
// a character outside it falls back to the system's UMing, and Zen Hei stands in where UMing is
// missing.
const QStringList kSongFaces = {QString(kProgramSongFamily), "AR PL UMing CN", "AR PL UMing",
                                "Noto Serif CJK SC", "WenQuanYi Zen Hei"};
// The default GUI font of a Chinese desktop is the Song face at 12 pixels, where UMing has
// hand-tuned bitmaps. One face for everything also keeps a second font file out of memory.
const QStringList& kGuiFaces = kSongFaces;
constexpr int kGuiPixelHeight = 12;

double ScreenDotsPerInch() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen != nullptr ? screen->logicalDotsPerInchY() : 96.0;
}

}  // namespace

void RegisterSongFace() {
  static const bool registered = [] {
    // Raw data, not a copy: FreeType reads the glyphs from the executable's pages in place.
    const QByteArray face =
        QByteArray::fromRawData(reinterpret_cast<const char*>(qelvano_song_face),
                                static_cast<qsizetype>(qelvano_song_face_size));
    return QFontDatabase::addApplicationFontFromData(face) >= 0;
  }();
  static_cast<void>(registered);
}

void InstallApplicationFont() {
  RegisterSongFace();
  // Menus, message boxes and Qt's dialogs draw with the default GUI font too; left to the
  // desktop's default they would map a sans-serif face and another Chinese one.
  QApplication::setFont(LayoutFont({}, 0));
}

int PointsToPixels(int points, double dots_per_inch) {
  return static_cast<int>(std::lround(points * dots_per_inch / 72.0));
}

QFont LayoutFont(const FontChoice& row, int points) {
  RegisterSongFace();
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
