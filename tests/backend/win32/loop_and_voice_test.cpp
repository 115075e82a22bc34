// The Windows event loop's pause and runtime exit, the sound that reaches the device, and the
// English voice that fails without a word.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "platform/win32/sapi_speech.hpp"
#include "platform/win32/text_convert.hpp"
#include "platform/win32/wave_out_sound.hpp"
#include "platform/win32/win32_event_loop.hpp"
#include "platform/win32/win32_toolkit.hpp"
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
  // Ended from a timer, inside a pump inside a message box: every level unwinds with the code.
  loop.StartTimer(200ms, [&] { loop.EndProcess(7); });
  Win32Toolkit toolkit(loop);
  try {
    toolkit.ShowMessageBox({"正在等待", "提示", MessageButtons::YesNo, MessageIcon::None});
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

// Changes with every write: the device opens the file afresh for each clip.
std::pair<long long, long long> Stamp(const std::wstring& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) return {0, 0};
  const long long written = static_cast<long long>(data.ftLastWriteTime.dwHighDateTime) << 32 |
                            data.ftLastWriteTime.dwLowDateTime;
  return {written, static_cast<long long>(data.nFileSizeHigh) << 32 | data.nFileSizeLow};
}

TEST(Win32Sound, TheChineseReadingOf1234ReachesTheSoundDevice) {
  const std::optional<std::wstring> file = SoundFile();
  if (!file) GTEST_SKIP() << "no sound file device (QELVANO_SOUND_FILE)";
  Win32EventLoop loop;
  WaveOutSound sound;
  NoSpeech speech;
  Announcer announcer(loop, sound, speech);
  const auto before = Stamp(*file);
  const Clock::time_point start = Clock::now();
  announcer.AnnounceChinese(1234, 5);
  // Seven clips, each in a step of half a second, and a last pause.
  EXPECT_GE(Clock::now() - start, 3999ms);
  EXPECT_TRUE(WaitFor([&] {
    loop.PumpFor(10ms);
    return sound.PlayingCount() == 0;  // every device closed again
  }));
  const auto after = Stamp(*file);
  EXPECT_NE(after, before);
  EXPECT_GT(after.second, 0);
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
