/*
 * Writes a 44-byte RIFF/WAVE header for 16-bit mono PCM, then the samples, all in little-endian
 * order through LittleEndianWriter, into one vector reserved to its final size.
 */
#include "platform/linux/wave_image.hpp"

#include <string_view>

namespace qelvano {
namespace {

class LittleEndianWriter {
 public:
  explicit LittleEndianWriter(std::vector<unsigned char>& out) : out_(out) {}
  void Tag(std::string_view tag) {
    for (const char c : tag)
      out_.push_back(static_cast<unsigned char>(c));
  }
  // Takes a 32-bit value but writes only its low two bytes.
  void U16(std::uint32_t value) { Bytes(value, 2); }
  void U32(std::uint32_t value) { Bytes(value, 4); }

 private:
  void Bytes(std::uint32_t value, int count) {
    for (int i = 0; i < count; ++i)
      out_.push_back(static_cast<unsigned char>(value >> (8 * i)));
  }
  std::vector<unsigned char>& out_;
};

constexpr std::uint32_t kHeaderBytes = 44;
constexpr std::uint32_t kBytesPerSample = 2;

}  // namespace

std::vector<unsigned char> PcmWaveImage(std::span<const std::int16_t> samples, int sample_rate) {
  // For example, 22050 samples at 22050 Hz give 44100 data bytes, a RIFF size of 36 + 44100 =
  // 44136, and a 44144-byte image.
  const auto data_bytes = static_cast<std::uint32_t>(samples.size() * kBytesPerSample);
  const auto rate = static_cast<std::uint32_t>(sample_rate);
  std::vector<unsigned char> image;
  image.reserve(kHeaderBytes + data_bytes);
  LittleEndianWriter out(image);
  out.Tag("RIFF");
  out.U32(kHeaderBytes - 8 + data_bytes);
  out.Tag("WAVE");
  out.Tag("fmt ");
  out.U32(16);
  out.U16(1);  // PCM
  out.U16(1);  // mono
  out.U32(rate);
  // Byte rate is rate times two bytes, for one channel of 16-bit samples; the block size that
  // follows is likewise 2.
  out.U32(rate * kBytesPerSample);
  out.U16(kBytesPerSample);
  out.U16(16);
  out.Tag("data");
  out.U32(data_bytes);
  for (const std::int16_t sample : samples)
    out.U16(static_cast<std::uint16_t>(sample));
  return image;
}

}  // namespace qelvano
