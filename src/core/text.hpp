// Texts and text lists: the one text-to-number conversion, its inverse, splitting, and the
// checked 1-based list access. Texts are UTF-8; equality is byte equality.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qelvano {

// An ordered list of texts, indexed from 1 by the program's rules (TextAt).
using TextList = std::vector<std::string>;

// Reads a leading decimal integer the way atoi does, after folding full-width forms to ASCII.
// Never fails: no digits give 0, and values beyond 32 bits saturate as the C library does.
std::int32_t TextToInt(std::string_view text);

std::string IntToText(std::int32_t value);

// An empty text gives no items; an empty delimiter gives the whole text as one item. A trailing
// delimiter ends the last item without adding an empty one.
TextList SplitText(std::string_view text, std::string_view delimiter);

// Removes the first element equal to text, if any.
void RemoveFirstMatch(TextList& list, std::string_view text);

// Element `index` counting from 1; raises internal error 4 below 1 and 1 past the end.
const std::string& TextAt(const TextList& list, std::int64_t index);
std::string& TextAt(TextList& list, std::int64_t index);

// Byte length of the UTF-8 sequence that starts with `lead` (1 for a stray byte).
std::size_t Utf8SequenceLength(unsigned char lead);

// The well-formed UTF-8 character that starts at `at`. Its length is 0 when the bytes there start
// none: a stray or continuation byte, a cut-off sequence, an overlong form or a surrogate.
struct Utf8Character {
  std::size_t length = 0;
  char32_t code = 0;
};
Utf8Character Utf8CharacterAt(std::string_view text, std::size_t at);

}  // namespace qelvano
