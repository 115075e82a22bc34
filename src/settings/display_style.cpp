/*
 * Styles the main window's number displays through the Gui. It sets one font size, chosen by how
 * many characters the range's maximum has, and one text colour, on every name in names::kDisplays.
 */
#include "settings/display_style.hpp"

#include <array>

#include "core/text.hpp"
#include "ui/names.hpp"

namespace qelvano {

int DisplayFontPoints(std::int32_t max_value) {
  static constexpr std::array<int, 5> kPointsByLength = {100, 90, 65, 48, 36};
  const std::size_t length = IntToText(max_value).size();
  // For example, a maximum of 60 has two characters and gets 90 points, and 20000 gets 36. Text
  // longer than five characters gives 0, so ApplyDisplayStyle leaves the fonts alone.
  return length >= 1 && length <= kPointsByLength.size() ? kPointsByLength[length - 1] : 0;
}

void ApplyDisplayStyle(Gui& gui, std::int32_t max_value) {
  const int points = DisplayFontPoints(max_value);
  if (points == 0) return;
  for (std::string_view display : names::kDisplays) {
    gui.SetFontPoints(names::kMainWindow, display, points);
  }
}

void ApplyDisplayColour(Gui& gui, Colour colour) {
  for (std::string_view display : names::kDisplays) {
    gui.SetTextColour(names::kMainWindow, display, colour);
  }
}

}  // namespace qelvano
