// The RIFF/WAVE image of 16-bit mono PCM, the form in which synthesized speech reaches the sound
// output.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace qelvano {

std::vector<unsigned char> PcmWaveImage(std::span<const std::int16_t> samples, int sample_rate);

}  // namespace qelvano
