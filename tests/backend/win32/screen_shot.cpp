/*
 * Copies a window's client area off the screen into 0x00RRGGBB pixels and writes them out as a PNG
 * through WIC. The constructor blits the screen into a MemoryBitmap, flushes GDI and copies the
 * pixels out, so the bitmap is freed before the constructor returns. At reads that copy, and Save
 * wraps Encode in COM start-up and shutdown.
 */
#include "screen_shot.hpp"

#include <wincodec.h>

namespace qelvano {
namespace {

// Releases a COM interface however the function ends.
template <class Interface>
struct Owned {
  // Creating calls fill this through Out, so it stays null when a creation fails and nothing is
  // released.
  Interface* pointer = nullptr;
  ~Owned() {
    if (pointer != nullptr) pointer->Release();
  }
  Interface* operator->() const { return pointer; }
  Interface** Out() { return &pointer; }
};

}  // namespace

MemoryBitmap::MemoryBitmap(int width, int height) {
  HDC screen = GetDC(nullptr);
  dc_ = CreateCompatibleDC(screen);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top-down
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  bitmap_ = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits_, nullptr, 0);
  // The bitmap this replaces in the DC is kept, so the destructor can put it back before deleting
  // ours.
  old_ = SelectObject(dc_, bitmap_);
  ReleaseDC(nullptr, screen);
}

MemoryBitmap::~MemoryBitmap() {
  SelectObject(dc_, old_);
  DeleteObject(bitmap_);
  DeleteDC(dc_);
}

ScreenShot::ScreenShot(HWND window) {
  RECT client{};
  GetClientRect(window, &client);
  POINT origin{0, 0};
  ClientToScreen(window, &origin);
  // GetClientRect gives a rectangle at 0,0, so its right and bottom are the width and height.
  width_ = client.right;
  height_ = client.bottom;
  pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0);

  HDC screen = GetDC(nullptr);
  const MemoryBitmap copy(width_, height_);
  // Copies from the screen at the client area's screen origin, so whatever lies on top there is
  // captured.
  BitBlt(copy.Dc(), 0, 0, width_, height_, screen, origin.x, origin.y, SRCCOPY);
  ReleaseDC(nullptr, screen);
  // GDI may batch its drawing; flushing makes the blit reach the bits before they are read.
  GdiFlush();
  for (std::size_t i = 0; i < pixels_.size(); ++i)
    pixels_[i] = copy.Pixel(static_cast<int>(i));
}

test_support::Rgb8 ScreenShot::At(int x, int y) const {
  // Rows are top-down, so (x, y) sits at y*width+x; x must lie in 0..width-1 and y in 0..height-1.
  // A pixel 0x00123456 gives red 0x12, green 0x34 and blue 0x56.
  const std::uint32_t pixel =
      pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
              static_cast<std::size_t>(x)];
  return {static_cast<int>((pixel >> 16) & 0xFF), static_cast<int>((pixel >> 8) & 0xFF),
          static_cast<int>(pixel & 0xFF)};
}

bool ScreenShot::Save(const std::wstring& path) const {
  const HRESULT com = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
  const bool saved = Encode(path);
  // S_FALSE, returned when COM already runs on this thread, also succeeds and must be balanced; a
  // failure leaves nothing to undo.
  if (SUCCEEDED(com)) CoUninitialize();
  return saved;
}

bool ScreenShot::Encode(const std::wstring& path) const {
  Owned<IWICImagingFactory> factory;
  Owned<IWICStream> stream;
  Owned<IWICBitmapEncoder> encoder;
  Owned<IWICBitmapFrameEncode> frame;
  // Each step runs only if the ones before it succeeded; the Owned wrappers release whatever was
  // made, frame first.
  if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                              IID_PPV_ARGS(factory.Out()))) ||
      FAILED(factory->CreateStream(stream.Out())) ||
      FAILED(stream->InitializeFromFilename(path.c_str(), GENERIC_WRITE)) ||
      FAILED(factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, encoder.Out())) ||
      FAILED(encoder->Initialize(stream.pointer, WICBitmapEncoderNoCache)) ||
      FAILED(encoder->CreateNewFrame(frame.Out(), nullptr)) || FAILED(frame->Initialize(nullptr)) ||
      FAILED(frame->SetSize(static_cast<UINT>(width_), static_cast<UINT>(height_)))) {
    return false;
  }
  WICPixelFormatGUID format = GUID_WICPixelFormat24bppBGR;
  // The encoder may answer with another format, and only 24-bit BGR matches the rows built below.
  if (FAILED(frame->SetPixelFormat(&format)) || format != GUID_WICPixelFormat24bppBGR) return false;
  std::vector<BYTE> rows;
  rows.reserve(pixels_.size() * 3);
  for (std::uint32_t pixel : pixels_) {
    rows.push_back(static_cast<BYTE>(pixel & 0xFF));
    rows.push_back(static_cast<BYTE>((pixel >> 8) & 0xFF));
    rows.push_back(static_cast<BYTE>((pixel >> 16) & 0xFF));
  }
  // Rows are packed with no padding, so a width of 5 gives a stride of 15 bytes.
  const UINT stride = static_cast<UINT>(width_) * 3;
  return SUCCEEDED(frame->WritePixels(static_cast<UINT>(height_), stride,
                                      static_cast<UINT>(rows.size()), rows.data())) &&
         SUCCEEDED(frame->Commit()) && SUCCEEDED(encoder->Commit());
}

}  // namespace qelvano
