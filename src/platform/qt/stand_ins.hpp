// Ports whose Linux backends come later: sound that plays nothing, no speech engine, a guard
// that always holds the lock, and a launcher that writes nothing.
#pragma once

#include <memory>
#include <span>
#include <string>

#include "platform/desktop.hpp"
#include "platform/sound.hpp"

namespace qelvano {

class SilentSound final : public SoundOutput {
 public:
  void Play(std::span<const unsigned char>) override {}
};

class NoSpeech final : public SpeechEngine {
 public:
  std::unique_ptr<SpeechVoice> CreateVoice() override { return nullptr; }
};

class SoleInstance final : public InstanceGuard {
 public:
  bool Acquire(const std::string&) override { return true; }
  void RaiseRunningInstance() override {}
  void Release() override {}
};

class NoLauncher final : public Launcher {
 public:
  bool Write(LauncherEntry&) override { return false; }
  bool Exists(const std::string&) override { return false; }
  void Remove(const std::string&) override {}
};

}  // namespace qelvano
