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

// The disk file's sounding length in milliseconds once `heard_enough` holds for it, or after 20 s.
// The disk driver plays in real time and a loaded machine synthesizes late, so a fixed wait would
// measure the machine rather than the voice.
double SpokenMilliseconds(const std::function<void(SpeechVoice&)>& speak,
                          const std::function<bool(double)>& heard_enough) {
  TempFolder folder;
  UseDiskAudio(folder.Path("out.raw"));
  auto output = std::make_unique<SdlSoundOutput>();
  EspeakSpeechEngine engine(*output);
  std::unique_ptr<SpeechVoice> voice = engine.CreateVoice();
  if (voice == nullptr) return -1;
  // The device opens with the first sound, and closes with the output.
  DeviceFormat format;
  const auto heard = [&] {
    if (format.channels == 0) format = OpenedFormat();
    if (format.channels == 0) return 0.0;
    const std::vector<float> samples =
        MonoSamples(ReadBytes(folder.Path("out.raw")).value_or(""), format);
    return static_cast<double>(SoundingSamples(samples)) * 1000 / format.frequency;
  };
  speak(*voice);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (std::chrono::steady_clock::now() < deadline && !heard_enough(heard()))
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  voice.reset();
  output.reset();
  return heard();
}

TEST(EspeakSpeechTest, SpeaksIntoTheSoundOutputAndQueuesTheNextText) {
  // Once: until a second passes with nothing more heard.
  double last = 0;
  int unchanged_polls = 0;
  const double once = SpokenMilliseconds([](SpeechVoice& voice) { voice.Speak("37"); },
                                         [&](double ms) {
                                           unchanged_polls =
                                               ms > 0 && ms == last ? unchanged_polls + 1 : 0;
                                           last = ms;
                                           return unchanged_polls >= 10;
                                         });
  ASSERT_GE(once, 0) << "no English voice";
  EXPECT_GT(once, 250) << "\"37\" says something";

  // Spoken one after the other, not on top of each other: on top, the length never gets there.
  const double twice = SpokenMilliseconds(
      [](SpeechVoice& voice) {
        voice.Speak("37");
        voice.Speak("37");
      },
      [&](double ms) { return ms > once * 1.6; });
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
