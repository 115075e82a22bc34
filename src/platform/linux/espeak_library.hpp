// espeak-ng itself: started once per process, and used by one thread at a time.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qelvano {

struct SpeechAudio {
  std::vector<std::int16_t> samples;
  int sample_rate = 0;
};

// Starts espeak-ng with the English voice; false when its data or the voice is missing. Once it
// has started, later calls return true whatever the path.
bool StartEspeak(const std::string& data_path);

// The whole text as audio, at the rate in words per minute. Blocks for the synthesis (a few ms
// per word); empty audio when it fails.
SpeechAudio SynthesizeEnglish(const std::string& text, int words_per_minute);

}  // namespace qelvano
