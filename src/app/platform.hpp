// Every port the program needs, handed to it at start by the process entry of a backend.
#pragma once

#include "platform/desktop.hpp"
#include "platform/event_loop.hpp"
#include "platform/files.hpp"
#include "platform/sound.hpp"
#include "ui/toolkit.hpp"

namespace qelvano {

struct Platform {
  EventLoop& loop;
  Toolkit& toolkit;
  SoundOutput& sound;
  SpeechEngine& speech;
  InstanceGuard& instance_guard;
  Launcher& launcher;
  FileSystem& files;
  ProcessInfo& process;
};

}  // namespace qelvano
