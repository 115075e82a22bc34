// Screenshots of the Qt backend's windows, read with the ink check that every backend's tests
// share (support/ink.hpp).
#pragma once

#include <QColor>
#include <QImage>
#include <QRect>

#include "support/ink.hpp"

namespace qelvano {

inline test_support::Rgb8 ToRgb8(const QColor& colour) {
  return {colour.red(), colour.green(), colour.blue()};
}

// A rectangle of the window in the screenshot's pixels: a desktop above 96 dpi scales the whole
// window by the device pixel ratio.
inline QRect OnScreen(const QRect& rect, qreal ratio) {
  return QRectF(QPointF(rect.topLeft()) * ratio, QSizeF(rect.size()) * ratio).toAlignedRect();
}

inline test_support::Ink InkIn(const QImage& shot, const QRect& area, const QColor& background) {
  return test_support::InkIn(
      [&shot](int x, int y) { return ToRgb8(shot.pixelColor(x, y)); }, shot.width(), shot.height(),
      Rect{area.left(), area.top(), area.width(), area.height()}, ToRgb8(background));
}

}  // namespace qelvano
