// The program's process-wide state, grouped in one record that the handlers share. Each field is
// owned by its module; this record only holds them together for the run.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/platform.hpp"
#include "draw/draw_round.hpp"
#include "draw/random.hpp"
#include "settings/app_settings.hpp"
#include "settings/settings_window.hpp"
#include "ui/gui.hpp"
#include "voice/announcer.hpp"

namespace qelvano {

struct Program {
  explicit Program(const Platform& platform);

  const Platform& platform;
  Gui gui;
  AppSettings settings;
  std::string settings_path;
  SettingsWindowState settings_window;
  RandomSource random;
  DrawRound round;
  std::string stash;
  // The one voice, released by the exit cleanup (which a fatal error skips).
  std::unique_ptr<qelvano::Announcer> announcer;

  // Hands the number a display shows to the voice chosen in the settings.
  void AnnounceDisplay(std::string_view display);
  // Readies that voice; called whenever the settings may have changed it.
  void PrepareVoice();
  AnnounceDisplayFn Announcer() {
    return [this](std::string_view display) { AnnounceDisplay(display); };
  }
};

// The instance lock's name, shared by every build of this version.
inline constexpr std::string_view kInstanceName = "velquist15";

// Bindings of each window's events to their handlers, one function per window.
void BindMainWindow(Program& program);
void BindStashWindow(Program& program);
void BindHelpWindow(Program& program);
void BindSettingsWindow(Program& program);

// The program run with a look at its state from the start, for tests.
int RunProgram(const Platform& platform, const std::vector<std::string>& arguments,
               const std::function<void(Program&)>& on_start);

void StartUp(Program& program, const std::vector<std::string>& arguments);
void ExitCleanup(Program& program);

}  // namespace qelvano
