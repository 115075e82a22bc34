// The Windows event loop's pause and runtime exit, the sound that reaches the device, and the
// English voice that fails without a word.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <map>
#include <stop_token>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/win32/sapi_speech.hpp"
#include "platform/win32/text_convert.hpp"
#include "platform/win32/wave_out_sound.hpp"
#include "platform/win32/win32_event_loop.hpp"
#include "platform/win32/win32_toolkit.hpp"
#include "ui/gui.hpp"
#include "voice/announcer.hpp"
#include "win32_program.hpp"

namespace qelvano {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

TEST(Win32EventLoop, APauseLastsItsTimeAndHandlesMessagesMeanwhile) {
  Win32EventLoop loop;
  int ticks = 0;
  const TimerId timer = loop.StartTimer(10ms, [&] { ++ticks; });
  const Clock::time_point start = Clock::now();
  loop.PumpFor(300ms);
  const auto elapsed = Clock::now() - start;
  loop.StopTimer(timer);
  EXPECT_GE(elapsed, 299ms);
  EXPECT_LT(elapsed, 1000ms);
  EXPECT_GE(ticks, 5);  // the timer kept ticking during the pause
}

TEST(Win32EventLoop, TheRuntimeExitEndsNestedWaitsAndSystemDialogsWithItsCode) {
  Win32EventLoop loop;
  // Ended from a timer, inside a pump inside a message box: every level unwinds with the code,
  // the message box's caller through the control model's check after it.
  loop.StartTimer(200ms, [&] { loop.EndProcess(7); });
  Win32Toolkit toolkit(loop);
  Gui gui(toolkit, loop, {});
  try {
    gui.ShowMessage({"正在等待", "提示", MessageButtons::YesNo, MessageIcon::None});
    ADD_FAILURE() << "the message box returned";
  } catch (const ProcessEnded& end) {
    EXPECT_EQ(end.code, 7);
  }
  try {
    loop.PumpUntil([] { return false; });
    ADD_FAILURE() << "the pump returned";
  } catch (const ProcessEnded& end) {
    EXPECT_EQ(end.code, 7);
  }
  MSG quit;  // the thread's queue as it was, for the tests after this one
  while (PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
  }
}

class NoSpeech final : public SpeechEngine {
 public:
  std::unique_ptr<SpeechVoice> CreateVoice() override { return nullptr; }
};

std::optional<std::wstring> SoundFile() {
  const char* file = std::getenv("QELVANO_SOUND_FILE");
  if (file == nullptr || *file == '\0') return std::nullopt;
  std::wstring path = L"Z:" + Widen(file);
  std::replace(path.begin(), path.end(), L'/', L'\\');
  return path;
}

// The device's files, by name, with their sizes.
std::map<std::wstring, long long> SoundFiles(const std::wstring& path) {
  std::map<std::wstring, long long> files;
  WIN32_FIND_DATAW found;
  const HANDLE search = FindFirstFileExW((path + L"*").c_str(), FindExInfoBasic, &found,
                                         FindExSearchNameMatch, nullptr, 0);
  if (search == INVALID_HANDLE_VALUE) return files;
  do {
    files[found.cFileName] = static_cast<long long>(found.nFileSizeHigh) << 32 | found.nFileSizeLow;
  } while (FindNextFileW(search, &found));
  FindClose(search);
  return files;
}

// The file device never writes over a file ("truncate false"): each opening of the device, which
// is each clip, makes a file of its own with a number added to the name. The device fills it
// faster than real time, so the moment a new file first holds data is the moment its clip
// started. A thread of its own looks every 5 ms, while the reading pumps messages.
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
  const std::map<std::wstring, long long> before_;  // left by earlier tests
  std::map<std::wstring, Clock::time_point> seen_;  // only the thread touches it until Stop
  std::jthread thread_;
};

TEST(Win32Sound, TheChineseReadingOf1234ReachesTheSoundDeviceAtItsOnsets) {
  const std::optional<std::wstring> file = SoundFile();
  if (!file) GTEST_SKIP() << "no sound file device (QELVANO_SOUND_FILE)";
  Win32EventLoop loop;
  WaveOutSound sound;
  NoSpeech speech;
  Announcer announcer(loop, sound, speech);
  // The program starts long before its first reading, and by then the sound driver is loaded.
  waveOutGetNumDevs();
  ClipWatch watch(*file);
  const Clock::time_point start = Clock::now();
  announcer.AnnounceChinese(1234, 5);
  // Seven clips, each in a step of half a second, and a last pause.
  EXPECT_GE(Clock::now() - start, 3999ms);
  EXPECT_TRUE(WaitFor([&] {
    loop.PumpFor(10ms);
    return sound.PlayingCount() == 0;  // every device closed again
  }));
  const std::vector<Clock::time_point> onsets = watch.Stop();
  // [1] [千] [2] [百] [3] [十] [4]
  ASSERT_EQ(onsets.size(), 7u);
  EXPECT_LT(onsets.front() - start, 500ms) << "the first clip came after the second was due";
  // Each onset lags its time by the opening of a device, which varies by tens of milliseconds under
  // Wine, and by up to one look of the watch (5 ms). Steps stretched by those openings would add up
  // past this bound by the last clip. The bound is loose so that a loaded machine passes, and still
  // far inside the half-second step.
  constexpr auto kTolerance = 80ms;
  for (std::size_t i = 0; i < onsets.size(); ++i) {
    const auto onset =
        std::chrono::duration_cast<std::chrono::milliseconds>(onsets[i] - onsets.front());
    const auto due = std::chrono::milliseconds(500 * i);
    EXPECT_LE(onset, due + kTolerance) << "clip " << i << " came at " << onset.count() << " ms";
    EXPECT_GE(onset, due - kTolerance) << "clip " << i << " came at " << onset.count() << " ms";
  }
}

TEST(Win32Speech, AVoiceThatCannotBeMadeOrCannotSpeakStaysSilent) {
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  EXPECT_EQ(SapiSpeech(L"Qelvano.NoSuchVoice").CreateVoice(), nullptr);
  // Wine 8 makes the voice but does not speak; Windows speaks. Either way the calls return.
  if (std::unique_ptr<SpeechVoice> voice = SapiSpeech().CreateVoice()) {
    const Clock::time_point start = Clock::now();
    voice->SetRate(0);
    voice->Speak("37");
    EXPECT_LT(Clock::now() - start, 2s);
  }
  CoUninitialize();
}

}  // namespace
}  // namespace qelvano
