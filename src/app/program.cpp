/*
 * Builds the Program from the platform ports, binds every window, runs start-up, and runs the
 * event loop while any window is open. A ProcessEnded exception becomes the returned exit code.
 * AnnounceDisplay and PrepareVoice do nothing once ExitCleanup has released the announcer.
 */
#include "app/program.hpp"

#include "app/fatal_report.hpp"
#include "app/program_context.hpp"
#include "ui/layouts/layouts.hpp"
#include "voice/announce_display.hpp"

namespace qelvano {

Program::Program(const Platform& platform_ports)
    : platform(platform_ports),
      gui(platform_ports.toolkit, platform_ports.loop, AllLayouts()),
      announcer(std::make_unique<qelvano::Announcer>(platform_ports.loop, platform_ports.sound,
                                                     platform_ports.speech)) {}

void Program::AnnounceDisplay(std::string_view display) {
  if (announcer) qelvano::AnnounceDisplay(gui, settings, *announcer, display);
}

void Program::PrepareVoice() {
  if (announcer) PrepareChosenVoice(settings, *announcer);
}

// Resets the settings, the round and the stash, and releases the voice; RunProgram installs this
// as the exit cleanup.
void ExitCleanup(Program& program) {
  program.settings = {};
  program.round = {};
  program.stash.clear();
  program.announcer.reset();
}

int RunProgram(const Platform& platform, const std::vector<std::string>& arguments) {
  return RunProgram(platform, arguments, {});
}

int RunProgram(const Platform& platform, const std::vector<std::string>& arguments,
               const std::function<void(Program&)>& on_start) {
  try {
    Program program(platform);
    // Tests see the state before any binding or start-up has run.
    if (on_start) on_start(program);
    // The cleanup is installed before any handler is bound or start-up runs.
    program.gui.SetExitCleanup([&program] { ExitCleanup(program); });
    BindMainWindow(program);
    BindStashWindow(program);
    BindHelpWindow(program);
    BindSettingsWindow(program);
    StartUp(program, arguments);
    // The loop runs only while a window exists; a main window that failed to open ends here.
    if (!program.gui.OpenWindows().empty()) platform.loop.Run();
    program.gui.RuntimeExit(0);
  } catch (const ProcessEnded& end) {
    return end.code;
  }
}

}  // namespace qelvano
