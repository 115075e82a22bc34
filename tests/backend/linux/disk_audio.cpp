/*
 * Turns what SDL's disk audio device recorded, and WAVE clips decoded by the open mixer, into mono
 * float samples, then finds where a clip sits in the recording and counts loud samples.
 * OpenedFormat must be read while the mixer is open, and the same format goes to MonoSamples and
 * DecodedClip, so recording and clip are split into frames alike. Eventually polls a condition,
 * because the disk device writes at a sound card's pace.
 */
#include "disk_audio.hpp"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <thread>

namespace qelvano::test_support {
namespace {

// Each frame is `channels` native-endian 16-bit samples. Trailing bytes that fill no whole frame
// are dropped: 10 bytes in stereo (4-byte frames) give 2 samples.
std::vector<float> Mono(const unsigned char* bytes, std::size_t length,
                        const DeviceFormat& format) {
  const std::size_t frame = static_cast<std::size_t>(format.channels) * 2;
  std::vector<float> mono(length / frame);
  for (std::size_t i = 0; i < mono.size(); ++i) {
    float sum = 0;
    for (int c = 0; c < format.channels; ++c) {
      std::int16_t sample;
      // memcpy reads the sample at any byte offset, with no alignment needed.
      std::memcpy(&sample, bytes + i * frame + static_cast<std::size_t>(c) * 2, 2);
      sum += sample;
    }
    // The mean of the channels: stereo samples of 1000 and -1000 give 0.
    mono[i] = sum / static_cast<float>(format.channels);
  }
  return mono;
}

}  // namespace

DeviceFormat OpenedFormat() {
  DeviceFormat format;
  Uint16 sdl_format = 0;
  // Mix_QuerySpec gives 0 when no mixer is open; the result is then the default format, with zero
  // rate and channels.
  if (Mix_QuerySpec(&format.frequency, &sdl_format, &format.channels) == 0) return {};
  format.signed16 = sdl_format == AUDIO_S16LSB;
  return format;
}

std::vector<float> MonoSamples(const std::string& bytes, const DeviceFormat& format) {
  return Mono(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), format);
}

std::vector<float> DecodedClip(const std::vector<unsigned char>& image,
                               const DeviceFormat& format) {
  // The 1 lets SDL_mixer close the memory stream after loading. The mixer converts the clip to its
  // open output format, so it is split with that same format.
  Mix_Chunk* chunk =
      Mix_LoadWAV_RW(SDL_RWFromConstMem(image.data(), static_cast<int>(image.size())), 1);
  if (chunk == nullptr) return {};
  std::vector<float> mono = Mono(chunk->abuf, chunk->alen, format);
  Mix_FreeChunk(chunk);
  return mono;
}

std::size_t BestMatch(const std::vector<float>& signal, const std::vector<float>& pattern,
                      std::size_t from, std::size_t to) {
  double pattern_energy = 0;
  for (const float p : pattern)
    pattern_energy += double{p} * p;
  std::size_t best = from;
  double best_score = -2;
  // Keeps every window inside the signal: with 1000 samples and a 100-sample pattern, `to` is at
  // most 900, whose window reads samples 900 to 999.
  to = std::min(to, signal.size() - std::min(signal.size(), pattern.size()));
  for (std::size_t lag = from; lag <= to; ++lag) {
    double dot = 0;
    double energy = 0;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
      dot += double{signal[lag + i]} * pattern[i];
      energy += double{signal[lag + i]} * signal[lag + i];
    }
    // Cosine similarity, in [-1, 1]; a silent window scores -1. The start of -2 lets even the
    // first lag win. Ties keep the earliest lag, because the comparison is strict.
    const double score = energy > 0 ? dot / std::sqrt(energy * pattern_energy) : -1;
    if (score > best_score) {
      best_score = score;
      best = lag;
    }
  }
  return best;
}

std::size_t SoundingSamples(const std::vector<float>& signal) {
  return static_cast<std::size_t>(
      std::count_if(signal.begin(), signal.end(), [](float s) { return std::fabs(s) > 300; }));
}

bool Eventually(const std::function<bool()>& done) {
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!done()) {
    // On timeout `done` is asked once more, so a condition that came true during the last sleep
    // still counts.
    if (std::chrono::steady_clock::now() > give_up) return done();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

}  // namespace qelvano::test_support
