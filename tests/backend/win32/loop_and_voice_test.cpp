// The Windows event loop's pause and runtime exit, the sound that reaches the device, and the
// English voice that fails without a word.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "platform/win32/sapi_speech.hpp"
#include "platform/win32/text_convert.hpp"
#include "platform/win32/wave_image.hpp"
#include "platform/win32/wave_out_sound.hpp"
#include "platform/win32/win32_event_loop.hpp"
#include "platform/win32/win32_toolkit.hpp"
#include "sound_files.hpp"
#include "ui/gui.hpp"
#include "voice/announcer.hpp"
#include "voice/voice_clips.hpp"
#include "win32_program.hpp"

namespace qelvano {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// How late a pause ends, and when each clip reaches the device, are measured by
// bench/win32/loop_timing_bench; here only what a busy machine cannot make wrong.
TEST(Win32EventLoop, APauseNeverEndsEarlyAndHandlesMessagesMeanwhile) {
  Win32EventLoop loop;
  int ticks = 0;
  const TimerId timer = loop.StartTimer(10ms, [&] { ++ticks; });
  const Clock::time_point start = Clock::now();
  loop.PumpFor(300ms);
  const auto elapsed = Clock::now() - start;
  loop.StopTimer(timer);
  EXPECT_GE(elapsed, 299ms);
  // The tick, due long before the pause's end, is handled within it however late both come.
  EXPECT_GE(ticks, 1);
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

// The 16-bit samples of a clip's G.711 data, as the standard decodes them.
std::vector<std::int16_t> DecodedG711(std::span<const unsigned char> image) {
  const std::optional<WaveImage> wave = ParseWaveImage(image);
  if (!wave || wave->format.size() < 2) return {};
  constexpr int kALaw = 6;  // the format tags of the "fmt " chunk
  constexpr int kMuLaw = 7;
  const int tag = wave->format[0] | wave->format[1] << 8;
  std::vector<std::int16_t> samples;
  for (unsigned char code : wave->samples) {
    int value = 0;
    if (tag == kALaw) {
      code ^= 0x55;
      const int segment = (code & 0x70) >> 4;
      value = (code & 0x0f) << 4;
      value += segment == 0 ? 8 : 0x108;
      if (segment > 1) value <<= segment - 1;
      if ((code & 0x80) == 0) value = -value;
    } else if (tag == kMuLaw) {
      code = static_cast<unsigned char>(~code);
      value = (((code & 0x0f) << 3) + 0x84) << ((code & 0x70) >> 4);
      value = (code & 0x80) != 0 ? 0x84 - value : value - 0x84;
    }
    samples.push_back(static_cast<std::int16_t>(value));
  }
  return samples;
}

std::vector<std::int16_t> ReadSamples(const std::wstring& path) {
  std::ifstream file(std::filesystem::path(path), std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(file), {}};
  std::vector<std::int16_t> samples(bytes.size() / 2);
  std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
  return samples;
}

// The file device never writes over a file ("truncate false"): each opening of the device, which
// is each clip, makes a file of its own, named with the next free number added (sound.raw.0001,
// ...), so the files in name order are the clips in the order they were opened.
TEST(Win32Sound, TheChineseReadingOf1234ReachesTheSoundDeviceClipByClipInOrder) {
  const std::optional<std::wstring> file = SoundFile();
  if (!file) GTEST_SKIP() << "no sound file device (QELVANO_SOUND_FILE)";
  Win32EventLoop loop;
  WaveOutSound sound;
  NoSpeech speech;
  Announcer announcer(loop, sound, speech);
  const std::map<std::wstring, long long> before = SoundFiles(*file);  // left by earlier tests
  announcer.AnnounceChinese(1234, 5);
  EXPECT_TRUE(WaitFor(
      [&] {
        loop.PumpFor(10ms);
        return sound.PlayingCount() == 0;  // every device closed again
      },
      30s));
  std::vector<std::wstring> made;  // in name order, as the map keeps them
  for (const auto& [name, bytes] : SoundFiles(*file)) {
    if (!before.contains(name)) made.push_back(name);
  }
  const Clip reading[] = {Clip::Digit1, Clip::Thousand, Clip::Digit2, Clip::Hundred,
                          Clip::Digit3, Clip::Ten,      Clip::Digit4};
  ASSERT_EQ(made.size(), std::size(reading));
  const std::wstring folder = file->substr(0, file->rfind(L'\\') + 1);
  for (std::size_t k = 0; k < made.size(); ++k) {
    const std::vector<std::int16_t> heard = ReadSamples(folder + made[k]);
    const std::vector<std::int16_t> clip = DecodedG711(ClipImage(reading[k]));
    EXPECT_TRUE(heard == clip) << "clip " << k << " in " << Narrow(made[k]) << ": " << heard.size()
                               << " samples, " << clip.size() << " in the clip";
  }
}

TEST(Win32Speech, AVoiceThatCannotBeMadeOrCannotSpeakStaysSilent) {
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  EXPECT_EQ(SapiSpeech(L"Qelvano.NoSuchVoice").CreateVoice(), nullptr);
  // Wine 8 makes the voice but does not speak; Windows speaks. Either way the calls return, at
  // once; the bound is only there to fail rather than hang.
  if (std::unique_ptr<SpeechVoice> voice = SapiSpeech().CreateVoice()) {
    const Clock::time_point start = Clock::now();
    voice->SetRate(0);
    voice->Speak("37");
    EXPECT_LT(Clock::now() - start, 30s);
  }
  CoUninitialize();
}

// The program's thread joins COM only when something needs it; the engine is looked up before
// that, and must be found as on a thread in COM.
TEST(Win32Speech, TheEngineIsFoundAsWellBeforeTheThreadJoinsCom) {
  bool found_outside = false;
  std::thread([&] { found_outside = SapiSpeech().CreateVoice() != nullptr; }).join();
  bool found_inside = false;
  std::thread([&] {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    found_inside = SapiSpeech().CreateVoice() != nullptr;
    CoUninitialize();
  }).join();
  EXPECT_EQ(found_outside, found_inside);
}

}  // namespace
}  // namespace qelvano
