// From the process's start to the open main window: the fatal-error handler, the single
// instance, and the three switches.
#include "app/command_line.hpp"
#include "app/fatal_report.hpp"
#include "app/program_context.hpp"
#include "desktop/shortcut.hpp"
#include "ui/names.hpp"

namespace qelvano {
namespace {

// Hands control to the instance that holds the lock, then ends this one with code 0. The
// [[noreturn]] relies on RuntimeExit not returning.
[[noreturn]] void RaiseRunningInstance(Program& program) {
  program.platform.instance_guard.RaiseRunningInstance();
  program.gui.RuntimeExit(0);
}

}  // namespace

// The fatal-error handler is set first, so errors raised during startup still reach the report.
// The instance lock is taken before any switch is read, so a second instance never installs,
// removes or opens anything.
void StartUp(Program& program, const std::vector<std::string>& arguments) {
  Gui& gui = program.gui;
  gui.SetFatalErrorHandler([&gui](std::int32_t code, const std::string& text) {
    return ShowFatalReport(gui, code, text);
  });
  if (!program.platform.instance_guard.Acquire(std::string(kInstanceName))) {
    RaiseRunningInstance(program);
  }
  for (const std::string& argument : arguments) {
    if (argument == kMinSwitch) {
      gui.OpenModal(names::kMainWindow);
    } else if (argument == kInstallSwitch) {
      // A null gui means no message is shown, since the process ends at once with code 0.
      InstallShortcut(nullptr, program.platform.launcher, program.platform.process);
      gui.RuntimeExit(0);
    } else if (argument == kUninstallSwitch) {
      RemoveShortcut(nullptr, program.platform.launcher, program.platform.process);
      gui.RuntimeExit(0);
    }
  }
  // The main window opens modeless only when the min switch has not already opened it modally.
  if (!gui.IsOpen(names::kMainWindow)) gui.OpenModeless(names::kMainWindow);
}

}  // namespace qelvano
