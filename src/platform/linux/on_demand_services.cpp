/*
 * Loads the shared services module on first use, so the sound, speech and launcher ports cost
 * nothing until something calls them. OnDemandServices::Loaded runs Load exactly once through
 * call_once, trying each module path in turn and keeping the LinuxServices made by the first
 * module that has the entry point. Every port forwards to those services, or does nothing or
 * returns false when Loaded gives null. OnDemandVoice holds back even that load until its first
 * Speak, remembering the rate meanwhile.
 */
#include "platform/linux/on_demand_services.hpp"

#include <dlfcn.h>

#include <cstdio>
#include <utility>

namespace qelvano {
namespace {

constexpr char kModuleName[] = "qelvano-services.so";

// Keeps the rate until the text that starts the engine, then passes everything on.
class OnDemandVoice final : public SpeechVoice {
 public:
  explicit OnDemandVoice(OnDemandServices& services) : services_(services) {}

  void SetRate(int rate) override {
    rate_ = rate;
    if (voice_ != nullptr) voice_->SetRate(rate);
  }

  void Speak(const std::string& text) override {
    if (!started_) Start();
    if (voice_ != nullptr) voice_->Speak(text);
  }

 private:
  // started_ is set before loading, so a voice whose load gave nothing does not try again; every
  // later Speak is then silent.
  void Start() {
    started_ = true;
    if (LinuxServices* services = services_.Loaded()) voice_ = services->Speech().CreateVoice();
    // Passes on the rate from any SetRate call made before this first text; 0 when none was made.
    if (voice_ != nullptr) voice_->SetRate(rate_);
  }

  OnDemandServices& services_;
  bool started_ = false;
  int rate_ = 0;
  std::unique_ptr<SpeechVoice> voice_;
};

}  // namespace

void OnDemandSound::Play(std::span<const unsigned char> wave_image) {
  if (LinuxServices* services = services_.Loaded()) services->Sound().Play(wave_image);
}

std::unique_ptr<SpeechVoice> OnDemandSpeech::CreateVoice() {
  return std::make_unique<OnDemandVoice>(services_);
}

bool OnDemandLauncher::Write(LauncherEntry& entry) {
  LinuxServices* services = services_.Loaded();
  return services != nullptr && services->DesktopLauncher().Write(entry);
}

bool OnDemandLauncher::Exists(const std::string& path) {
  LinuxServices* services = services_.Loaded();
  return services != nullptr && services->DesktopLauncher().Exists(path);
}

void OnDemandLauncher::Remove(const std::string& path) {
  if (LinuxServices* services = services_.Loaded()) services->DesktopLauncher().Remove(path);
}

OnDemandServices::OnDemandServices(std::vector<std::string> module_paths)
    : module_paths_(std::move(module_paths)) {}

OnDemandServices::~OnDemandServices() = default;

LinuxServices* OnDemandServices::Loaded() {
  // Concurrent first callers wait here until Load has finished, so all of them see the same
  // services_.
  std::call_once(load_once_, [this] { Load(); });
  return services_.get();
}

void OnDemandServices::Load() {
  std::string reasons;
  for (const std::string& path : module_paths_) {
    // RTLD_NOW resolves every symbol at once, so a module with a missing library fails here and
    // the next path is tried.
    void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
      // Reasons from every path are gathered into the single message printed when none loads.
      reasons += std::string("\n  ") + ::dlerror();
      continue;
    }
    auto* entry = reinterpret_cast<LinuxServices* (*)()>(::dlsym(module, kServicesEntryName));
    if (entry == nullptr) {
      reasons += "\n  " + path + ": made for another version of the program";
      ::dlclose(module);
      continue;
    }
    // The module is never closed once its services are made, since their code lives in it.
    services_.reset(entry());
    return;
  }
  std::fprintf(stderr, "qelvano: no sound, speech or launcher, for want of %s:%s\n", kModuleName,
               reasons.c_str());
}

std::vector<std::string> ServicesModulePaths(const std::string& executable_path) {
  // Plain text, not std::filesystem: its code would be one more thing in memory from the start.
  const std::size_t slash = executable_path.rfind('/');
  // For "/opt/q/bin/qelvano" the folder is "/opt/q/bin"; with no slash it is "."; for "/qelvano"
  // it is empty, giving "/qelvano-services.so".
  const std::string folder = slash == std::string::npos ? "." : executable_path.substr(0, slash);
  return {folder + '/' + kModuleName,
          folder + '/' + QELVANO_INSTALLED_SERVICES_FOLDER + '/' + kModuleName};
}

}  // namespace qelvano
