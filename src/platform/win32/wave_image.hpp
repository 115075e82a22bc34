// The two chunks of a RIFF/WAVE image that a sound device needs: the format and the samples.
#pragma once

#include <cstddef>
#include <optional>
#include <span>

namespace qelvano {

struct WaveImage {
  std::span<const unsigned char> format;   // the "fmt " chunk's body
  std::span<const unsigned char> samples;  // the "data" chunk's body
};

// Nothing when the image is not a RIFF/WAVE image with both chunks inside it.
std::optional<WaveImage> ParseWaveImage(std::span<const unsigned char> image);

}  // namespace qelvano
