// The English voice through espeak-ng: speech reaches the sound output, texts handed over while
// one is spoken follow it in turn, the rate maps onto espeak-ng's words per minute, and without
// espeak-ng's data no voice is made.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <mutex>
#include <span>
#include <vector>

#include "disk_audio.hpp"
#include "platform/linux/espeak_speech.hpp"
#include "platform/linux/sdl_sound_output.hpp"
#include "unit/temp_folder.hpp"

namespace qelvano {
namespace {

using namespace test_support;

// Passes every image on to the output, keeping a copy and the moment it was handed over.
class HandOvers final : public SoundOutput {
 public:
  using Clock = std::chrono::steady_clock;
  struct HandedOver {
    std::vector<unsigned char> image;
    Clock::time_point at;
  };
  explicit HandOvers(SoundOutput& output) : output_(output) {}
  void Play(std::span<const unsigned char> image) override {
    const Clock::time_point at = Clock::now();
    {
      std::lock_guard lock(mutex_);
      taken_.push_back({{image.begin(), image.end()}, at});
    }
    output_.Play(image);
  }
  std::vector<HandedOver> Taken() {
    std::lock_guard lock(mutex_);
    return taken_;
  }

 private:
  SoundOutput& output_;
  std::mutex mutex_;
  std::vector<HandedOver> taken_;
};

TEST(EspeakSpeechTest, SpeaksIntoTheSoundOutputAndQueuesTheNextText) {
  TempFolder folder;
  UseDiskAudio(folder.Path("out.raw"));
  auto output = std::make_unique<SdlSoundOutput>();
  HandOvers sound(*output);
  EspeakSpeechEngine engine(sound);
  std::unique_ptr<SpeechVoice> voice = engine.CreateVoice();
  ASSERT_NE(voice, nullptr) << "no English voice";
  voice->Speak("37");
  voice->Speak("37");
  ASSERT_TRUE(Eventually([&] { return sound.Taken().size() >= 2; })) << "both texts are spoken";
  const std::vector<HandOvers::HandedOver> taken = sound.Taken();
  ASSERT_EQ(taken.size(), 2u);
  const DeviceFormat format = OpenedFormat();
  const auto milliseconds = [&](std::size_t samples) {
    return static_cast<double>(samples) * 1000 / format.frequency;
  };
  const std::vector<float> said = DecodedClip(taken[0].image, format);
  EXPECT_GT(milliseconds(SoundingSamples(said)), 250) << "\"37\" says something";
  EXPECT_GT(milliseconds(SoundingSamples(DecodedClip(taken[1].image, format))), 250);
  // One after the other, not on top of each other: the second text is handed over once the first
  // has had its time to sound, which a busy machine only delays; half of it leaves room for a
  // first hand-over that was itself held up. On top, it would come as soon as it is synthesized.
  const double between =
      std::chrono::duration<double, std::milli>(taken[1].at - taken[0].at).count();
  EXPECT_GT(between, milliseconds(said.size()) / 2);
  // And the speech reaches the device.
  double heard = 0;
  EXPECT_TRUE(Eventually([&] {
    heard = milliseconds(
        SoundingSamples(MonoSamples(ReadBytes(folder.Path("out.raw")).value_or(""), format)));
    return heard > 250;
  })) << heard
      << " ms";
  voice.reset();
  output.reset();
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
