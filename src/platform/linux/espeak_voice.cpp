/*
 * Speak queues each text with the rate current at that moment. The worker thread started in the
 * constructor takes texts in order and synthesizes them outside the lock. It then waits until the
 * previous speech's computed end before playing the next one. Played images stay in spoken_ until
 * two seconds past their end.
 */
#include "platform/linux/espeak_voice.hpp"

#include <algorithm>
#include <span>

#include "platform/linux/espeak_library.hpp"
#include "platform/linux/espeak_speech.hpp"
#include "platform/linux/wave_image.hpp"

namespace qelvano {
namespace {

// Kept beyond the computed end, in case the device started it a little late.
constexpr std::chrono::seconds kKeepAfterEnd{2};

}  // namespace

EspeakVoice::EspeakVoice(SoundOutput& sound)
    : sound_(sound), words_per_minute_(EspeakWordsPerMinute(0)), worker_([this] { Work(); }) {}

EspeakVoice::~EspeakVoice() {
  {
    std::lock_guard lock(mutex_);
    // Setting stopping_ under the lock ends both of the worker's waits; join must come after the
    // notify.
    stopping_ = true;
    requests_.clear();
  }
  wake_.notify_all();
  worker_.join();
}

void EspeakVoice::SetRate(int rate) {
  words_per_minute_ = EspeakWordsPerMinute(rate);
}

void EspeakVoice::Speak(const std::string& text) {
  {
    std::lock_guard lock(mutex_);
    // The rate is fixed when the text is queued; a later SetRate leaves queued texts as they are.
    requests_.push_back({text, words_per_minute_.load()});
  }
  wake_.notify_all();
}

void EspeakVoice::Work() {
  Clock::time_point busy_until = Clock::now();
  std::unique_lock lock(mutex_);
  while (true) {
    wake_.wait(lock, [this] { return stopping_ || !requests_.empty(); });
    if (stopping_) return;
    Request request = std::move(requests_.front());
    requests_.pop_front();
    lock.unlock();
    const SpeechAudio audio = SynthesizeEnglish(request.text, request.words_per_minute);
    lock.lock();
    // The next text starts when the one before has been spoken.
    if (wake_.wait_until(lock, busy_until, [this] { return stopping_; })) return;
    if (audio.samples.empty() || audio.sample_rate <= 0) continue;
    const Clock::time_point now = Clock::now();
    DropSpokenImages(now);
    // Example: 22050 samples at 22050 Hz give 1,000,000 µs, one second.
    const auto length = std::chrono::microseconds(static_cast<std::int64_t>(audio.samples.size()) *
                                                  1000000 / audio.sample_rate);
    busy_until = now + length;
    spoken_.push_back({PcmWaveImage(audio.samples, audio.sample_rate), busy_until});
    lock.unlock();
    // Play runs outside the lock so Speak is not held up; spoken_ is safe to touch here because
    // only this thread does.
    sound_.Play(spoken_.back().image);
    lock.lock();
  }
}

void EspeakVoice::DropSpokenImages(Clock::time_point now) {
  while (!spoken_.empty() && spoken_.front().ends + kKeepAfterEnd < now)
    spoken_.pop_front();
}

}  // namespace qelvano
