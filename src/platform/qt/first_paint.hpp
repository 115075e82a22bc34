// For the start-up bench (bench/qt), in the program and its reference programs alike: with
// QELVANO_FIRST_PAINT set, the first paint of a window prints "first-paint <wall clock in ns>" on
// stderr.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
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
      const auto now = std::chrono::system_clock::now().time_since_epoch();
      std::fprintf(stderr, "first-paint %lld\n",
                   static_cast<long long>(
                       std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
      std::fflush(stderr);
      parent()->removeEventFilter(this);
      deleteLater();
    }
    return false;
  }

 private:
  explicit FirstPaintReport(QObject* parent) : QObject(parent) {}
};

}  // namespace qelvano
