#include "voice/announce_display.hpp"

#include <string>

#include "core/text.hpp"
#include "ui/names.hpp"

namespace qelvano {
namespace {

// Half a second after each place word.
constexpr std::int32_t kPauseTenths = 5;
// The engine's normal rate.
constexpr std::int32_t kEnglishSpeed = 10;

}  // namespace

void AnnounceDisplay(Gui& gui, const AppSettings& settings, Announcer& announcer,
                     std::string_view display) {
  if (!settings.VoiceOn) return;
  // A copy: the caption may change while the number is being read.
  const std::string caption = gui.Text(names::kMainWindow, display);
  if (settings.VoiceChinese) {
    announcer.AnnounceChinese(TextToInt(caption), kPauseTenths);
  } else {
    announcer.SpeakEnglish(caption, kEnglishSpeed);
  }
}

void PrepareChosenVoice(const AppSettings& settings, Announcer& announcer) {
  if (settings.VoiceOn) announcer.Prepare(settings.VoiceChinese);
}

}  // namespace qelvano
