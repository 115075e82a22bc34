/*
 * Decodes picture data through OLE. The bytes are copied into movable global memory and wrapped in
 * a stream that owns that memory. The stream is loaded into an IPicture, which is held until
 * destruction. Draw renders the whole picture stretched into a rectangle, and does nothing when
 * loading failed.
 */
#include "platform/win32/picture.hpp"

#include <cstring>

extern const unsigned char qelvano_error_picture[];
extern const std::size_t qelvano_error_picture_size;

namespace qelvano {

std::span<const unsigned char> ErrorPictureData() {
  return {qelvano_error_picture, qelvano_error_picture_size};
}

Picture::Picture(std::span<const unsigned char> data) {
  // CreateStreamOnHGlobal takes movable memory. When none can be had, picture_ stays null.
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, data.size());
  if (memory == nullptr) return;
  std::memcpy(GlobalLock(memory), data.data(), data.size());
  GlobalUnlock(memory);
  IStream* stream = nullptr;
  // The stream frees the memory when it is released.
  if (FAILED(CreateStreamOnHGlobal(memory, TRUE, &stream))) {
    // No stream took the memory, so it is freed here.
    GlobalFree(memory);
    return;
  }
  void* picture = nullptr;
  if (SUCCEEDED(
          OleLoadPicture(stream, static_cast<LONG>(data.size()), FALSE, IID_IPicture, &picture))) {
    picture_ = static_cast<IPicture*>(picture);
  }
  stream->Release();
}

Picture::~Picture() {
  if (picture_ != nullptr) picture_->Release();
}

void Picture::Draw(HDC dc, const RECT& into) const {
  if (picture_ == nullptr) return;
  OLE_XSIZE_HIMETRIC width = 0;
  OLE_YSIZE_HIMETRIC height = 0;
  picture_->get_Width(&width);
  picture_->get_Height(&height);
  // HIMETRIC runs upwards: start at the bottom of the source and go up.
  picture_->Render(dc, into.left, into.top, into.right - into.left, into.bottom - into.top, 0,
                   height, width, -height, nullptr);
}

}  // namespace qelvano
