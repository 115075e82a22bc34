#include "platform/qt/glyph_pictures.hpp"

#include <QFontMetrics>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QString>
#include <algorithm>
#include <iterator>
#include <map>
#include <tuple>

namespace qelvano {
namespace {

// A few fonts and colours of eleven characters each; a style change beyond that starts afresh.
constexpr std::size_t kMostPictures = 256;

using PictureKey = std::tuple<QString, QRgb, int, char16_t>;

QRect InkBounds(const QImage& coverage) {
  int left = coverage.width();
  int right = -1;
  int top = coverage.height();
  int bottom = -1;
  for (int y = 0; y < coverage.height(); ++y) {
    const uchar* line = coverage.constScanLine(y);
    const uchar* end = line + coverage.width();
    const uchar* first = std::find_if(line, end, [](uchar alpha) { return alpha != 0; });
    if (first == end) continue;
    const auto last =
        std::find_if(std::make_reverse_iterator(end), std::make_reverse_iterator(first),
                     [](uchar alpha) { return alpha != 0; });
    left = std::min(left, static_cast<int>(first - line));
    right = std::max(right, static_cast<int>(last.base() - line) - 1);
    top = std::min(top, y);
    bottom = y;
  }
  return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

// The coverage in the colour. Kept at four bytes a pixel, the format Qt blends fastest: at one
// byte a pixel (the coverage indexing 256 shades) the rolling displays took half as much CPU
// again, to save about 100 KB.
QImage InColour(QImage coverage, const QColor& colour) {
  coverage.reinterpretAsFormat(QImage::Format_Indexed8);
  QList<QRgb> shades(256);
  for (int alpha = 0; alpha < 256; ++alpha) {
    const int shade_alpha = alpha * colour.alpha() / 255;
    shades[alpha] = qRgba(colour.red(), colour.green(), colour.blue(), shade_alpha);
  }
  coverage.setColorTable(shades);
  return coverage.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

GlyphPicture Draw(QChar character, const QFont& font, const QColor& colour, qreal ratio) {
  const QFontMetrics metrics(font);
  // Room on every side for ink that reaches past the advance and the line's height.
  const int pad = metrics.height() / 4;
  const QSize logical(metrics.horizontalAdvance(character) + 2 * pad, metrics.height() + 2 * pad);
  QImage coverage(logical * ratio, QImage::Format_Alpha8);
  coverage.fill(0);
  {
    QPainter painter(&coverage);
    painter.scale(ratio, ratio);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QPointF(pad, pad + metrics.ascent()), QString(character));
  }
  const QRect ink = InkBounds(coverage);
  if (ink.isEmpty()) return {};
  GlyphPicture picture{InColour(coverage.copy(ink), colour),
                       QPointF(ink.topLeft()) / ratio - QPointF(pad, pad + metrics.ascent())};
  picture.image.setDevicePixelRatio(ratio);
  return picture;
}

}  // namespace

const GlyphPicture& SharedGlyphPicture(QChar character, const QFont& font, const QColor& colour,
                                       qreal ratio) {
  static std::map<PictureKey, GlyphPicture> pictures;
  const PictureKey key{font.key(), colour.rgba(), qRound(ratio * 100), character.unicode()};
  if (auto it = pictures.find(key); it != pictures.end()) return it->second;
  if (pictures.size() >= kMostPictures) pictures.clear();
  return pictures.emplace(key, Draw(character, font, colour, ratio)).first->second;
}

}  // namespace qelvano
