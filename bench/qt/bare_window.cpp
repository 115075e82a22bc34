// Reference: an empty window of the main window's size, for start-up time and memory.
#include <QApplication>
#include <QWidget>

#include "platform/qt/first_paint.hpp"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  qelvano::FirstPaintReport::InstallIfAsked(application);
  QWidget window;
  window.setFixedSize(753, 247);
  window.show();
  return application.exec();
}
