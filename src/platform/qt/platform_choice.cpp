#include "platform/qt/platform_choice.hpp"

#include <QCoreApplication>
#include <QDir>

namespace qelvano {
namespace {

bool IsSet(const Session& session, const char* name) {
  const std::optional<std::string> value = session.environment(name);
  return value && !value->empty();
}

}  // namespace

PlatformChoice ChoosePlatform(const Session& session) {
  if (IsSet(session, "QT_QPA_PLATFORM")) return {};
  // On XWayland the window manager honours keep-on-top and raising, and the X display keys the
  // single instance; a Wayland compositor refuses the first two to any client.
  if (IsSet(session, "DISPLAY")) return {"xcb", {}};
  const bool wayland = IsSet(session, "WAYLAND_DISPLAY");
  if (wayland && session.wayland_support()) return {"wayland", {}};
  // Writing or removing the shortcut shows nothing, so it needs no display.
  if (!session.needs_window) return {"offscreen", {}};
  if (wayland) {
    return {{},
            "qelvano: this Wayland session has no X display (DISPLAY is not set) and Qt's Wayland "
            "support is not installed. Enable XWayland, or install Qt's Wayland platform plug-in "
            "(Debian package qt6-wayland).\n"};
  }
  return {{}, "qelvano: no display. Set DISPLAY (or WAYLAND_DISPLAY) to show its windows.\n"};
}

bool WaylandSupportInstalled() {
  const QStringList plugins{QStringLiteral("libqwayland-*.so")};
  for (const QString& folder : QCoreApplication::libraryPaths()) {
    if (!QDir(folder + QStringLiteral("/platforms")).entryList(plugins, QDir::Files).isEmpty())
      return true;
  }
  return false;
}

}  // namespace qelvano
