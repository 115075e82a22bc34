// The program on Windows: the Win32 ports around the program, and the exit code the program ends
// with (0, or -1 after a fatal error report).

#include <string>
#include <vector>

#include "app/command_line.hpp"
#include "app/program.hpp"
#include "platform/win32/com_apartment.hpp"
#include "platform/win32/sapi_speech.hpp"
#include "platform/win32/shell_link_launcher.hpp"
#include "platform/win32/text_convert.hpp"
#include "platform/win32/wave_out_sound.hpp"
#include "platform/win32/win32_event_loop.hpp"
#include "platform/win32/win32_files.hpp"
#include "platform/win32/win32_instance_guard.hpp"
#include "platform/win32/win32_toolkit.hpp"
#include "ui/layouts/layouts.hpp"

namespace {

// The ports live on this stack, built in this order and destroyed in reverse once RunProgram
// returns; the platform holds only references to them.
int RunOnWindows() {
  qelvano::Win32EventLoop loop;
  qelvano::Win32Toolkit toolkit(loop);
  qelvano::WaveOutSound sound;
  qelvano::SapiSpeech speech;
  const qelvano::WindowLayout& main_window = qelvano::MainWindowLayout();
  // The guard is keyed on the main window's class name and caption.
  qelvano::Win32InstanceGuard instance_guard(std::string(main_window.class_name),
                                             std::string(main_window.caption));
  qelvano::ShellLinkLauncher launcher;
  qelvano::Win32FileSystem files;
  qelvano::Win32ProcessInfo process;
  const qelvano::Platform platform{loop,           toolkit,  sound, speech,
                                   instance_guard, launcher, files, process};
  const std::vector<std::string> arguments =
      qelvano::SplitCommandLine(qelvano::Narrow(GetCommandLineW()));
  return qelvano::RunProgram(platform, arguments);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  const int code = RunOnWindows();
  // Only after RunOnWindows has returned, so every port, speech among them, is destroyed before
  // the apartment is left.
  qelvano::LeaveComApartment();
  return code;
}
