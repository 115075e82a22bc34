/*
 * Maps the -10 to 10 rate scale to espeak-ng words per minute, and creates EspeakVoice objects
 * once espeak-ng has started.
 */
#include "platform/linux/espeak_speech.hpp"

#include <espeak-ng/speak_lib.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/linux/espeak_library.hpp"
#include "platform/linux/espeak_voice.hpp"

namespace qelvano {

int EspeakWordsPerMinute(int rate) {
  const double clamped = std::clamp(rate, -10, 10);
  // Rate 5 gives normal × 3^0.5, about 1.73 × normal; rate -10 gives a third of normal. The result
  // is rounded, then clamped.
  const double words = espeakRATE_NORMAL * std::pow(3.0, clamped / 10.0);
  return std::clamp(static_cast<int>(std::lround(words)), espeakRATE_MINIMUM, espeakRATE_MAXIMUM);
}

EspeakSpeechEngine::EspeakSpeechEngine(SoundOutput& sound, std::string data_path)
    : sound_(sound), data_path_(std::move(data_path)) {}

std::unique_ptr<SpeechVoice> EspeakSpeechEngine::CreateVoice() {
  // After the first success, StartEspeak returns at once for every later voice.
  if (!StartEspeak(data_path_)) return nullptr;
  return std::make_unique<EspeakVoice>(sound_);
}

}  // namespace qelvano
