#include "platform/qt/widgets.hpp"

#include <QPainter>

namespace qelvano {

ColourButton::ColourButton(QWidget* parent) : QPushButton(parent) {
  SetColour(Qt::black);
}

void ColourButton::SetColour(const QColor& colour) {
  colour_ = colour;
  // Screen readers say the colour, as the button shows no caption.
  setAccessibleName(colour.name());
  update();
}

void ColourButton::paintEvent(QPaintEvent* event) {
  QPushButton::paintEvent(event);
  QPainter painter(this);
  const QRect swatch = rect().adjusted(6, 5, -6, -5);
  painter.setPen(isEnabled() ? Qt::black : Qt::gray);
  painter.setBrush(colour_);
  painter.drawRect(swatch.adjusted(0, 0, -1, -1));
}

TallerItems::TallerItems(int extra_pixels, QObject* parent)
    : QStyledItemDelegate(parent), extra_(extra_pixels) {}

QSize TallerItems::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const QSize size = QStyledItemDelegate::sizeHint(option, index);
  return {size.width(), size.height() + extra_};
}

}  // namespace qelvano
