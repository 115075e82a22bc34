/*
 * Checks a RIFF WAVE image in memory and finds its format and sample chunks. The chunks are spans
 * into the caller's bytes, which must outlive the result.
 */
#include "platform/win32/wave_image.hpp"

#include <cstdint>
#include <cstring>

namespace qelvano {
namespace {

std::uint32_t ReadLittle32(const unsigned char* at) {
  return static_cast<std::uint32_t>(at[0]) | static_cast<std::uint32_t>(at[1]) << 8 |
         static_cast<std::uint32_t>(at[2]) << 16 | static_cast<std::uint32_t>(at[3]) << 24;
}

}  // namespace

std::optional<WaveImage> ParseWaveImage(std::span<const unsigned char> image) {
  if (image.size() < 12 || std::memcmp(image.data(), "RIFF", 4) != 0 ||
      std::memcmp(image.data() + 8, "WAVE", 4) != 0) {
    return std::nullopt;
  }
  WaveImage wave;
  std::size_t at = 12;
  // Each chunk is a 4-byte id and a little-endian 4-byte size, then the body. A repeated chunk
  // replaces the earlier one.
  while (image.size() - at >= 8) {
    const unsigned char* header = image.data() + at;
    const std::size_t size = ReadLittle32(header + 4);
    at += 8;
    if (size > image.size() - at) return std::nullopt;
    const std::span<const unsigned char> body = image.subspan(at, size);
    if (std::memcmp(header, "fmt ", 4) == 0) wave.format = body;
    if (std::memcmp(header, "data", 4) == 0) wave.samples = body;
    at += size + (size & 1);  // chunks are padded to an even length
    // A pad byte past the end stops the walk before the subtraction above could go below zero.
    if (at > image.size()) break;
  }
  if (wave.format.size() < 16 || wave.samples.empty()) return std::nullopt;
  return wave;
}

}  // namespace qelvano
