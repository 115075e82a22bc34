// How soon a clip handed to the Linux sound output sounds. The Chinese reading of 1234 is played
// in real time (its pauses slept on the wall clock) into SDL's disk driver, which writes the mixed
// stream to a file at about the pace of a sound card. For each clip it prints, on the device's own
// clock: from the hand-over to the clip's first frame in the stream (against the length of one of
// the device's buffers), and how far the hand-over came from the reading's timeline (the disk
// driver falls behind the wall clock on a busy machine). Figures only: nothing passes or fails.
// Usage: sound_onset_bench [readings, default 3]
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "disk_audio.hpp"
#include "platform/event_loop.hpp"
#include "platform/linux/sdl_sound_output.hpp"
#include "platform/linux/wave_image.hpp"
#include "unit/temp_folder.hpp"
#include "voice/announcer.hpp"

namespace qelvano {
namespace {

using namespace test_support;

// Pauses on the wall clock, as a loop that has nothing else to do.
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

// The device's clock: frames mixed since the hook was set, counted after each buffer.
std::atomic<std::size_t> mixed_frames{0};
std::atomic<std::size_t> buffer_frames{0};
std::size_t frame_bytes = 4;

void CountMixedFrames(void*, Uint8*, int bytes) {
  buffer_frames = static_cast<std::size_t>(bytes) / frame_bytes;
  mixed_frames += buffer_frames;
}

// Passes every clip on, with the device's clock at the hand-over.
class ClockedSound final : public SoundOutput {
 public:
  struct HandedOver {
    std::vector<unsigned char> image;
    std::size_t frame;
  };
  explicit ClockedSound(SoundOutput& output) : output_(output) {}
  void Play(std::span<const unsigned char> image) override {
    clips_.push_back({{image.begin(), image.end()}, mixed_frames.load()});
    output_.Play(image);
  }
  const std::vector<HandedOver>& Clips() const { return clips_; }

 private:
  SoundOutput& output_;
  std::vector<HandedOver> clips_;
};

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

}  // namespace
}  // namespace qelvano

int main(int argc, char** argv) {
  using namespace qelvano;
  const int readings = argc > 1 ? std::max(std::atoi(argv[1]), 1) : 3;
  TempFolder folder;
  const std::string file = folder.Path("out.raw");
  UseDiskAudio(file);
  // The reading's onsets in milliseconds, at its pause of half a second.
  const double timeline[] = {0, 500, 1000, 1500, 2000, 2500, 3000};
  std::vector<double> all_late;
  double buffer_ms = 0;
  for (int reading = 1; reading <= readings; ++reading) {
    auto output = std::make_unique<SdlSoundOutput>();
    output->Play(PcmWaveImage({}, 8000));  // opens the device, sounds nothing
    const DeviceFormat format = OpenedFormat();
    if (!format.signed16) {
      std::fprintf(stderr, "the disk device did not open as 16-bit samples\n");
      return 1;
    }
    frame_bytes = 2 * static_cast<std::size_t>(format.channels);
    mixed_frames = 0;
    Mix_SetPostMix(&CountMixedFrames, nullptr);
    ClockedSound sound(*output);
    SleepingLoop loop;
    NoSpeech speech;
    Announcer announcer(loop, sound, speech);
    announcer.AnnounceChinese(1234, 5);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // the last clip plays on
    // Searched a quarter as finely: a tenth of a millisecond is fine enough here.
    constexpr std::size_t kCoarse = 4;
    std::vector<std::vector<float>> openings;
    for (const auto& clip : sound.Clips()) {
      std::vector<float> decoded = Decimated(DecodedClip(clip.image, format), kCoarse);
      decoded.resize(static_cast<std::size_t>(format.frequency) * 15 / 100 / kCoarse);
      openings.push_back(std::move(decoded));
    }
    output.reset();  // closes the file; the device's clock stops with it
    Mix_SetPostMix(nullptr, nullptr);

    const std::vector<float> heard = MonoSamples(*ReadBytes(file), format);
    const std::vector<float> coarse = Decimated(heard, kCoarse);
    const std::size_t before_clock = heard.size() - std::min(heard.size(), mixed_frames.load());
    const double frame_ms = 1000.0 / format.frequency;
    buffer_ms = static_cast<double>(buffer_frames) * frame_ms;
    const std::size_t window = static_cast<std::size_t>(format.frequency) / 10 / kCoarse;
    std::string late;
    std::string off;
    const auto& clips = sound.Clips();
    for (std::size_t k = 0; k < clips.size() && k < std::size(timeline); ++k) {
      const std::size_t handed = (before_clock + clips[k].frame) / kCoarse;
      const std::size_t found =
          BestMatch(coarse, openings[k], handed - std::min(handed, window), handed + 3 * window);
      const double ms =
          (static_cast<double>(found) - static_cast<double>(handed)) * kCoarse * frame_ms;
      all_late.push_back(ms);
      late += ' ' + std::to_string(static_cast<int>(ms));
      const double step = static_cast<double>(clips[k].frame - clips[0].frame) * frame_ms;
      off += ' ' + std::to_string(static_cast<int>(step - timeline[k]));
    }
    std::printf("reading %d: sound after hand-over (ms):%s; hand-over from the timeline (ms):%s\n",
                reading, late.c_str(), off.c_str());
  }
  if (!all_late.empty()) {
    std::printf(
        "sound after hand-over: %.1f ms (median of %zu clips), %.1f ms at most; one "
        "buffer is %.1f ms\n",
        Median(all_late), all_late.size(), *std::max_element(all_late.begin(), all_late.end()),
        buffer_ms);
  }
  return 0;
}
