#include "platform/qt/glyph_pictures.hpp"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QString>
#include <map>
#include <tuple>

namespace qelvano {
namespace {

// A few fonts and colours of eleven characters each; a style change beyond that starts afresh.
constexpr std::size_t kMostPictures = 256;

using PictureKey = std::tuple<QString, QRgb, int, char16_t>;

QRect InkBounds(const QImage& image) {
  QRect ink;
  for (int y = 0; y < image.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      if (qAlpha(line[x]) != 0) ink |= QRect(x, y, 1, 1);
    }
  }
  return ink;
}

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
  const PictureKey key{font.key(), colour.rgba(), qRound(ratio * 100), character.unicode()};
  if (auto it = pictures.find(key); it != pictures.end()) return it->second;
  if (pictures.size() >= kMostPictures) pictures.clear();
  return pictures.emplace(key, Draw(character, font, colour, ratio)).first->second;
}

}  // namespace qelvano
