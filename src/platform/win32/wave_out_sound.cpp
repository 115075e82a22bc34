/*
 * Plays RIFF/WAVE clips through waveOut without holding up the GUI thread. Play parses the image,
 * copies its format, queues the clip under the mutex and wakes the worker. The worker opens a
 * device for each clip, then prepares and writes its samples. When a clip ends, MM_WOM_DONE
 * reaches the message-only window, whose procedure moves the clip from playing_ to to_close_, and
 * the worker closes it and lowers unfinished_. All three clip lists and the count are guarded by
 * mutex_.
 */
#include "platform/win32/wave_out_sound.hpp"

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/win32/first_window_wait.hpp"
#include "platform/win32/wave_image.hpp"

namespace qelvano {
namespace {

constexpr wchar_t kWindowClass[] = L"qelvano.sound";

}  // namespace

WaveOutSound::WaveOutSound() = default;

WaveOutSound::~WaveOutSound() {
  // The worker is stopped before the lists are touched: request_stop ends its stop-aware wait, and
  // setting the event releases a worker still waiting for the first window.
  if (worker_.joinable()) {
    worker_.request_stop();
    SetEvent(start_now_);
    worker_.join();
    // Clearing the back pointer sends any MM_WOM_DONE dispatched from here on to DefWindowProcW
    // rather than to this object.
    SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
    for (std::unique_ptr<Clip>& clip : playing_)
      Close(*clip);
    for (std::unique_ptr<Clip>& clip : to_close_)
      Close(*clip);
    DestroyWindow(window_);
  }
  CloseHandle(start_now_);
}

void WaveOutSound::Prepare() {
  Start();
}

void WaveOutSound::Start() {
  // Runs once, so Play may call it for every clip.
  if (worker_.joinable()) return;
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW window_class{};
  window_class.cbSize = sizeof window_class;
  window_class.lpfnWndProc = &WindowProc;
  window_class.hInstance = instance;
  window_class.lpszClassName = kWindowClass;
  RegisterClassExW(&window_class);
  window_ = CreateWindowExW(0, kWindowClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, instance,
                            nullptr);
  // The pointer is stored before the worker starts, so WindowProc finds this object for every clip
  // the worker opens.
  SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  worker_ = std::jthread([this](const std::stop_token& stop) { Work(stop); });
}

void WaveOutSound::Play(std::span<const unsigned char> wave_image) {
  const std::optional<WaveImage> wave = ParseWaveImage(wave_image);
  if (!wave) return;
  auto clip = std::make_unique<Clip>();
  // The fmt chunk may stop before cbSize (16 bytes); what it leaves out is zero.
  clip->format.assign(std::max(wave->format.size(), sizeof(WAVEFORMATEX)), 0);
  std::memcpy(clip->format.data(), wave->format.data(), wave->format.size());
  // Only a view is kept, so the caller's image must outlive the clip's playback.
  clip->samples = wave->samples;
  {
    const std::lock_guard lock(mutex_);
    to_open_.push_back(std::move(clip));
    // Counted from here, so PlayingCount includes clips still waiting to open.
    ++unfinished_;
  }
  // The event ends the worker's wait for the first window at once, and notify_one wakes a worker
  // already waiting on wake_.
  SetEvent(start_now_);
  Start();
  wake_.notify_one();
}

std::size_t WaveOutSound::PlayingCount() const {
  const std::lock_guard lock(mutex_);
  return unfinished_;
}

LRESULT CALLBACK WaveOutSound::WindowProc(HWND window, UINT message, WPARAM w, LPARAM l) {
  auto* sound = reinterpret_cast<WaveOutSound*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (message == MM_WOM_DONE && sound != nullptr) {
    // wParam carries the handle of the device that finished.
    sound->Finished(reinterpret_cast<HWAVEOUT>(w));
    return 0;
  }
  return DefWindowProcW(window, message, w, l);
}

void WaveOutSound::Finished(HWAVEOUT device) {
  {
    const std::lock_guard lock(mutex_);
    const auto it = std::find_if(playing_.begin(), playing_.end(),
                                 [device](const auto& clip) { return clip->device == device; });
    // A handle no longer in playing_ is ignored.
    if (it == playing_.end()) return;
    to_close_.push_back(std::move(*it));
    playing_.erase(it);
  }
  wake_.notify_one();
}

void WaveOutSound::Work(const std::stop_token& stop) {
  // Loads the system's sound driver at start-up rather than into the first clip of the first
  // reading (tens of milliseconds, a hundred under Wine), but only once the first window waits for
  // the user: loading it meanwhile would hold that window up.
  WaitForFirstWindow(start_now_);
  waveOutGetNumDevs();
  std::unique_lock lock(mutex_);
  // The wait returns false once stop is requested, ending the loop; closes are served before
  // opens.
  while (wake_.wait(lock, stop, [this] { return !to_open_.empty() || !to_close_.empty(); })) {
    if (!to_close_.empty()) {
      std::unique_ptr<Clip> clip = std::move(to_close_.front());
      to_close_.pop_front();
      // The lock is dropped around the slow device calls so Play and Finished are not held up.
      lock.unlock();
      Close(*clip);
      lock.lock();
      // The count falls only after the close, so a clip being closed still counts.
      --unfinished_;
    } else {
      std::unique_ptr<Clip> clip = std::move(to_open_.front());
      to_open_.pop_front();
      lock.unlock();
      Open(std::move(clip));
      lock.lock();
    }
  }
}

void WaveOutSound::Open(std::unique_ptr<Clip> clip) {
  // With CALLBACK_WINDOW the device posts MM_WOM_DONE to window_, and the GUI thread dispatches
  // it.
  if (waveOutOpen(&clip->device, WAVE_MAPPER, reinterpret_cast<WAVEFORMATEX*>(clip->format.data()),
                  reinterpret_cast<DWORD_PTR>(window_), 0, CALLBACK_WINDOW) != MMSYSERR_NOERROR) {
    const std::lock_guard lock(mutex_);
    --unfinished_;
    return;  // no device, or no converter for the format: silent
  }
  // waveOut only reads the samples; its header type is not const-correct.
  clip->header.lpData = reinterpret_cast<LPSTR>(const_cast<unsigned char*>(clip->samples.data()));
  clip->header.dwBufferLength = static_cast<DWORD>(clip->samples.size());
  // Kept because clip is moved into playing_ below; the Clip itself stays where it is.
  Clip& opened = *clip;
  if (waveOutPrepareHeader(opened.device, &opened.header, sizeof(WAVEHDR)) == MMSYSERR_NOERROR) {
    {
      // Listed before the write: MM_WOM_DONE may reach the GUI thread before waveOutWrite returns.
      const std::lock_guard lock(mutex_);
      playing_.push_back(std::move(clip));
    }
    if (waveOutWrite(opened.device, &opened.header, sizeof(WAVEHDR)) == MMSYSERR_NOERROR) return;
    const std::lock_guard lock(mutex_);
    const auto it = std::find_if(playing_.begin(), playing_.end(),
                                 [&opened](const auto& listed) { return listed.get() == &opened; });
    // After a failed write the clip is taken back by its address.
    clip = std::move(*it);
    playing_.erase(it);
  }
  // Reached after a failed prepare or write; Close unprepares only a prepared header.
  Close(*clip);
  const std::lock_guard lock(mutex_);
  --unfinished_;
}

void WaveOutSound::Close(Clip& clip) {
  waveOutReset(clip.device);
  if (clip.header.dwFlags & WHDR_PREPARED)
    waveOutUnprepareHeader(clip.device, &clip.header, sizeof(WAVEHDR));
  waveOutClose(clip.device);
  clip.device = nullptr;
}

}  // namespace qelvano
