// The English voice through espeak-ng: speech reaches the sound output, texts handed over while
// one is spoken follow it in turn, the rate maps onto espeak-ng's words per minute, and without
// espeak-ng's data no voice is made.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "disk_audio.hpp"
#include "platform/linux/espeak_speech.hpp"
#include "platform/linux/sdl_sound_output.hpp"
#include "unit/temp_folder.hpp"

namespace qelvano {
namespace {

using namespace test_support;

// The disk file's sounding length in milliseconds after `speak` and enough time to say it.
double SpokenMilliseconds(const std::function<void(SpeechVoice&)>& speak,
                          std::chrono::milliseconds wait) {
  TempFolder folder;
  UseDiskAudio(folder.Path("out.raw"));
  auto output = std::make_unique<SdlSoundOutput>();
  EspeakSpeechEngine engine(*output);
  std::unique_ptr<SpeechVoice> voice = engine.CreateVoice();
  if (voice == nullptr) return -1;
  speak(*voice);
  std::this_thread::sleep_for(wait);
  const DeviceFormat format = OpenedFormat();
  voice.reset();
  output.reset();
  const std::vector<float> heard = MonoSamples(*ReadBytes(folder.Path("out.raw")), format);
  return static_cast<double>(SoundingSamples(heard)) * 1000 / format.frequency;
}

TEST(EspeakSpeechTest, SpeaksIntoTheSoundOutputAndQueuesTheNextText) {
  const double once = SpokenMilliseconds([](SpeechVoice& voice) { voice.Speak("37"); },
                                         std::chrono::milliseconds(1500));
  ASSERT_GE(once, 0) << "no English voice";
  EXPECT_GT(once, 250) << "\"37\" says something";

  const double twice = SpokenMilliseconds(
      [](SpeechVoice& voice) {
        voice.Speak("37");
        voice.Speak("37");
      },
      std::chrono::milliseconds(2500));
  // Spoken one after the other, not on top of each other.
  EXPECT_GT(twice, once * 1.6);
}

TEST(EspeakSpeechTest, RateMapsAroundTheNormalRate) {
  const std::pair<int, int> cases[] = {{0, 175},  {5, 303},  {-5, 101}, {10, 450},
                                       {-10, 80}, {40, 450}, {-40, 80}};
  for (const auto& [rate, words] : cases)
    EXPECT_EQ(EspeakWordsPerMinute(rate), words) << rate;
}

TEST(EspeakSpeechDeathTest, WithoutItsDataNoVoiceIsMade) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");  // a fresh process, where espeak-ng never ran
  TempFolder empty;
  std::filesystem::create_directories(empty.Path("espeak-ng-data"));
  EXPECT_EXIT(
      {
        SdlSoundOutput output;
        EspeakSpeechEngine engine(output, empty.Path());
        std::exit(engine.CreateVoice() == nullptr ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace qelvano
