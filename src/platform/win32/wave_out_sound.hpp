// Sound output through waveOut: each clip gets a device handle of its own, so clips overlap. The
// wave mapper converts the clips' G.711 data for the device. Opening and closing a device takes
// milliseconds (tens under Wine), which would stretch every step of a reading, so a worker thread
// does both and Play returns at once. Handles are never closed from the device's callback: the
// GUI thread receives MM_WOM_DONE and hands the clip back to the worker. Nothing of this (the
// thread, the window, the sound driver) exists before the first Prepare or Play: with the voice
// off, the program never loads the sound system. Both are called on the GUI thread.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <span>
#include <stop_token>
#include <thread>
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
  void Prepare() override;
  // Clips started and not yet closed again.
  std::size_t PlayingCount() const;

 private:
  struct Clip {
    std::vector<unsigned char> format;  // a whole WAVEFORMATEX at least
    std::span<const unsigned char> samples;
    HWAVEOUT device = nullptr;
    WAVEHDR header{};
  };
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM w, LPARAM l);
  void Start();
  void Finished(HWAVEOUT device);
  void Work(const std::stop_token& stop);
  void Open(std::unique_ptr<Clip> clip);
  static void Close(Clip& clip);

  HWND window_ = nullptr;  // message-only: receives MM_WOM_DONE
  mutable std::mutex mutex_;
  std::condition_variable_any wake_;
  std::deque<std::unique_ptr<Clip>> to_open_;
  std::vector<std::unique_ptr<Clip>> playing_;  // written, waiting for MM_WOM_DONE
  std::deque<std::unique_ptr<Clip>> to_close_;
  std::size_t unfinished_ = 0;  // clips from Play to their close
  // Set by the first clip or the end: the worker then waits no longer for the first window.
  HANDLE start_now_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  std::jthread worker_;  // last: starts when the rest is ready
};

}  // namespace qelvano
