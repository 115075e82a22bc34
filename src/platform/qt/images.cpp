#include "platform/qt/images.hpp"

#include <cstddef>

// The data files, compiled in.
extern const unsigned char qelvano_icon_ico[];
extern const std::size_t qelvano_icon_ico_size;
extern const unsigned char qelvano_icon_png[];
extern const std::size_t qelvano_icon_png_size;
extern const unsigned char qelvano_error_picture[];
extern const std::size_t qelvano_error_picture_size;

namespace qelvano {
namespace {

QPixmap Decode(const unsigned char* bytes, std::size_t size, const char* format) {
  QPixmap pixmap;
  pixmap.loadFromData(bytes, static_cast<uint>(size), format);
  return pixmap;
}

}  // namespace

QIcon ProgramIcon() {
  // The 32 x 32 icon for title bars, the large picture where a desktop shows more.
  QIcon icon(Decode(qelvano_icon_ico, qelvano_icon_ico_size, "ICO"));
  icon.addPixmap(Decode(qelvano_icon_png, qelvano_icon_png_size, "PNG"));
  return icon;
}

QPixmap LayoutPicture(std::string_view name) {
  if (name == "error_picture") {
    return Decode(qelvano_error_picture, qelvano_error_picture_size, "JPG");
  }
  return {};
}

}  // namespace qelvano
