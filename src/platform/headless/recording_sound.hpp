// Sound and speech that only record what they were asked to play, and when, on the virtual
// clock, so a test can read a whole announcement as a timeline.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/sound.hpp"

namespace qelvano {

using VirtualClock = std::function<std::chrono::microseconds()>;

struct PlayedClip {
  std::chrono::microseconds at;
  std::span<const unsigned char> image;
};

class RecordingSound : public SoundOutput {
 public:
  explicit RecordingSound(VirtualClock clock) : clock_(std::move(clock)) {}
  void Play(std::span<const unsigned char> wave_image) override {
    played_.push_back({clock_(), wave_image});
  }
  void Prepare() override { ++prepared_; }
  const std::vector<PlayedClip>& Played() const { return played_; }
  int TimesPrepared() const { return prepared_; }

 private:
  VirtualClock clock_;
  std::vector<PlayedClip> played_;
  int prepared_ = 0;
};

struct SpokenText {
  std::chrono::microseconds at;
  std::string text;
  int rate;
};

// The engine can be made to fail, as on a machine without one.
class RecordingSpeech : public SpeechEngine {
 public:
  explicit RecordingSpeech(VirtualClock clock) : clock_(std::move(clock)) {}
  void SetAvailable(bool available) { available_ = available; }
  std::unique_ptr<SpeechVoice> CreateVoice() override;
  const std::vector<SpokenText>& Spoken() const { return spoken_; }
  int VoicesCreated() const { return voices_created_; }
  int TimesPrepared() const { return prepared_; }

 private:
  class Voice;
  VirtualClock clock_;
  bool available_ = true;
  int voices_created_ = 0;
  int prepared_ = 0;
  std::vector<SpokenText> spoken_;
};

}  // namespace qelvano
