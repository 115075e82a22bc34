// Sound output and speech engine ports. Both fail silently: the program never reports a sound
// problem to the user.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace qelvano {

class SoundOutput {
 public:
  virtual ~SoundOutput() = default;
  // Starts playing a RIFF/WAVE image held in memory and returns at once. A clip still sounding
  // goes on; the image must outlive the playing.
  virtual void Play(std::span<const unsigned char> wave_image) = 0;
  // Clips are likely soon (the voice is on): loads in the background what the first one needs, so
  // that it starts on time. Until then nothing of the sound system needs to be loaded.
  virtual void Prepare() {}
};

class SpeechVoice {
 public:
  virtual ~SpeechVoice() = default;
  // The engine's rate, 0 being its normal rate, -10 to +10.
  virtual void SetRate(int rate) = 0;
  // Speaks asynchronously: returns at once.
  virtual void Speak(const std::string& text) = 0;
  // Speech is likely soon (the voice is on): starts the engine in the background, so that the
  // first text is not held up by its loading.
  virtual void Prepare() {}
};

class SpeechEngine {
 public:
  virtual ~SpeechEngine() = default;
  // Creates a voice, or nothing when the platform has no speech engine.
  virtual std::unique_ptr<SpeechVoice> CreateVoice() = 0;
};

}  // namespace qelvano
