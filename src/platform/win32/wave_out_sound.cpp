#include "platform/win32/wave_out_sound.hpp"

#include <algorithm>
#include <cstring>

#include "platform/win32/wave_image.hpp"

namespace qelvano {
namespace {

constexpr wchar_t kWindowClass[] = L"qelvano.sound";

}  // namespace

WaveOutSound::WaveOutSound() {
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW window_class{};
  window_class.cbSize = sizeof window_class;
  window_class.lpfnWndProc = &WindowProc;
  window_class.hInstance = instance;
  window_class.lpszClassName = kWindowClass;
  RegisterClassExW(&window_class);
  window_ = CreateWindowExW(0, kWindowClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, instance,
                            nullptr);
  SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

WaveOutSound::~WaveOutSound() {
  SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
  for (Clip& clip : playing_)
    Close(clip);
  DestroyWindow(window_);
}

void WaveOutSound::Play(std::span<const unsigned char> wave_image) {
  const std::optional<WaveImage> wave = ParseWaveImage(wave_image);
  if (!wave) return;
  // The fmt chunk may stop before cbSize (16 bytes); what it leaves out is zero.
  std::vector<unsigned char> format(std::max(wave->format.size(), sizeof(WAVEFORMATEX)), 0);
  std::memcpy(format.data(), wave->format.data(), wave->format.size());
  Clip clip;
  if (waveOutOpen(&clip.device, WAVE_MAPPER, reinterpret_cast<WAVEFORMATEX*>(format.data()),
                  reinterpret_cast<DWORD_PTR>(window_), 0, CALLBACK_WINDOW) != MMSYSERR_NOERROR) {
    return;  // no device, or no converter for the format: silent
  }
  clip.header = std::make_unique<WAVEHDR>();
  // waveOut only reads the samples; its header type is not const-correct.
  clip.header->lpData = reinterpret_cast<LPSTR>(const_cast<unsigned char*>(wave->samples.data()));
  clip.header->dwBufferLength = static_cast<DWORD>(wave->samples.size());
  if (waveOutPrepareHeader(clip.device, clip.header.get(), sizeof(WAVEHDR)) != MMSYSERR_NOERROR ||
      waveOutWrite(clip.device, clip.header.get(), sizeof(WAVEHDR)) != MMSYSERR_NOERROR) {
    Close(clip);
    return;
  }
  playing_.push_back(std::move(clip));
}

LRESULT CALLBACK WaveOutSound::WindowProc(HWND window, UINT message, WPARAM w, LPARAM l) {
  auto* sound = reinterpret_cast<WaveOutSound*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (message == MM_WOM_DONE && sound != nullptr) {
    sound->Finished(reinterpret_cast<HWAVEOUT>(w));
    return 0;
  }
  return DefWindowProcW(window, message, w, l);
}

void WaveOutSound::Finished(HWAVEOUT device) {
  const auto it = std::find_if(playing_.begin(), playing_.end(),
                               [device](const Clip& clip) { return clip.device == device; });
  if (it == playing_.end()) return;
  Close(*it);
  playing_.erase(it);
}

void WaveOutSound::Close(Clip& clip) {
  waveOutReset(clip.device);
  if (clip.header) waveOutUnprepareHeader(clip.device, clip.header.get(), sizeof(WAVEHDR));
  waveOutClose(clip.device);
  clip.device = nullptr;
}

}  // namespace qelvano
