// The Linux ports that live in the services module, loaded the first time the program needs one
// of them (see on_demand_services.hpp).
#pragma once

#include "platform/desktop.hpp"
#include "platform/sound.hpp"

namespace qelvano {

class LinuxServices {
 public:
  virtual ~LinuxServices() = default;
  virtual SoundOutput& Sound() = 0;
  virtual SpeechEngine& Speech() = 0;
  virtual Launcher& DesktopLauncher() = 0;
};

// The module's one entry point: makes the services, owned by the caller. Built with the program
// from the same sources; the number in the name changes whenever this interface does, so a
// module left over from another version is refused rather than called.
extern "C" LinuxServices* qelvano_services_v1();
inline constexpr char kServicesEntryName[] = "qelvano_services_v1";

}  // namespace qelvano
