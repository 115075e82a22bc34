/*
 * Voices write into their engine's log, stamping each text with the virtual clock and that voice's
 * last set rate (0 until set); an unavailable engine yields nullptr and counts no voice.
 */
#include "platform/headless/recording_sound.hpp"

namespace qelvano {

class RecordingSpeech::Voice : public SpeechVoice {
 public:
  explicit Voice(RecordingSpeech& engine) : engine_(engine) {}
  void SetRate(int rate) override { rate_ = rate; }
  void Speak(const std::string& text) override {
    engine_.spoken_.push_back({engine_.clock_(), text, rate_});
  }
  void Prepare() override { ++engine_.prepared_; }

 private:
  RecordingSpeech& engine_;
  int rate_ = 0;
};

std::unique_ptr<SpeechVoice> RecordingSpeech::CreateVoice() {
  if (!available_) return nullptr;
  ++voices_created_;
  return std::make_unique<Voice>(*this);
}

}  // namespace qelvano
