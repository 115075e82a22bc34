// The sound, speech and launcher ports of the program on Linux. Their libraries (SDL2_mixer with
// its many decoders, espeak-ng, GIO) would take megabytes of memory from the start, and many runs
// never speak or write a launcher; so they live in the services module, loaded the first time one
// of these ports is used. Without the module the ports do nothing, as without a sound device.
#pragma once

#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

#include "platform/desktop.hpp"
#include "platform/linux/services.hpp"
#include "platform/sound.hpp"

namespace qelvano {

class OnDemandServices;

class OnDemandSound final : public SoundOutput {
 public:
  explicit OnDemandSound(OnDemandServices& services) : services_(services) {}
  void Play(std::span<const unsigned char> wave_image) override;

 private:
  OnDemandServices& services_;
};

// Gives a voice at once; the engine behind it starts at its first text.
class OnDemandSpeech final : public SpeechEngine {
 public:
  explicit OnDemandSpeech(OnDemandServices& services) : services_(services) {}
  std::unique_ptr<SpeechVoice> CreateVoice() override;

 private:
  OnDemandServices& services_;
};

class OnDemandLauncher final : public Launcher {
 public:
  explicit OnDemandLauncher(OnDemandServices& services) : services_(services) {}
  bool Write(LauncherEntry& entry) override;
  bool Exists(const std::string& path) override;
  void Remove(const std::string& path) override;

 private:
  OnDemandServices& services_;
};

class OnDemandServices {
 public:
  // `module_paths`: where to look for the module, in turn.
  explicit OnDemandServices(std::vector<std::string> module_paths);
  OnDemandServices(const OnDemandServices&) = delete;
  OnDemandServices& operator=(const OnDemandServices&) = delete;
  // Ends the services (the sound stops). The module stays mapped: its libraries may have
  // registered exit handlers of their own.
  ~OnDemandServices();

  SoundOutput& Sound() { return sound_; }
  SpeechEngine& Speech() { return speech_; }
  Launcher& DesktopLauncher() { return launcher_; }

  // The services, loaded at the first call from any thread; nothing when no module could be
  // loaded, which is said once on standard error.
  LinuxServices* Loaded();

 private:
  void Load();

  std::vector<std::string> module_paths_;
  std::once_flag load_once_;
  std::unique_ptr<LinuxServices> services_;
  OnDemandSound sound_{*this};
  OnDemandSpeech speech_{*this};
  OnDemandLauncher launcher_{*this};
};

// Beside the program first (a build, or a copy carried on a stick), then in the library folder
// of an installed program.
std::vector<std::string> ServicesModulePaths(const std::string& executable_path);

}  // namespace qelvano
