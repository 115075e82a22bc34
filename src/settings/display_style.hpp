// The styling of the five number displays: their colour, and a font size that follows how many
// characters the largest number of the range has.
#pragma once

#include <cstdint>

#include "ui/gui.hpp"

namespace qelvano {

// Points for a maximum of that many characters; 0 leaves the size as it is.
int DisplayFontPoints(std::int32_t max_value);

void ApplyDisplayStyle(Gui& gui, std::int32_t max_value);
void ApplyDisplayColour(Gui& gui, Colour colour);

}  // namespace qelvano
