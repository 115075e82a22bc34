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

char32_t DecodeAt(std::string_view text, std::size_t at, std::size_t length) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
  switch (length) {
    case 2:
      return (char32_t{byte(0) & 0x1Fu} << 6) | (byte(1) & 0x3Fu);
    case 3:
      return (char32_t{byte(0) & 0x0Fu} << 12) | (char32_t{byte(1) & 0x3Fu} << 6) |
             (byte(2) & 0x3Fu);
    case 4:
      return (char32_t{byte(0) & 0x07u} << 18) | (char32_t{byte(1) & 0x3Fu} << 12) |
             (char32_t{byte(2) & 0x3Fu} << 6) | (byte(3) & 0x3Fu);
    default:
      return byte(0);
  }
}

std::string FoldToAscii(std::string_view text) {
  std::string folded;
  folded.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length =
        std::min(Utf8SequenceLength(static_cast<unsigned char>(text[at])), text.size() - at);
    const char ascii = length > 1 ? FoldFullWidth(DecodeAt(text, at, length)) : '\0';
    if (ascii != '\0') {
      folded.push_back(ascii);
    } else {
      folded.append(text.substr(at, length));
    }
    at += length;
  }
  return folded;
}

bool IsCSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

}  // namespace

std::size_t Utf8SequenceLength(unsigned char lead) {
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  if (lead >= 0xE0) return lead <= 0xEF ? 3 : 1;
  if (lead >= 0xC2) return 2;
  return 1;
}

std::int32_t TextToInt(std::string_view text) {
  const std::string folded = FoldToAscii(text);
  std::size_t at = 0;
  while (at < folded.size() && IsCSpace(folded[at])) ++at;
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

std::string IntToText(std::int32_t value) { return std::to_string(value); }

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
      at += Utf8SequenceLength(static_cast<unsigned char>(text[at]));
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
