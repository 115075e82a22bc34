// The sound output on SDL's disk driver: the Chinese reading of 1234 reaches the output at the
// onsets of its timeline, clips overlapping; with no sound device nothing is reported; and an
// open device does not keep the process from ending on SIGTERM.
#include <SDL2/SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <mutex>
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

class NoSpeech final : public SpeechEngine {
 public:
  std::unique_ptr<SpeechVoice> CreateVoice() override { return nullptr; }
};

// The device's own clock as the reading's clock. The mixer calls Mixed on its audio thread after
// each buffer it mixes; when a pause of the reading is over there, the audio thread waits until
// the reading has handed over what comes next, and starts those clips itself before it goes on.
// So every clip sounds from the first frame after its step's end on the device's clock, however
// the machine's load delays either thread, and the stream can be checked to the frame.
class DeviceClock final : public EventLoop, public SoundOutput {
 public:
  DeviceClock(SoundOutput& output, int frame_bytes, int frequency)
      : output_(output), frame_bytes_(frame_bytes), frequency_(frequency) {
    Mix_SetPostMix(&DeviceClock::Mixed, this);
  }
  // After the device has closed: the mixer keeps its hook across openings.
  ~DeviceClock() override { Mix_SetPostMix(nullptr, nullptr); }

  struct HandedOver {
    std::vector<unsigned char> image;
    std::size_t frame;  // the device's clock then: where the clip starts
  };
  const std::vector<HandedOver>& Clips() const { return clips_; }
  // Frames mixed since the clock was set up, and in each buffer.
  std::size_t Frames() {
    std::lock_guard lock(mutex_);
    return mixed_;
  }
  std::size_t BufferFrames() {
    std::lock_guard lock(mutex_);
    return buffer_;
  }
  // True when the device stopped mixing for 30 s while the reading waited for it.
  bool Stalled() {
    std::lock_guard lock(mutex_);
    return stalled_;
  }
  // The device plays on by itself from now on.
  void LetGo() {
    std::unique_lock lock(mutex_);
    AwaitHold(lock);
    free_ = true;
    held_ = false;
    changed_.notify_all();
  }

  // --- SoundOutput: from the reading, while the audio thread waits ---
  void Play(std::span<const unsigned char> image) override {
    std::unique_lock lock(mutex_);
    AwaitHold(lock);
    clips_.push_back({{image.begin(), image.end()}, mixed_});
    waiting_.push_back(image);
  }

  // --- EventLoop: a pause lets the device play on for its length, rounded up to its buffers ---
  void PumpFor(std::chrono::microseconds duration) override {
    const auto frames =
        static_cast<std::size_t>((duration.count() * frequency_ + 999999) / 1000000);
    std::unique_lock lock(mutex_);
    AwaitHold(lock);
    due_ = mixed_ + frames;
    held_ = false;
    changed_.notify_all();
    AwaitHold(lock);
  }
  void Run() override {}
  void Quit() override {}
  void PumpUntil(const std::function<bool()>&) override {}
  TimerId StartTimer(std::chrono::milliseconds, std::function<void()>) override { return 0; }
  void StopTimer(TimerId) override {}
  std::uint32_t TickCount() override { return 0; }

 private:
  void AwaitHold(std::unique_lock<std::mutex>& lock) {
    if (!changed_.wait_for(lock, std::chrono::seconds(30), [this] { return held_ || stalled_; }))
      stalled_ = true;
  }
  static void Mixed(void* self, Uint8*, int bytes) {
    static_cast<DeviceClock*>(self)->Mixed(static_cast<std::size_t>(bytes));
  }
  void Mixed(std::size_t bytes) {
    std::vector<std::span<const unsigned char>> start;
    {
      std::unique_lock lock(mutex_);
      buffer_ = bytes / static_cast<std::size_t>(frame_bytes_);
      mixed_ += buffer_;
      if (free_ || mixed_ < due_) return;
      held_ = true;
      changed_.notify_all();
      changed_.wait(lock, [this] { return !held_; });
      start.swap(waiting_);
    }
    // On the audio thread, between two buffers: the clips sound from the next one on.
    for (const auto image : start)
      output_.Play(image);
  }

  SoundOutput& output_;
  const int frame_bytes_;
  const int frequency_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::size_t mixed_ = 0;
  std::size_t buffer_ = 0;
  std::size_t due_ = 0;  // held at the first buffer, before the reading starts
  bool held_ = false;
  bool free_ = false;
  bool stalled_ = false;
  std::vector<std::span<const unsigned char>> waiting_;
  std::vector<HandedOver> clips_;
};

