#include "platform/qt/images.hpp"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <cstddef>

// The data files, compiled in.
extern const unsigned char qelvano_icon_png[];
extern const std::size_t qelvano_icon_png_size;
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

}  // namespace

QIcon ProgramIcon() {
  // One large picture that Qt scales to each size.
  return QIcon(Decode(qelvano_icon_png, qelvano_icon_png_size, "PNG"));
}

QPixmap LayoutPicture(std::string_view name) {
  if (name == "error_picture") {
    return Decode(qelvano_error_picture, qelvano_error_picture_size, "JPG");
  }
  return {};
}

}  // namespace qelvano
