// The program on a Linux desktop: Qt windows and loop, POSIX files, and stand-ins for the ports
// whose backends come later.
#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/program.hpp"
#include "platform/posix/posix_files.hpp"
#include "platform/qt/first_paint.hpp"
#include "platform/qt/qt_event_loop.hpp"
#include "platform/qt/qt_toolkit.hpp"
#include "platform/qt/stand_ins.hpp"

namespace {

bool HasDisplay() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (!HasDisplay()) {
    std::fputs("qelvano: no display. Set DISPLAY (or WAYLAND_DISPLAY) to show its windows.\n",
               stderr);
    return 1;
  }
  // The X11 class of the windows, by which a second start finds the running one.
  QApplication::setApplicationName(QStringLiteral("velquist"));
  QApplication application(argc, argv);
  qelvano::InstallChineseTranslations(application);
  qelvano::FirstPaintReport::InstallIfAsked(application);

  qelvano::QtEventLoop loop;
  qelvano::QtToolkit toolkit(loop);
  qelvano::SilentSound sound;
  qelvano::NoSpeech speech;
  qelvano::SoleInstance instance_guard;
  qelvano::NoLauncher launcher;
  qelvano::PosixFileSystem files;
  qelvano::PosixProcessInfo process;
  const qelvano::Platform platform{loop,           toolkit,  sound, speech,
                                   instance_guard, launcher, files, process};

  // Qt has taken its own options out of argv.
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  try {
    return qelvano::RunProgram(platform, arguments);
  } catch (const qelvano::ProcessEnded& end) {
    return end.code;
  }
}
