// How the Windows event loop keeps time on this machine (under Wine or on Windows): how late a
// half-second pause ends, how often timers asked for 1, 10 and 20 ms tick, and, when the sound
// goes to files (QELVANO_SOUND_FILE, as tools/test-windows.sh sets it up), when each clip of the
// Chinese reading of 1234 reaches the device against its step on the timeline. Figures only:
// load shifts them, nothing passes or fails.
// Usage: loop_timing_bench [seconds per measurement, default 2]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "../../tests/backend/win32/sound_files.hpp"
#include "../shared/loop_timing.hpp"
#include "platform/win32/text_convert.hpp"
#include "platform/win32/wave_out_sound.hpp"
#include "platform/win32/win32_event_loop.hpp"
#include "voice/announcer.hpp"

namespace qelvano {
namespace {

using namespace std::chrono_literals;
using bench::Clock;
using bench::Median;
using bench::Milliseconds;

class NoSpeech final : public SpeechEngine {
 public:
  std::unique_ptr<SpeechVoice> CreateVoice() override { return nullptr; }
};

// The file device never writes over a file: each opening of the device, which is each clip, makes
// a file of its own. The device fills it faster than real time, so the moment a new file first
// holds data is about the moment its clip started. A thread of its own looks every 5 ms, while
// the reading pumps messages.
class ClipWatch {
 public:
  explicit ClipWatch(std::wstring path)
      : path_(std::move(path)),
        before_(SoundFiles(path_)),
        thread_([this](std::stop_token stop) { Watch(stop); }) {}

  // When each clip since the start reached the device, in order.
  std::vector<Clock::time_point> Stop() {
    thread_.request_stop();
    thread_.join();
    std::vector<Clock::time_point> onsets;
    for (const auto& [name, reached] : seen_)
      onsets.push_back(reached);
    std::sort(onsets.begin(), onsets.end());
    return onsets;
  }

 private:
  void Watch(const std::stop_token& stop) {
    while (!stop.stop_requested()) {
      const Clock::time_point now = Clock::now();
      for (const auto& [name, bytes] : SoundFiles(path_)) {
        if (bytes > 0 && !before_.contains(name)) seen_.try_emplace(name, now);
      }
      Sleep(5);
    }
  }

  const std::wstring path_;
  const std::map<std::wstring, long long> before_;
  std::map<std::wstring, Clock::time_point> seen_;  // only the thread touches it until Stop
  std::jthread thread_;
};

void ClipOnsets(Win32EventLoop& loop, const std::wstring& file) {
  WaveOutSound sound;
  NoSpeech speech;
  Announcer announcer(loop, sound, speech);
  waveOutGetNumDevs();  // the program loads the driver long before its first reading
  ClipWatch watch(file);
  const Clock::time_point start = Clock::now();
  announcer.AnnounceChinese(1234, 5);
  const double reading = Milliseconds(Clock::now() - start);
  const Clock::time_point give_up = Clock::now() + 30s;
  while (sound.PlayingCount() != 0 && Clock::now() < give_up)
    loop.PumpFor(10ms);
  const std::vector<Clock::time_point> onsets = watch.Stop();
  std::string from_timeline;
  for (std::size_t i = 0; i < onsets.size(); ++i) {
    const double at = Milliseconds(onsets[i] - onsets.front());
    from_timeline += ' ' + std::to_string(static_cast<int>(at - 500.0 * static_cast<double>(i)));
  }
  std::printf(
      "reading of 1234 (4000 ms due): %.0f ms; first clip at the device after %.0f ms; "
      "%zu clips, each from its step on the timeline (ms):%s\n",
      reading, onsets.empty() ? -1.0 : Milliseconds(onsets.front() - start), onsets.size(),
      from_timeline.c_str());
}

}  // namespace
}  // namespace qelvano

int wmain(int argc, wchar_t** argv) {
  using namespace qelvano;
  const int seconds = argc > 1 ? std::max(_wtoi(argv[1]), 1) : 2;
  Win32EventLoop loop;
  bench::PrintPauses(loop, seconds);
  bench::PrintTimerRates(loop, seconds);
  const std::optional<std::wstring> path = SoundFile();
  if (!path) {
    std::printf("clip onsets: no sound file device (QELVANO_SOUND_FILE)\n");
    return 0;
  }
  ClipOnsets(loop, *path);
  return 0;
}
