// The program on a Linux desktop: Qt windows and loop, POSIX files, the single-instance guard, and
// sound, speech and the launcher entry from the services module once they are needed.
#include <malloc.h>

#include <QApplication>
#include <QWindow>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "app/command_line.hpp"
#include "app/program.hpp"
#include "platform/linux/instance_guard.hpp"
#include "platform/linux/on_demand_services.hpp"
#include "platform/posix/posix_files.hpp"
#include "platform/qt/first_paint.hpp"
#include "platform/qt/font_warm_up.hpp"
#include "platform/qt/platform_choice.hpp"
#include "platform/qt/qt_event_loop.hpp"
#include "platform/qt/qt_toolkit.hpp"
#include "platform/qt/qt_window.hpp"
#include "ui/names.hpp"

namespace {

std::optional<std::string> Environment(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return std::nullopt;
  return value;
}

// A later start asked for the window: restored, raised, activated and kept on top from now on.
void RaiseMainWindow(qelvano::QtToolkit& toolkit) {
  QWidget* window = toolkit.NativeWindow(qelvano::names::kMainWindow);
  if (window == nullptr) return;
  // On the native window itself: QWidget::setWindowFlag would destroy it and create another, which
  // the desktop shows as the window vanishing and coming back elsewhere.
  if (QWindow* handle = window->windowHandle())
    handle->setFlags(handle->flags() | Qt::WindowStaysOnTopHint);
  window->showNormal();
  window->raise();
  window->activateWindow();
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  const qelvano::PlatformChoice choice =
      qelvano::ChoosePlatform({.environment = Environment,
                               .wayland_support = qelvano::WaylandSupportInstalled,
                               .needs_window = !qelvano::EndsBeforeAnyWindow(arguments)});
  if (!choice.problem.empty()) {
    std::fputs(choice.problem.c_str(), stderr);
    return 1;
  }
  if (!choice.platform.empty())
    qputenv("QT_QPA_PLATFORM", QByteArray::fromStdString(choice.platform));
  // One malloc arena: the program's few other threads mostly wait, and an arena each would keep
  // memory of its own for the process's life.
  mallopt(M_ARENA_MAX, 1);
  // The X11 class of the windows, by which a second start finds the running one.
  QApplication::setApplicationName(QStringLiteral("velquist"));
  qelvano::FontConfigWarmUp font_warm_up;
  // Qt sees the program's name alone: its own options (-platform, -style, -reverse …) would act
  // before the program could ignore them as it ignores every argument but its switches.
  int qt_argc = 1;
  char* qt_argv[] = {argv[0], nullptr};
  QApplication application(qt_argc, qt_argv);
  font_warm_up.Wait();
  qelvano::InstallChineseTranslations(application);
  qelvano::FirstPaintReport::InstallIfAsked(application);

  qelvano::QtEventLoop loop;
  qelvano::QtToolkit toolkit(loop);
  qelvano::PosixFileSystem files;
  qelvano::PosixProcessInfo process;
  qelvano::OnDemandServices services(qelvano::ServicesModulePaths(process.ExecutablePath()));
  // The guard calls from a thread of its own; the window is raised on the GUI thread.
  qelvano::LinuxInstanceGuard instance_guard([&application, &toolkit] {
    QMetaObject::invokeMethod(
        &application, [&toolkit] { RaiseMainWindow(toolkit); }, Qt::QueuedConnection);
  });
  const qelvano::Platform platform{loop,
                                   toolkit,
                                   services.Sound(),
                                   services.Speech(),
                                   instance_guard,
                                   services.DesktopLauncher(),
                                   files,
                                   process};

  try {
    return qelvano::RunProgram(platform, arguments);
  } catch (const qelvano::ProcessEnded& end) {
    return end.code;
  }
}
