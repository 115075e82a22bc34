// One English voice: a queue of texts and the thread that speaks them, one after the other.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/sound.hpp"

namespace qelvano {

class EspeakVoice final : public SpeechVoice {
 public:
  // espeak-ng must have been started (StartEspeak).
  explicit EspeakVoice(SoundOutput& sound);
  EspeakVoice(const EspeakVoice&) = delete;
  EspeakVoice& operator=(const EspeakVoice&) = delete;
  // Drops what is still queued. The images of the speech go with the voice, so destroy it
  // before its sound output only with an output that decodes at Play (as SDL's does).
  ~EspeakVoice() override;

  void SetRate(int rate) override;
  void Speak(const std::string& text) override;

 private:
  using Clock = std::chrono::steady_clock;
  struct Request {
    std::string text;
    int words_per_minute;
  };
  struct Spoken {
    std::vector<unsigned char> image;
    Clock::time_point ends;
  };

  void Work();
  // Speech whose playing ended a while ago is no longer needed.
  void DropSpokenImages(Clock::time_point now);

  SoundOutput& sound_;
  std::atomic<int> words_per_minute_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Request> requests_;
  bool stopping_ = false;
  std::deque<Spoken> spoken_;  // worker thread only
  std::thread worker_;         // last: starts once everything above exists
};

}  // namespace qelvano
