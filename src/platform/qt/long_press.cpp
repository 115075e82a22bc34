/*
 * Filters touch events on the widget. A single-finger TouchBegin that takes_ accepts starts the
 * timer with the platform's press-and-hold interval, and the timeout calls held_ with the saved
 * screen point. A second finger, a move of the drag distance or more, or the touch ending or being
 * cancelled stops the timer first.
 */
#include "platform/qt/long_press.hpp"

#include <QApplication>
#include <QStyleHints>
#include <QTouchEvent>
#include <QWidget>
#include <utility>

namespace qelvano {

LongPress::LongPress(QWidget* widget, std::function<bool(QPoint)> takes,
                     std::function<void(QPoint)> held)
    : QObject(widget), takes_(std::move(takes)), held_(std::move(held)) {
  widget->setAttribute(Qt::WA_AcceptTouchEvents);
  widget->installEventFilter(this);
  timer_.setSingleShot(true);
  connect(&timer_, &QTimer::timeout, this, [this] { held_(start_); });
}

bool LongPress::eventFilter(QObject*, QEvent* event) {
  switch (event->type()) {
    case QEvent::TouchBegin: {
      const auto* touch = static_cast<QTouchEvent*>(event);
      if (touch->pointCount() != 1 || !takes_(touch->points().front().position().toPoint())) {
        // Ignored and not filtered, the touch goes on to the widget, where Qt can turn it into a
        // mouse click.
        event->ignore();
        return false;
      }
      start_ = touch->points().front().globalPosition().toPoint();
      timer_.start(QGuiApplication::styleHints()->mousePressAndHoldInterval());
      event->accept();
      return true;
    }
    case QEvent::TouchUpdate: {
      const auto* touch = static_cast<QTouchEvent*>(event);
      // Both points are screen positions, so a widget that moves under a still finger does not
      // cancel the press.
      const QPoint moved = touch->points().front().globalPosition().toPoint() - start_;
      if (touch->pointCount() != 1 ||
          moved.manhattanLength() >= QApplication::startDragDistance()) {
        timer_.stop();
      }
      // Updates are swallowed whether or not the timer was stopped, so the touch never reaches the
      // widget as movement.
      return true;
    }
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
      timer_.stop();
      return true;
    default:
      return false;
  }
}

}  // namespace qelvano
