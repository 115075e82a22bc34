// Character-level rules of edit boxes: what a keystroke may insert, and the rewrite of an integer
// box when it loses the focus. Positions count characters, not bytes.
#pragma once

#include <string>
#include <string_view>

#include "ui/layout.hpp"

namespace qelvano {

int CharCount(std::string_view text);
std::size_t ByteOffset(std::string_view text, int characters);

// The typed character (one UTF-8 sequence) after the box's filter: empty when refused.
std::string FilterTypedChar(const EditStyle& style, std::string_view character);

// The text an integer box shows after losing the focus: its leading integer (an optional sign
// right at the start, then digits), limited to 32 bits, in decimal; 0 becomes the empty text.
std::string NormaliseIntegerText(std::string_view text);

}  // namespace qelvano
