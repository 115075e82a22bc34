// The announcer: the one voice object of the program. It reads numbers aloud in Mandarin from the
// recorded clips, one after another from its queue, and owns the English speech engine's voice.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>
#include <string_view>

#include "platform/event_loop.hpp"
#include "platform/sound.hpp"

namespace qelvano {

class Announcer {
 public:
  // Creates the English voice; without a speech engine the English reading stays mute.
  Announcer(EventLoop& loop, SoundOutput& sound, SpeechEngine& speech);
  Announcer(const Announcer&) = delete;
  Announcer& operator=(const Announcer&) = delete;
  ~Announcer();

  // Hands the text to the speech engine, which speaks it in the background. Speed 10 is the
  // engine's normal rate.
  void SpeakEnglish(std::string_view text, std::int32_t speed);

  // Readies the chosen voice ahead of its first number (see SoundOutput::Prepare).
  void Prepare(bool chinese);

  // Queues the number and, unless a reading is already under way, reads the queue to its end.
  // A call made during a reading (from an event handled in one of its pauses) only queues and
  // returns at once; the reading call takes its number in turn.
  void AnnounceChinese(std::int32_t number, std::int32_t pause_tenths);

  // Reads one number: each digit starts a half-second step, each place word after it one of
  // pause_tenths tenths of a second. Returns when the last step has ended; 0 reads nothing.
  void ReadNumberChinese(std::int32_t number, std::int32_t pause_tenths);

  // Waits while the event loop keeps handling events, so the window stays alive.
  void PumpingPause(std::chrono::microseconds duration);

  // Starts the clip of the digit "0" to "9"; any other text plays nothing.
  void PlayDigitClip(std::string_view digit);

  bool IsSpeechReady() const { return SpeechReady; }
  bool IsPlaying() const { return Playing; }

 private:
  // Starts the place word of a digit's place: 十 for 2 up to 万 for 5; nothing for the others.
  void PlayPlaceClip(std::size_t place);

  EventLoop& loop_;
  SoundOutput& sound_;

  std::unique_ptr<qelvano::SpeechVoice> SpeechVoice;  // empty when the engine could not be made
  bool SpeechReady = false;
  std::deque<std::int32_t> NumberQueue;  // numbers still to be read, oldest first
  std::deque<std::int32_t> PauseQueue;   // the pause of each queued number
  bool Playing = false;                  // a call of AnnounceChinese is reading the queue
};

}  // namespace qelvano
