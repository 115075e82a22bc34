// SDL's disk audio driver as a test's sound card: the mixed output goes to a raw file, which the
// test reads back as mono samples at the device's rate.
#pragma once

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace qelvano::test_support {

// Sends the sound output of this process into `path` (set before the output opens).
inline void UseDiskAudio(const std::string& path) {
  ::setenv("SDL_AUDIODRIVER", "disk", 1);
  ::setenv("SDL_DISKAUDIOFILE", path.c_str(), 1);
}

struct DeviceFormat {
  int frequency = 0;
  int channels = 0;
  bool signed16 = false;
};

// The format the mixer opened, while it is open.
DeviceFormat OpenedFormat();

// The file's frames, each the mean of its channels.
std::vector<float> MonoSamples(const std::string& bytes, const DeviceFormat& format);

// The mono samples of a WAVE image as the open mixer decodes it.
std::vector<float> DecodedClip(const std::vector<unsigned char>& image, const DeviceFormat& format);

// Where in `signal` the `pattern` starts, searched from `from` to `to` (in samples), by the
// highest normalised correlation.
std::size_t BestMatch(const std::vector<float>& signal, const std::vector<float>& pattern,
                      std::size_t from, std::size_t to);

// The number of samples louder than a whisper.
std::size_t SoundingSamples(const std::vector<float>& signal);

// Waits until `done` holds, looking every 20 ms, for at most 30 s; returns `done()`. The disk
// device writes at the pace of a sound card, and later on a busy machine: a test waits for the
// sound it must hear, never for a fixed time.
bool Eventually(const std::function<bool()>& done);

}  // namespace qelvano::test_support

namespace qelvano::test_support {

// Every `factor` samples averaged into one: a coarser but much faster signal to search.
inline std::vector<float> Decimated(const std::vector<float>& signal, std::size_t factor) {
  std::vector<float> coarse(signal.size() / factor);
  for (std::size_t i = 0; i < coarse.size(); ++i) {
    float sum = 0;
    for (std::size_t k = 0; k < factor; ++k)
      sum += signal[i * factor + k];
    coarse[i] = sum / static_cast<float>(factor);
  }
  return coarse;
}

}  // namespace qelvano::test_support
