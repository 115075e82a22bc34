// Sound output through waveOut: each clip gets a device handle of its own, so clips overlap. The
// wave mapper converts the clips' G.711 data for the device. Handles are closed on the GUI thread
// when the device reports a clip done, never from the device's callback.
#pragma once

#include <memory>
#include <vector>

#include "platform/sound.hpp"
#include "platform/win32/win32_api.hpp"

namespace qelvano {

class WaveOutSound final : public SoundOutput {
 public:
  WaveOutSound();
  ~WaveOutSound() override;
  WaveOutSound(const WaveOutSound&) = delete;
  WaveOutSound& operator=(const WaveOutSound&) = delete;

  void Play(std::span<const unsigned char> wave_image) override;
  // Clips started and not yet reported done.
  std::size_t PlayingCount() const { return playing_.size(); }

 private:
  struct Clip {
    HWAVEOUT device = nullptr;
    std::unique_ptr<WAVEHDR> header;
  };
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM w, LPARAM l);
  void Finished(HWAVEOUT device);
  static void Close(Clip& clip);

  HWND window_ = nullptr;  // message-only: receives MM_WOM_DONE
  std::vector<Clip> playing_;
};

}  // namespace qelvano