TEST(SdlSoundOutputTest, TheChineseReadingSoundsAtTheOnsetsOfItsTimeline) {
  TempFolder folder;
  UseDiskAudio(folder.Path("out.raw"));
  // The disk device writes a buffer a millisecond instead of in real time: the reading is paced by
  // the device's clock here, not by the wall clock.
  ::setenv("SDL_DISKAUDIODELAY", "1", 1);
  auto output = std::make_unique<SdlSoundOutput>();
  output->Play(PcmWaveImage({}, 8000));  // opens the device, sounds nothing
  const DeviceFormat format = OpenedFormat();
  ASSERT_TRUE(format.signed16);
  DeviceClock clock(*output, 2 * format.channels, format.frequency);
  NoSpeech speech;
  Announcer announcer(clock, clock, speech);
  // A tenth of a second after each place word: the next digit sounds while the word still does.
  announcer.AnnounceChinese(1234, 1);
  clock.PumpFor(std::chrono::milliseconds(300));  // the last clip plays on
  clock.LetGo();
  ASSERT_FALSE(clock.Stalled());
  const auto& clips = clock.Clips();
  std::vector<std::vector<float>> decoded;  // as the open mixer decodes them
  for (const auto& clip : clips)
    decoded.push_back(DecodedClip(clip.image, format));
  output.reset();  // closes the file
  ::unsetenv("SDL_DISKAUDIODELAY");

  // Each clip with the step before it in milliseconds.
  const std::pair<Clip, int> reading[] = {
      {Clip::Digit1, 0},   {Clip::Thousand, 500}, {Clip::Digit2, 100}, {Clip::Hundred, 500},
      {Clip::Digit3, 100}, {Clip::Ten, 500},      {Clip::Digit4, 100}};
  ASSERT_EQ(clips.size(), std::size(reading));
  const std::vector<float> heard = MonoSamples(*ReadBytes(folder.Path("out.raw")), format);
  // The file also holds what the device played before the clock was set up.
  const std::size_t before_clock = heard.size() - clock.Frames();
  // Each step lasts whole buffers of the device.
  const std::size_t buffer = clock.BufferFrames();
  const auto step = [&](int milliseconds) {
    const std::size_t frames = static_cast<std::size_t>(format.frequency * milliseconds / 1000);
    return (frames + buffer - 1) / buffer * buffer;
  };
  // Each clip's opening, searched for within 100 ms of where it should start (a quarter as finely),
  // starts there.
  constexpr std::size_t kCoarse = 4;
  const std::vector<float> coarse = Decimated(heard, kCoarse);
  const std::size_t window = static_cast<std::size_t>(format.frequency) / 10 / kCoarse;
  const std::size_t opening = static_cast<std::size_t>(format.frequency) * 15 / 100 / kCoarse;
  // And from there on, the stream is the clips added up where they overlap, and nothing else.
  std::vector<float> sum(heard.size());
  for (std::size_t k = 0; k < clips.size(); ++k) {
    const std::size_t onset = before_clock + clips[k].frame;
    for (std::size_t i = 0; i < decoded[k].size() && onset + i < sum.size(); ++i)
      sum[onset + i] += decoded[k][i];
  }
  for (float& sample : sum)
    sample = std::clamp(sample, -32768.0f, 32767.0f);
  std::size_t timeline = 0;  // the clip's onset on the reading's timeline
  for (std::size_t k = 0; k < clips.size(); ++k) {
    const auto& [name, after] = reading[k];
    const std::span<const unsigned char> expected = ClipImage(name);
    EXPECT_TRUE(
        std::equal(expected.begin(), expected.end(), clips[k].image.begin(), clips[k].image.end()))
        << "clip " << k;
    timeline += step(after);
    EXPECT_EQ(clips[k].frame - clips[0].frame, timeline) << "clip " << k << " handed over";
    std::vector<float> clip = Decimated(decoded[k], kCoarse);
    clip.resize(opening);
    const std::size_t due = (before_clock + clips[k].frame) / kCoarse;
    const std::size_t found = BestMatch(coarse, clip, due - std::min(due, window), due + window);
    EXPECT_EQ(static_cast<long>(found) - static_cast<long>(due), 0)
        << "clip " << k << ", in samples of " << kCoarse << " frames";

    const std::size_t from = before_clock + clips[k].frame;
    const std::size_t to = k + 1 < clips.size() ? before_clock + clips[k + 1].frame : heard.size();
    double differs = 0;
    double sounds = 0;
    for (std::size_t i = from; i < to; ++i) {
      differs += (heard[i] - sum[i]) * (heard[i] - sum[i]);
      sounds += sum[i] * sum[i];
    }
    EXPECT_LT(std::sqrt(differs / sounds), 0.01) << "the stream from clip " << k << " on";
  }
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
