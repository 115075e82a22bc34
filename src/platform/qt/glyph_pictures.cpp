#include "platform/qt/glyph_pictures.hpp"

#include <QFontMetrics>
#include <QImage>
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

// Fonts compare by their properties; no text is built for the key on every paint.
using PictureKey = std::tuple<QFont, QRgb, int, char16_t>;

QRect InkBounds(const QImage& canvas) {
  const auto inked = [](QRgb pixel) { return qAlpha(pixel) != 0; };
  int left = canvas.width();
  int right = -1;
  int top = canvas.height();
  int bottom = -1;
  for (int y = 0; y < canvas.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(canvas.constScanLine(y));
    const QRgb* end = line + canvas.width();
    const QRgb* first = std::find_if(line, end, inked);
    if (first == end) continue;
    const auto last =
        std::find_if(std::make_reverse_iterator(end), std::make_reverse_iterator(first), inked);
    left = std::min(left, static_cast<int>(first - line));
    right = std::max(right, static_cast<int>(last.base() - line) - 1);
    top = std::min(top, y);
    bottom = y;
  }
  return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

// Drawn in full colour, the format Qt blends fastest: the displays repaint up to 60 times a
// second. (At one byte a pixel, 256 shades of the colour, they took half as much CPU again.)
GlyphPicture Draw(QChar character, const QFont& font, const QColor& colour, qreal ratio) {
  const QFontMetrics metrics(font);
  // Room on every side for ink that reaches past the advance and the line's height.
  const int pad = metrics.height() / 4;
  const QSize logical(metrics.horizontalAdvance(character) + 2 * pad, metrics.height() + 2 * pad);
  QImage canvas(logical * ratio, QImage::Format_ARGB32_Premultiplied);
  canvas.fill(Qt::transparent);
  {
    QPainter painter(&canvas);
    painter.scale(ratio, ratio);
    painter.setFont(font);
    painter.setPen(colour);
    painter.drawText(QPointF(pad, pad + metrics.ascent()), QString(character));
  }
  const QRect ink = InkBounds(canvas);
  if (ink.isEmpty()) return {};
  GlyphPicture picture{canvas.copy(ink),
                       QPointF(ink.topLeft()) / ratio - QPointF(pad, pad + metrics.ascent())};
  picture.image.setDevicePixelRatio(ratio);
  return picture;
}

}  // namespace

const GlyphPicture& SharedGlyphPicture(QChar character, const QFont& font, const QColor& colour,
                                       qreal ratio) {
  static std::map<PictureKey, GlyphPicture> pictures;
  const PictureKey key{font, colour.rgba(), qRound(ratio * 100), character.unicode()};
  if (auto it = pictures.find(key); it != pictures.end()) return it->second;
  if (pictures.size() >= kMostPictures) pictures.clear();
  return pictures.emplace(key, Draw(character, font, colour, ratio)).first->second;
}

}  // namespace qelvano
