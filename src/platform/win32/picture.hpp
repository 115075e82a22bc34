// Pictures held in memory as JPEG data, decoded by OLE and drawn stretched into a rectangle.
#pragma once

#include <span>

#include "platform/win32/win32_api.hpp"

struct IPicture;

namespace qelvano {

class Picture {
 public:
  // Nothing is drawn when the data cannot be decoded.
  explicit Picture(std::span<const unsigned char> data);
  ~Picture();
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;

  bool Loaded() const { return picture_ != nullptr; }
  void Draw(HDC dc, const RECT& into) const;

 private:
  IPicture* picture_ = nullptr;
};

// The error window's picture, embedded at build time.
std::span<const unsigned char> ErrorPictureData();

}  // namespace qelvano
