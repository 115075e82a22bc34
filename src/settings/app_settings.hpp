// The settings record, its defaults and the canonical form of its lists. Reading and writing
// Setting.dat belongs to settings_store; what the settings window checks belongs to that window.
#pragma once

#include <cstdint>

#include "core/text.hpp"

namespace qelvano {

// Everything the program remembers between runs. Until the first load, numbers are 0 and lists
// are empty.
struct AppSettings {
  std::int32_t MaxValue = 0;  // the draw range, both ends included
  std::int32_t MinValue = 0;
  TextList CandidatePool;       // the numbers that can still be drawn, as decimal texts
  TextList ExclusionList;       // the numbers kept out of the draw
  std::int32_t TextColour = 0;  // colour of the number displays, 0x00BBGGRR
  bool VoiceOn = false;         // read each fixed number aloud
  bool VoiceChinese = false;    // true: the recorded Chinese clips; false: the English voice

  bool operator==(const AppSettings&) const = default;
};

// Sets every field to its default: range 1 to 60 without 25 and 26, black, voice off, Chinese.
void DefaultSettings(AppSettings& settings);

// Rewrites every item of both lists as the canonical text of the number it starts with
// ("007" becomes "7", "abc" becomes "0"), keeping order and count.
void CanonicaliseLists(AppSettings& settings);

}  // namespace qelvano
