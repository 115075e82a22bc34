// A window's client area as the screen shows it, copied from the screen itself: what lies on top
// there is what the user sees, whichever window or control drew it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/win32/win32_api.hpp"
#include "support/ink.hpp"

namespace qelvano {

// A 32-bit top-down bitmap selected into a memory DC of the screen's kind: to copy the screen into
// or to draw on. Pixels are 0x00RRGGBB, read after GdiFlush.
class MemoryBitmap {
 public:
  MemoryBitmap(int width, int height);
  ~MemoryBitmap();
  MemoryBitmap(const MemoryBitmap&) = delete;
  MemoryBitmap& operator=(const MemoryBitmap&) = delete;

  HDC Dc() const { return dc_; }
  std::uint32_t Pixel(int index) const {
    return static_cast<const std::uint32_t*>(bits_)[index] & 0x00FFFFFFu;
  }

 private:
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ old_ = nullptr;
  void* bits_ = nullptr;
};

class ScreenShot {
 public:
  explicit ScreenShot(HWND window);

  int Width() const { return width_; }
  int Height() const { return height_; }
  test_support::Rgb8 At(int x, int y) const;
  // Writes a PNG file; false when it could not.
  bool Save(const std::wstring& path) const;

 private:
  bool Encode(const std::wstring& path) const;  // with COM running

  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint32_t> pixels_;  // top-down rows of 0x00RRGGBB
};

}  // namespace qelvano
