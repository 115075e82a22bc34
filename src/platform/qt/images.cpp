#include "platform/qt/images.hpp"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <QPainter>
#include <QPen>
#include <cstddef>

// The data files, compiled in.
extern const unsigned char qelvano_error_picture[];
extern const std::size_t qelvano_error_picture_size;

namespace qelvano {
namespace {

QPixmap Decode(const unsigned char* bytes, std::size_t size, const char* format) {
  QByteArray data =
      QByteArray::fromRawData(reinterpret_cast<const char*>(bytes), static_cast<qsizetype>(size));
  QBuffer buffer(&data);
  QImageReader reader(&buffer, format);
  // The format is known: without this Qt loads every image plug-in to ask it, even for PNG.
  reader.setAutoDetectImageFormat(false);
  return QPixmap::fromImage(reader.read());
}

// The icon, a blue die showing five, drawn as tools/make-images.sh draws data/icon.png on its
// 256-pixel grid. Drawn at each size, it costs neither a decoder nor a large picture in memory.
QPixmap DieShowingFive(int size) {
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.scale(size / 256.0, size / 256.0);
  painter.setPen(QPen(QColor(0x0f, 0x4a, 0x94), 10));
  painter.setBrush(QColor(0x1f, 0x6f, 0xd1));
  painter.drawRoundedRect(QRectF(18, 18, 220, 220), 48, 48);
  painter.setPen(Qt::NoPen);
  painter.setBrush(Qt::white);
  for (const QPointF centre : {QPointF(70, 70), QPointF(186, 70), QPointF(128, 128),
                               QPointF(70, 186), QPointF(186, 186)}) {
    painter.drawEllipse(centre, 24, 24);
  }
  return pixmap;
}

}  // namespace

QIcon ProgramIcon() {
  QIcon icon;
  for (const int size : {16, 32, 48})
    icon.addPixmap(DieShowingFive(size));
  return icon;
}

QPixmap LayoutPicture(std::string_view name) {
  if (name == "error_picture") {
    return Decode(qelvano_error_picture, qelvano_error_picture_size, "JPG");
  }
  return {};
}

}  // namespace qelvano
