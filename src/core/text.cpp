#include "core/text.hpp"

#include <algorithm>
#include <limits>
#include <utility>

#include "core/internal_error.hpp"

namespace qelvano {
namespace {

// The full-width characters of the Chinese code page that have an ASCII twin, keyed by code point.
char FoldFullWidth(char32_t c) {
  switch (c) {
    case U'\u3000':  // ideographic space
      return ' ';
    case U'\uFF5E':  // full-width tilde
    case U'\uFFE3':  // full-width macron, coded where the tilde's twin would be
      return '~';
    case U'\u2605':  // the two stars
    case U'\u2606':
      return '*';
    case U'\uFFE5':  // full-width yen sign, coded where the dollar's twin would be
      return '$';
    default:
      break;
  }
  if (c >= U'\uFF01' && c <= U'\uFF5D' && c != U'\uFF04') {
    return static_cast<char>(c - 0xFF01 + 0x21);
  }
  return '\0';
}

// Only well-formed characters fold: bytes that merely look like a full-width form, such as a
// cut-off sequence, stay as they are and so read as no digit.
std::string FoldToAscii(std::string_view text) {
  std::string folded;
  folded.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const Utf8Character character = Utf8CharacterAt(text, at);
    const char ascii = character.length > 1 ? FoldFullWidth(character.code) : '\0';
    const std::size_t length = std::max<std::size_t>(character.length, 1);
    if (ascii != '\0') {
      folded.push_back(ascii);
    } else {
      folded.append(text.substr(at, length));
    }
    at += length;
  }
  return folded;
}

bool IsCSpace(char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

}  // namespace

std::size_t Utf8SequenceLength(unsigned char lead) {
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  if (lead >= 0xE0) return lead <= 0xEF ? 3 : 1;
  if (lead >= 0xC2) return 2;
  return 1;
}

Utf8Character Utf8CharacterAt(std::string_view text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  if (lead < 0x80) return {1, lead};
  std::size_t length;
  char32_t code;
  if ((lead & 0xE0) == 0xC0) {
    length = 2;
    code = lead & 0x1Fu;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3;
    code = lead & 0x0Fu;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4;
    code = lead & 0x07u;
  } else {
    return {};
  }
  if (length > text.size() - at) return {};
  for (std::size_t k = 1; k < length; ++k) {
    const auto trail = static_cast<unsigned char>(text[at + k]);
    if ((trail & 0xC0) != 0x80) return {};
    code = (code << 6) | (trail & 0x3Fu);
  }
  constexpr char32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < kShortest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return {};
  return {length, code};
}

std::int32_t TextToInt(std::string_view text) {
  const std::string folded = FoldToAscii(text);
  std::size_t at = 0;
  while (at < folded.size() && IsCSpace(folded[at]))
    ++at;
  bool negative = false;
  if (at < folded.size() && (folded[at] == '+' || folded[at] == '-')) {
    negative = folded[at] == '-';
    ++at;
  }
  constexpr std::int64_t kLimit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
  std::int64_t magnitude = 0;
  for (; at < folded.size() && folded[at] >= '0' && folded[at] <= '9'; ++at) {
    magnitude = std::min(magnitude * 10 + (folded[at] - '0'), kLimit);
  }
  const std::int64_t value = negative ? -magnitude : std::min(magnitude, kLimit - 1);
  return static_cast<std::int32_t>(value);
}

std::string IntToText(std::int32_t value) {
  return std::to_string(value);
}

TextList SplitText(std::string_view text, std::string_view delimiter) {
  TextList items;
  if (text.empty()) return items;
  if (delimiter.empty()) return {std::string(text)};
  std::size_t item_start = 0;
  std::size_t at = 0;
  while (at < text.size()) {
    if (text.compare(at, delimiter.size(), delimiter) == 0) {
      items.emplace_back(text.substr(item_start, at - item_start));
      at += delimiter.size();
      item_start = at;
    } else {
      // A whole character at a time, so a delimiter never matches inside one; a byte that starts
      // no character is one step, so the bytes after it are still looked at.
      at += std::max<std::size_t>(Utf8CharacterAt(text, at).length, 1);
    }
  }
  if (item_start < text.size()) items.emplace_back(text.substr(item_start));
  return items;
}

void RemoveFirstMatch(TextList& list, std::string_view text) {
  const auto match = std::find(list.begin(), list.end(), text);
  if (match != list.end()) list.erase(match);
}

const std::string& TextAt(const TextList& list, std::int64_t index) {
  if (index < 1) RaiseInternalError(ErrorKind::IndexBelowFirst);
  if (index > static_cast<std::int64_t>(list.size())) RaiseInternalError(ErrorKind::IndexAboveLast);
  return list[static_cast<std::size_t>(index - 1)];
}

std::string& TextAt(TextList& list, std::int64_t index) {
  return const_cast<std::string&>(TextAt(std::as_const(list), index));
}

}  // namespace qelvano
