// The sound output on SDL's disk driver: the Chinese reading of 1234 reaches the output at the
// onsets of its timeline, clips overlapping; with no sound device nothing is reported; and an
// open device does not keep the process from ending on SIGTERM.
#include <SDL2/SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "disk_audio.hpp"
#include "platform/event_loop.hpp"
#include "platform/linux/sdl_sound_output.hpp"
#include "platform/linux/wave_image.hpp"
#include "unit/temp_folder.hpp"
#include "voice/announcer.hpp"
#include "voice/voice_clips.hpp"

namespace qelvano {
namespace {

using namespace test_support;

// Pauses on the real clock; the reading needs nothing else of a loop.
class SleepingLoop final : public EventLoop {
 public:
  void Run() override {}
  void Quit() override {}
  void PumpUntil(const std::function<bool()>&) override {}
  void PumpFor(std::chrono::microseconds duration) override {
    std::this_thread::sleep_for(duration);
  }
  TimerId StartTimer(std::chrono::milliseconds, std::function<void()>) override { return 0; }
  void StopTimer(TimerId) override {}
  std::uint32_t TickCount() override { return 0; }
};

class NoSpeech final : public SpeechEngine {
 public:
  std::unique_ptr<SpeechVoice> CreateVoice() override { return nullptr; }
};

// The audio clock: how many frames the mixer has put out, counted on the audio thread after
// each buffer. With the disk driver, frame n of the file is frame n of this count.
std::atomic<std::size_t> mixed_frames{0};
int mixed_frame_bytes = 4;

void CountMixedFrames(void*, Uint8*, int bytes) {
  mixed_frames += static_cast<std::size_t>(bytes / mixed_frame_bytes);
}

// Passes every clip on, keeping a copy and the audio clock at the moment it was handed over.
class ClockedSound final : public SoundOutput {
 public:
  struct Started {
    std::vector<unsigned char> image;
    std::size_t frame;        // when Play was called
    std::size_t returned_at;  // when it returned
  };
  explicit ClockedSound(SoundOutput& output) : output_(output) {}
  void Play(std::span<const unsigned char> image) override {
    const std::size_t called = mixed_frames.load();
    output_.Play(image);
    started_.push_back({{image.begin(), image.end()}, called, mixed_frames.load()});
  }
  const std::vector<Started>& StartedClips() const { return started_; }

 private:
  SoundOutput& output_;
  std::vector<Started> started_;
};

TEST(SdlSoundOutputTest, TheChineseReadingSoundsAtTheOnsetsOfItsTimeline) {
  TempFolder folder;
  UseDiskAudio(folder.Path("out.raw"));
  auto output = std::make_unique<SdlSoundOutput>();
  output->Play(PcmWaveImage({}, 8000));  // opens the device, sounds nothing
  const DeviceFormat format = OpenedFormat();
  ASSERT_TRUE(format.signed16);
  mixed_frame_bytes = 2 * format.channels;
  Mix_SetPostMix(&CountMixedFrames, nullptr);
  ClockedSound sound(*output);
  SleepingLoop loop;
  NoSpeech speech;
  Announcer announcer(loop, sound, speech);

  announcer.AnnounceChinese(1234, 5);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));  // the last clip plays on
  const auto& started = sound.StartedClips();
  const Clip reading[] = {Clip::Digit1, Clip::Thousand, Clip::Digit2, Clip::Hundred,
                          Clip::Digit3, Clip::Ten,      Clip::Digit4};
  ASSERT_EQ(started.size(), std::size(reading));
  std::vector<std::vector<float>> clips;
  for (std::size_t k = 0; k < started.size(); ++k) {
    const std::span<const unsigned char> expected = ClipImage(reading[k]);
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), started[k].image.begin(),
                           started[k].image.end()))
        << "clip " << k;
    clips.push_back(Decimated(DecodedClip(started[k].image, format), 4));
  }
  Mix_SetPostMix(nullptr, nullptr);
  output.reset();  // closes the file

  const std::vector<float> heard =
      Decimated(MonoSamples(*ReadBytes(folder.Path("out.raw")), format), 4);
  const double rate = format.frequency / 4.0;
  const auto ms = [&](double samples) { return samples * 1000 / rate; };
  const auto samples = [&](double milliseconds) {
    return static_cast<std::size_t>(milliseconds * rate / 1000);
  };
  // The audio clock runs behind the wall clock when the machine is busy (the disk driver does
  // not catch up), so each onset is measured against the clock at its own hand-over; the
  // half-second steps between hand-overs are the announcer's and are reported only.
  std::string onsets;
  std::string steps;
  for (std::size_t k = 0; k < started.size(); ++k) {
    const std::size_t handed = started[k].frame / 4;
    const std::vector<float> opening(clips[k].begin(),
                                     clips[k].begin() + static_cast<long>(samples(150)));
    const std::size_t found =
        BestMatch(heard, opening, handed - std::min(handed, samples(100)), handed + samples(200));
    const double late = ms(static_cast<double>(found) - static_cast<double>(handed));
    // In the buffer after the hand-over (about 23 ms each); a busy machine may stretch the call
    // itself, while the audio thread goes on.
    const double call = ms(static_cast<double>(started[k].returned_at - started[k].frame) / 4);
    EXPECT_GE(late, -5) << "clip " << k;
    EXPECT_LE(late, call + 50) << "clip " << k;
    onsets += ' ' + std::to_string(static_cast<int>(late));
    const double step = ms(static_cast<double>(started[k].frame - started[0].frame) / 4);
    steps += ' ' + std::to_string(static_cast<int>(step - 500.0 * static_cast<double>(k)));
  }
  RecordProperty("onset_after_hand_over_ms", onsets);
  RecordProperty("hand_over_from_timeline_ms", steps);
  std::printf("onsets after hand-over (ms):%s; hand-overs from the timeline (ms):%s\n",
              onsets.c_str(), steps.c_str());
}

TEST(SdlSoundOutputTest, WithoutASoundDeviceNothingIsReported) {
  ::unsetenv("SDL_AUDIODRIVER");
  ::unsetenv("SDL_DISKAUDIOFILE");
  TempFolder folder;
  std::fflush(stderr);
  const int saved = ::dup(2);
  FILE* captured = std::fopen(folder.Path("stderr").c_str(), "w");
  ::dup2(::fileno(captured), 2);
  {
    SdlSoundOutput output;
    output.Play(ClipImage(Clip::Digit7));
    output.Play(ClipImage(Clip::Ten));
    output.Play({});  // not a clip at all
    const unsigned char garbage[] = {'R', 'I', 'F', 'F', 1, 2, 3};
    output.Play(garbage);
  }
  std::fflush(stderr);
  ::dup2(saved, 2);
  ::close(saved);
  std::fclose(captured);
  EXPECT_EQ(ReadBytes(folder.Path("stderr")), "");
}

// Once the device is open, SIGTERM (a session logging out) still ends the process.
TEST(SdlSoundOutputDeathTest, TheOpenDeviceLeavesSigtermToEndTheProcess) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  TempFolder folder;
  UseDiskAudio(folder.Path("out.raw"));
  EXPECT_EXIT(
      {
        SdlSoundOutput output;
        output.Play(ClipImage(Clip::Digit7));
        std::raise(SIGTERM);
        std::this_thread::sleep_for(std::chrono::seconds(1));
        std::exit(0);
      },
      ::testing::KilledBySignal(SIGTERM), "");
}

}  // namespace
}  // namespace qelvano
