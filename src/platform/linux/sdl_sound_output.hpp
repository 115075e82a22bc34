// Sound output through SDL2_mixer. Each clip is decoded from its in-memory WAVE image (the G.711
// clips as they are, and the speech's PCM) and played on a free mixer channel, so clips overlap.
// Without a sound device it plays into SDL's dummy driver; no sound problem is ever reported.
#pragma once

#include <mutex>
#include <span>
#include <vector>

#include "platform/sound.hpp"

struct Mix_Chunk;

namespace qelvano {

// One per process: SDL's audio and its mixer are process-wide.
class SdlSoundOutput final : public SoundOutput {
 public:
  SdlSoundOutput() = default;
  SdlSoundOutput(const SdlSoundOutput&) = delete;
  SdlSoundOutput& operator=(const SdlSoundOutput&) = delete;
  // Stops what still sounds and closes the device.
  ~SdlSoundOutput() override;

  // Opens the device at the first call, so a process that never plays never touches it. Safe to
  // call from any thread (the speech is played from its own).
  void Play(std::span<const unsigned char> wave_image) override;

 private:
  enum class State { Closed, Open, Failed };

  bool EnsureOpen();
  // Frees the decoded clips of channels that have finished. The mixer's own finished callback
  // runs on the audio thread, where freeing is not allowed, so this runs before every start.
  void FreeFinishedChunks();
  int StartOnFreeChannel(Mix_Chunk* chunk);

  std::mutex mutex_;  // every mixer call goes through it
  State state_ = State::Closed;
  std::vector<Mix_Chunk*> chunks_;  // the clip of each channel, until it has finished
};

}  // namespace qelvano
