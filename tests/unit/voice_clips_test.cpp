#include "voice/voice_clips.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <span>
#include <string>
#include <vector>

namespace qelvano {
namespace {

constexpr std::uint16_t kALaw = 6;
constexpr std::uint16_t kMuLaw = 7;

std::uint32_t ReadLittleEndian(std::span<const unsigned char> bytes, std::size_t at,
                               std::size_t width) {
  std::uint32_t value = 0;
  for (std::size_t i = width; i-- > 0;)
    value = (value << 8) | bytes[at + i];
  return value;
}

// G.711 expansion to 16-bit linear, enough to see speech and silence.
int ALawToLinear(unsigned char code) {
  code ^= 0x55;
  const int segment = (code & 0x70) >> 4;
  int magnitude = ((code & 0x0F) << 4) + (segment == 0 ? 8 : 0x108);
  if (segment > 1) magnitude <<= segment - 1;
  return (code & 0x80) != 0 ? magnitude : -magnitude;
}

int MuLawToLinear(unsigned char code) {
  code = static_cast<unsigned char>(~code);
  const int magnitude = ((((code & 0x0F) << 3) + 0x84) << ((code & 0x70) >> 4)) - 0x84;
  return (code & 0x80) != 0 ? -magnitude : magnitude;
}

struct Chunk {
  std::string id;
  std::span<const unsigned char> body;
};

// Walks the chunks after "WAVE"; an odd-sized body is followed by one pad byte. Fails the test
// and returns what it found so far when a chunk runs past the end of the image.
std::vector<Chunk> ReadChunks(std::span<const unsigned char> image) {
  std::vector<Chunk> chunks;
  std::size_t at = 12;
  while (at < image.size()) {
    if (image.size() - at < 8) {
      ADD_FAILURE() << "truncated chunk header at " << at;
      break;
    }
    const std::uint32_t size = ReadLittleEndian(image, at + 4, 4);
    if (image.size() - at - 8 < size + (size & 1)) {
      ADD_FAILURE() << "chunk at " << at << " runs past the end";
      break;
    }
    chunks.push_back(
        {std::string(image.begin() + at, image.begin() + at + 4), image.subspan(at + 8, size)});
    at += 8 + size + (size & 1);
  }
  return chunks;
}

struct ClipFacts {
  Clip clip;
  const char* name;
  std::uint16_t tag;
  std::uint32_t bytes;
  std::uint32_t milliseconds;
};

// A helper, so that a failed assertion ends the check of one clip, not of all of them.
void CheckImage(const ClipFacts& c) {
  const std::span<const unsigned char> image = ClipImage(c.clip);
  ASSERT_GE(image.size(), 12u);
  EXPECT_EQ(std::string(image.begin(), image.begin() + 4), "RIFF");
  EXPECT_EQ(std::string(image.begin() + 8, image.begin() + 12), "WAVE");
  EXPECT_EQ(ReadLittleEndian(image, 4, 4), image.size() - 8);

  // "fmt " and "data", then "fact" for u-law only, and nothing else.
  const std::vector<Chunk> chunks = ReadChunks(image);
  std::vector<std::string> ids;
  for (const Chunk& chunk : chunks)
    ids.push_back(chunk.id);
  const std::vector<std::string> expected_ids =
      c.tag == kMuLaw ? std::vector<std::string>{"fmt ", "data", "fact"}
                      : std::vector<std::string>{"fmt ", "data"};
  ASSERT_EQ(ids, expected_ids);

  const std::span<const unsigned char> fmt = chunks[0].body;
  ASSERT_EQ(fmt.size(), 18u);
  EXPECT_EQ(ReadLittleEndian(fmt, 0, 2), c.tag);
  EXPECT_EQ(ReadLittleEndian(fmt, 2, 2), 1u);     // channels
  EXPECT_EQ(ReadLittleEndian(fmt, 4, 4), 8000u);  // samples per second
  EXPECT_EQ(ReadLittleEndian(fmt, 8, 4), 8000u);  // bytes per second
  EXPECT_EQ(ReadLittleEndian(fmt, 12, 2), 1u);    // block align
  EXPECT_EQ(ReadLittleEndian(fmt, 14, 2), 8u);    // bits per sample
  EXPECT_EQ(ReadLittleEndian(fmt, 16, 2), 0u);    // extra size

  const std::span<const unsigned char> data = chunks[1].body;
  EXPECT_EQ(data.size(), c.bytes);
  EXPECT_EQ((data.size() + 4) / 8, c.milliseconds);  // 8 bytes a millisecond, rounded
  if (c.tag == kMuLaw) {
    ASSERT_EQ(chunks[2].body.size(), 4u);
    EXPECT_EQ(ReadLittleEndian(chunks[2].body, 0, 4), c.bytes);  // sample count
  }

  // A word spoken at full level, with silence at the end, so that no word was cut off.
  int peak = 0;
  int tail_peak = 0;
  for (std::size_t i = 0; i < data.size(); ++i) {
    const int level = std::abs(c.tag == kALaw ? ALawToLinear(data[i]) : MuLawToLinear(data[i]));
    peak = std::max(peak, level);
    if (i + 80 >= data.size()) tail_peak = std::max(tail_peak, level);  // the last 10 ms
  }
  EXPECT_GT(peak, 16384);     // above -6 dB of full scale
  EXPECT_LT(tail_peak, 328);  // below -40 dB
}

TEST(VoiceClips, EveryImageIsAnEightKilohertzG711WaveOfItsExactLength) {
  const ClipFacts clips[] = {
      {Clip::Digit0, "0", kALaw, 4953, 619},       {Clip::Digit1, "1", kALaw, 5699, 712},
      {Clip::Digit2, "2", kALaw, 5438, 680},       {Clip::Digit3, "3", kALaw, 5363, 670},
      {Clip::Digit4, "4", kALaw, 5984, 748},       {Clip::Digit5, "5", kALaw, 5663, 708},
      {Clip::Digit6, "6", kALaw, 5892, 737},       {Clip::Digit7, "7", kALaw, 5714, 714},
      {Clip::Digit8, "8", kALaw, 5392, 674},       {Clip::Digit9, "9", kALaw, 5699, 712},
      {Clip::Ten, "shi", kALaw, 3558, 445},        {Clip::Hundred, "bai", kALaw, 3492, 437},
      {Clip::Thousand, "qian", kMuLaw, 5814, 727}, {Clip::TenThousand, "wan", kMuLaw, 4256, 532},
  };
  static_assert(std::size(clips) == kClipCount);
  for (const ClipFacts& c : clips) {
    SCOPED_TRACE(c.name);
    CheckImage(c);
  }
}

TEST(VoiceClips, AValueOutsideTheEnumerationHasNoImage) {
  EXPECT_TRUE(ClipImage(static_cast<Clip>(kClipCount)).empty());
}

}  // namespace
}  // namespace qelvano
