/*
 * Counts and locates characters in UTF-8 text by their lead bytes, filters typed characters and
 * rewrites integer boxes. Offsets past the end clamp to the text's size.
 */
#include "ui/edit_text.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "core/text.hpp"

namespace qelvano {

// A sequence cut short at the end still counts as one character: "a" followed by only the lead
// byte of a three-byte sequence gives 2.
int CharCount(std::string_view text) {
  int count = 0;
  for (std::size_t at = 0; at < text.size(); ++count) {
    at += Utf8SequenceLength(static_cast<unsigned char>(text[at]));
  }
  return count;
}

std::size_t ByteOffset(std::string_view text, int characters) {
  std::size_t at = 0;
  for (int i = 0; i < characters && at < text.size(); ++i) {
    at += Utf8SequenceLength(static_cast<unsigned char>(text[at]));
  }
  return std::min(at, text.size());
}

std::string FilterTypedChar(const EditStyle& style, std::string_view character) {
  if (character.empty()) return {};
  const char c = character.front();
  // In an integer box only single ASCII digits and '-' pass, and the '-' passes at any position.
  if (style.integer_input && character.size() == 1 && c != '-' && (c < '0' || c > '9')) return {};
  if (style.integer_input && character.size() > 1) return {};
  if (style.lower_case && character.size() == 1 && c >= 'A' && c <= 'Z') {
    return std::string(1, static_cast<char>(c - 'A' + 'a'));
  }
  return std::string(character);
}

std::string NormaliseIntegerText(std::string_view text) {
  // No blank is skipped: a box that starts with one holds no number.
  std::size_t at = 0;
  bool negative = false;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
  constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
  std::int64_t magnitude = 0;
  for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
    // The magnitude is capped at 2147483648 while reading: "-99999999999" gives -2147483648,
    // "99999999999" gives 2147483647, and "-0", "abc" or "" give the empty text.
    magnitude = std::min<std::int64_t>(magnitude * 10 + (text[at] - '0'), kMax + 1);
  }
  const std::int64_t value = negative ? -magnitude : std::min(magnitude, kMax);
  return value == 0 ? std::string() : std::to_string(value);
}

}  // namespace qelvano
