// The Win32 backend's pure pieces: positions across UTF-16, the hotkey word of the shell link,
// and the chunks of a wave image.
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "platform/win32/shell_link_launcher.hpp"
#include "platform/win32/text_convert.hpp"
#include "platform/win32/wave_image.hpp"
#include "platform/win32/win32_api.hpp"

namespace qelvano {
namespace {

// The UTF-8 text holds four characters, one of them outside the BMP, so Widen gives five UTF-16
// units: one each for three characters and a surrogate pair for the fourth; Narrow must give the
// same bytes back.
TEST(TextConvert, CountsCharactersAcrossSurrogatePairs) {
  const std::string text = "抽\U0001F600取7";  // one character outside the BMP
  const std::wstring wide = Widen(text);
  ASSERT_EQ(wide.size(), 5u);
  EXPECT_EQ(Narrow(wide), text);
  // Utf16Units(wide, 2) covers the first character (1 unit) and the pair (2 units), giving 3;
  // CodePoints(wide, 3) maps those 3 units back to 2 characters, and a count past the end (10)
  // stops at all 5 units.
  EXPECT_EQ(Utf16Units(wide, 2), 3);  // the pair counts as one character
  EXPECT_EQ(CodePoints(wide, 3), 2);
  EXPECT_EQ(Utf16Units(wide, 10), 5);
  // Two characters in code page 936 come out as four bytes, two for each.
  EXPECT_EQ(ToCodePage("暂存", 936), "\xD4\xDD\xB4\xE6");
}

// Each expected word has the key in its low byte and the HOTKEYF modifier flags in its high byte;
// empty text, modifiers with no key, and an unknown modifier name all give 0.
TEST(ShellLinkHotkey, ReadsModifiersAndKey) {
  const struct {
    std::string text;
    unsigned short word;
  } cases[] = {
      {"Ctrl+Alt+R", MAKEWORD('R', HOTKEYF_CONTROL | HOTKEYF_ALT)},
      {"Shift+F", MAKEWORD('F', HOTKEYF_SHIFT)},
      {"", 0},
      {"Ctrl+Alt", 0},
      {"Ctrl+Meta+R", 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ParseHotkey(c.text), c.word) << c.text;
}

// The bytes are the id, then the body's size as a little-endian 32-bit count (the loop writes the
// low byte first), then the body and a pad byte when its length is odd. Example: body {1, 2, 3}
// becomes size bytes 3, 0, 0, 0, followed by 1, 2, 3, 0.
std::vector<unsigned char> Chunk(const std::string& id, std::vector<unsigned char> body) {
  std::vector<unsigned char> chunk(id.begin(), id.end());
  const auto size = static_cast<std::uint32_t>(body.size());
  for (int shift = 0; shift < 32; shift += 8)
    chunk.push_back(static_cast<unsigned char>(size >> shift));
  chunk.insert(chunk.end(), body.begin(), body.end());
  if (body.size() % 2 != 0) chunk.push_back(0);
  return chunk;
}

// The outer RIFF chunk's body is the WAVE form type followed by the chunks in the order given.
std::vector<unsigned char> Riff(const std::vector<std::vector<unsigned char>>& chunks) {
  std::vector<unsigned char> body = {'W', 'A', 'V', 'E'};
  for (const auto& chunk : chunks)
    body.insert(body.end(), chunk.begin(), chunk.end());
  return Chunk("RIFF", body);
}

// The fact chunk between fmt and data shows the parser steps over chunks it does not use, by their
// declared size.
TEST(WaveImage, FindsFormatAndSamplesPastOtherChunks) {
  const std::vector<unsigned char> format(18, 6);
  const std::vector<unsigned char> samples = {1, 2, 3};
  const auto image =
      Riff({Chunk("fmt ", format), Chunk("fact", {0, 0, 0, 0}), Chunk("data", samples)});
  const auto wave = ParseWaveImage(image);
  ASSERT_TRUE(wave);
  EXPECT_EQ(wave->format.size(), 18u);
  EXPECT_EQ(std::vector<unsigned char>(wave->samples.begin(), wave->samples.end()), samples);
}

TEST(WaveImage, RefusesImagesItCannotPlay) {
  const std::vector<unsigned char> format(16, 7);
  auto truncated = Riff({Chunk("fmt ", format), Chunk("data", {1, 2, 3, 4})});
  // Cutting two bytes leaves the data chunk declaring four samples with only two present.
  truncated.resize(truncated.size() - 2);
  EXPECT_FALSE(ParseWaveImage(truncated));
  EXPECT_FALSE(ParseWaveImage(Riff({Chunk("fmt ", format)})));
  EXPECT_FALSE(ParseWaveImage(Riff({Chunk("data", {1})})));
  const std::vector<unsigned char> text = {'h', 'e', 'l', 'l', 'o'};
  EXPECT_FALSE(ParseWaveImage(text));
}

}  // namespace
}  // namespace qelvano
