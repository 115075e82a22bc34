// Saves what an X server shows as a PNG: one window's client area, or a rectangle of the screen
// (window 0), so shell tests can compare and keep what the user saw.
//   x_grab WINDOW OUT.png [X Y WIDTH HEIGHT]
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  if (argc != 3 && argc != 7) {
    std::fputs("usage: x_grab WINDOW OUT.png [X Y WIDTH HEIGHT]\n", stderr);
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "xcb");
  int qt_argc = 1;
  QGuiApplication application(qt_argc, argv);
  const WId window = std::strtoul(argv[1], nullptr, 0);
  int area[4] = {0, 0, -1, -1};
  for (int i = 0; argc == 7 && i < 4; ++i)
    area[i] = std::atoi(argv[3 + i]);
  const QPixmap shot =
      QGuiApplication::primaryScreen()->grabWindow(window, area[0], area[1], area[2], area[3]);
  if (shot.isNull() || !shot.save(QString::fromLocal8Bit(argv[2]), "PNG")) {
    std::fprintf(stderr, "x_grab: cannot grab window %s\n", argv[1]);
    return 1;
  }
  return 0;
}
