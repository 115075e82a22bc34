/*
 * Converts between the program's UTF-8 and Windows' UTF-16 or code pages, asking each API for the
 * length before filling the string. Also maps positions between UTF-16 units and code points,
 * counting a low surrogate as part of the character before it.
 */
#include "platform/win32/text_convert.hpp"

#include <algorithm>

#include "platform/win32/win32_api.hpp"

namespace qelvano {
namespace {

bool IsLowSurrogate(wchar_t unit) {
  return unit >= 0xDC00 && unit <= 0xDFFF;
}

}  // namespace

std::wstring Widen(std::string_view utf8) {
  if (utf8.empty()) return {};
  const int size = static_cast<int>(utf8.size());
  // The length is passed explicitly, so no terminator is converted and none is added.
  const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), length);
  return wide;
}

std::string Narrow(std::wstring_view wide) {
  if (wide.empty()) return {};
  const int size = static_cast<int>(wide.size());
  const int length =
      WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, utf8.data(), length, nullptr, nullptr);
  return utf8;
}

int Utf16Units(std::wstring_view text, int characters) {
  std::size_t unit = 0;
  for (int c = 0; c < characters && unit < text.size(); ++c) {
    ++unit;
    // For L"a\U0001F600b" and 2 characters: 'a' takes one unit and the pair two, giving 3. A count
    // past the text stops at its end.
    if (unit < text.size() && IsLowSurrogate(text[unit])) ++unit;
  }
  return static_cast<int>(unit);
}

int CodePoints(std::wstring_view text, int units) {
  int characters = 0;
  // Negative units count as 0, and units past the end count as the whole text. A cut pair's high
  // surrogate still counts as one character.
  const std::size_t end = std::min(text.size(), static_cast<std::size_t>(std::max(units, 0)));
  for (std::size_t unit = 0; unit < end; ++unit) {
    if (!IsLowSurrogate(text[unit])) ++characters;
  }
  return characters;
}

std::string ToCodePage(std::string_view utf8, unsigned code_page) {
  const std::wstring wide = Widen(utf8);
  if (wide.empty()) return {};
  const int size = static_cast<int>(wide.size());
  const int length =
      WideCharToMultiByte(code_page, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
  std::string text(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(code_page, 0, wide.data(), size, text.data(), length, nullptr, nullptr);
  return text;
}

}  // namespace qelvano
