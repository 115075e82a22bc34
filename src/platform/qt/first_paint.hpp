// For the start-up bench (bench/qt), in the program and its reference programs alike: with
// QELVANO_FIRST_PAINT set, once the first window has been painted, children and text included,
// "first-paint <wall clock in ns>" goes to stderr.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace qelvano {

class FirstPaintReport : public QObject {
 public:
  static void InstallIfAsked(QCoreApplication& application) {
    if (std::getenv("QELVANO_FIRST_PAINT") == nullptr) return;
    application.installEventFilter(new FirstPaintReport(&application));
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->isWindow()) {
      // The window's paint event comes first; its children are painted and the whole is put on
      // the screen before the loop runs the next timer.
      QTimer::singleShot(0, &Report);
      parent()->removeEventFilter(this);
      deleteLater();
    }
    return false;
  }

 private:
  explicit FirstPaintReport(QObject* parent) : QObject(parent) {}

  static void Report() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    std::fprintf(
        stderr, "first-paint %lld\n",
        static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
    std::fflush(stderr);
  }
};

}  // namespace qelvano
