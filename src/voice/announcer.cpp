#include "voice/announcer.hpp"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

#include "core/text.hpp"
#include "voice/voice_clips.hpp"

namespace qelvano {
namespace {

// The step that every digit takes, whether or not it has a clip.
constexpr std::chrono::microseconds kDigitPause{500000};

// Speed 10 is the engine's normal rate, which it calls 0.
constexpr double kNormalSpeed = 10.0;

bool NonZeroDigitAfter(const std::string& digits, std::size_t index) {
  return digits.find_first_not_of('0', index + 1) != std::string::npos;
}

}  // namespace

Announcer::Announcer(EventLoop& loop, SoundOutput& sound, SpeechEngine& speech)
    : loop_(loop), sound_(sound), SpeechVoice(speech.CreateVoice()) {
  SpeechReady = SpeechVoice != nullptr;
}

Announcer::~Announcer() = default;

void Announcer::Prepare(bool chinese) {
  if (chinese) {
    sound_.Prepare();
  } else if (SpeechReady) {
    SpeechVoice->Prepare();
  }
}

void Announcer::SpeakEnglish(std::string_view text, std::int32_t speed) {
  if (!SpeechReady) return;
  const double rate = static_cast<double>(speed) - kNormalSpeed;
  SpeechVoice->SetRate(static_cast<int>(std::clamp(rate, double{INT_MIN}, double{INT_MAX})));
  SpeechVoice->Speak(std::string(text));
}

void Announcer::AnnounceChinese(std::int32_t number, std::int32_t pause_tenths) {
  NumberQueue.push_back(number);
  PauseQueue.push_back(pause_tenths);
  if (Playing) return;
  Playing = true;
  // No guard resets Playing on unwinding: only the end of the process unwinds through a pause,
  // and by then the exit cleanup may have destroyed this object.
  while (!NumberQueue.empty()) {
    ReadNumberChinese(NumberQueue.front(), PauseQueue.front());
    NumberQueue.pop_front();
    PauseQueue.pop_front();
  }
  Playing = false;
}

void Announcer::ReadNumberChinese(std::int32_t number, std::int32_t pause_tenths) {
  // 0 has no reading, and the draw never fixes a negative number (a sign is no digit).
  if (number <= 0) return;
  const std::string digits = IntToText(number);
  const std::size_t count = digits.size();
  const std::chrono::microseconds place_pause(
      static_cast<std::int64_t>(std::trunc(pause_tenths * 100000.0)));

  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t place = count - i;
    bool speak_place = true;
    if (digits[i] == '0') {
      // 零 once for a run of zeros, and only between non-zero digits: 105 and 1001 say it,
      // 100, 110 and 20000 do not.
      if (digits[i - 1] != '0' && NonZeroDigitAfter(digits, i)) PlayDigitClip("0");
      speak_place = false;
    } else if (!(digits[i] == '1' && count == 2 && place == 2)) {
      // 10 to 19 begin with 十, not 一十.
      PlayDigitClip(std::string_view(&digits[i], 1));
    }
    // The rhythm stays the same whether or not a clip was started.
    PumpingPause(kDigitPause);
    if (speak_place) {
      PlayPlaceClip(place);
      PumpingPause(place_pause);
    }
  }
}

void Announcer::PumpingPause(std::chrono::microseconds duration) {
  loop_.PumpFor(std::max(duration, std::chrono::microseconds::zero()));
}

void Announcer::PlayDigitClip(std::string_view digit) {
  if (digit.size() != 1 || digit[0] < '0' || digit[0] > '9') return;
  const int clip = static_cast<int>(Clip::Digit0) + (digit[0] - '0');
  sound_.Play(ClipImage(static_cast<Clip>(clip)));
}

void Announcer::PlayPlaceClip(std::size_t place) {
  switch (place) {
    case 2:
      sound_.Play(ClipImage(Clip::Ten));
      break;
    case 3:
      sound_.Play(ClipImage(Clip::Hundred));
      break;
    case 4:
      sound_.Play(ClipImage(Clip::Thousand));
      break;
    case 5:
      sound_.Play(ClipImage(Clip::TenThousand));
      break;
    default:
      break;  // the units have no place word, and nothing is read beyond 万
  }
}

}  // namespace qelvano
