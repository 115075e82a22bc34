// The English voice through espeak-ng. A text is synthesized on the voice's own thread into
// memory and played through the sound output, so Speak returns at once. Texts handed over while
// one is being spoken are spoken after it, in turn.
#pragma once

#include <memory>
#include <string>

#include "platform/sound.hpp"

namespace qelvano {

// The rate in words per minute for a rate of -10 to +10: espeak-ng's normal rate times 3^(rate/10),
// so +10 is three times and -10 a third of the normal speed, within what espeak-ng accepts.
int EspeakWordsPerMinute(int rate);

class EspeakSpeechEngine final : public SpeechEngine {
 public:
  // `data_path`: where espeak-ng-data is (the folder itself or the one holding it); empty for
  // espeak-ng's own search.
  explicit EspeakSpeechEngine(SoundOutput& sound, std::string data_path = {});

  // Nothing when espeak-ng or its data, or its English voice, is missing. espeak-ng is one per
  // process: its first successful start holds for the process's life.
  std::unique_ptr<SpeechVoice> CreateVoice() override;

 private:
  SoundOutput& sound_;
  std::string data_path_;
};

}  // namespace qelvano
