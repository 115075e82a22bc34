// Press-and-hold on a touch screen: one finger held still for the platform's long-press time.
// Whiteboards have no right button, so a long press stands in for it. A finger that moves or
// lifts early is no long press; a touch the filter does not take becomes the usual mouse click.
#pragma once

#include <QObject>
#include <QPoint>
#include <QTimer>
#include <functional>

class QWidget;

namespace qelvano {

class LongPress : public QObject {
 public:
  // `takes(local point)` says whether a touch starting there is this widget's to watch; the
  // others pass on untouched. `held(screen point)` runs once the finger has been held.
  LongPress(QWidget* widget, std::function<bool(QPoint)> takes, std::function<void(QPoint)> held);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::function<bool(QPoint)> takes_;
  std::function<void(QPoint)> held_;
  QTimer timer_;
  QPoint start_;  // on the screen
};

}  // namespace qelvano
