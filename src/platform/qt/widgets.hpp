// The widgets Qt lacks for the layouts: a label that draws large numbers cheaply, a button that
// shows a colour, and list items a few pixels taller than the style's.
#pragma once

#include <QColor>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <map>

namespace qelvano {

// Qt draws glyphs above 64 pixels as outlines, which costs a share of a core when five displays
// roll. This label draws numbers from pictures of their characters, made once per font and
// colour; other text it draws as any label does.
class DisplayLabel : public QLabel {
 public:
  explicit DisplayLabel(QWidget* parent) : QLabel(parent) {}

 protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  const QPixmap& Glyph(QChar character);

  std::map<char16_t, QPixmap> glyphs_;
};

class ColourButton : public QPushButton {
 public:
  explicit ColourButton(QWidget* parent);
  QColor Colour() const { return colour_; }
  void SetColour(const QColor& colour);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor colour_ = Qt::black;
};

class TallerItems : public QStyledItemDelegate {
 public:
  TallerItems(int extra_pixels, QObject* parent);
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  int extra_;
};

}  // namespace qelvano
