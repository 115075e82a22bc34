// The services module: sound through SDL2_mixer, speech through espeak-ng, the launcher entry
// with its GNOME keybinding. Only the entry point is visible outside it.
#include "platform/linux/desktop_launcher.hpp"
#include "platform/linux/espeak_speech.hpp"
#include "platform/linux/sdl_sound_output.hpp"
#include "platform/linux/services.hpp"

namespace qelvano {
namespace {

class ModuleServices final : public LinuxServices {
 public:
  SoundOutput& Sound() override { return sound_; }
  SpeechEngine& Speech() override { return speech_; }
  Launcher& DesktopLauncher() override { return launcher_; }

 private:
  SdlSoundOutput sound_;
  EspeakSpeechEngine speech_{sound_};  // speaks through the sound above
  LinuxLauncher launcher_;
};

}  // namespace

extern "C" __attribute__((visibility("default"))) LinuxServices* qelvano_services_v1() {
  return new ModuleServices;
}

}  // namespace qelvano
