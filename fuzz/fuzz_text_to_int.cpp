// TextToInt on any bytes against a plain reading written apart from it: every well-formed UTF-8
// character goes through the system's GBK converter, the code page's full-width forms are folded
// by their byte values, and the folded text is read by the C library with the 32-bit saturation.
#include <glib.h>
#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/text.hpp"

namespace {

// The ASCII twin of a GBK double-byte character, or 0.
char AsciiTwin(unsigned char lead, unsigned char trail) {
  if (lead == 0xA3 && trail >= 0xA1 && trail <= 0xFE) return static_cast<char>(trail - 0x80);
  if (lead == 0xA1 && trail == 0xA1) return ' ';
  if (lead == 0xA1 && trail == 0xAB) return '~';
  if (lead == 0xA1 && (trail == 0xEE || trail == 0xEF)) return '*';
  return '\0';
}

char FoldCharacter(std::string_view character) {
  static const iconv_t to_gbk = iconv_open("GBK", "UTF-8");
  if (to_gbk == reinterpret_cast<iconv_t>(-1)) std::abort();
  std::string in(character);
  char out[8];
  char* in_at = in.data();
  std::size_t in_left = in.size();
  char* out_at = out;
  std::size_t out_left = sizeof out;
  iconv(to_gbk, nullptr, nullptr, nullptr, nullptr);
  if (iconv(to_gbk, &in_at, &in_left, &out_at, &out_left) == static_cast<std::size_t>(-1)) {
    return '\0';
  }
  if (out_at - out != 2) return '\0';
  return AsciiTwin(static_cast<unsigned char>(out[0]), static_cast<unsigned char>(out[1]));
}

std::string ReferenceFold(std::string_view text) {
  std::string folded;
  for (std::size_t at = 0; at < text.size();) {
    const auto lead = static_cast<unsigned char>(text[at]);
    const gunichar c = lead < 0x80 ? lead
                                   : g_utf8_get_char_validated(
                                         text.data() + at, static_cast<gssize>(text.size() - at));
    if (lead < 0x80 || c == static_cast<gunichar>(-1) || c == static_cast<gunichar>(-2)) {
      folded += text[at++];  // ASCII, or a byte that starts no character
      continue;
    }
    const std::size_t length = static_cast<std::size_t>(g_unichar_to_utf8(c, nullptr));
    const char twin = FoldCharacter(text.substr(at, length));
    if (twin != '\0') {
      folded += twin;
    } else {
      folded.append(text.substr(at, length));
    }
    at += length;
  }
  return folded;
}

std::int32_t ReferenceReading(const std::string& folded) {
  // strtoll reads like atoi and saturates at 64 bits; the text ends at a NUL, as in C.
  errno = 0;
  const long long value = std::strtoll(folded.c_str(), nullptr, 10);
  return static_cast<std::int32_t>(std::clamp<long long>(value, INT32_MIN, INT32_MAX));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (qelvano::TextToInt(text) != ReferenceReading(ReferenceFold(text))) std::abort();
  return 0;
}
