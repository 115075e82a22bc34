// The widgets Qt lacks for the layouts: a label that draws large numbers cheaply, a button that
// shows a colour, a list of single choice, and list items a few pixels taller than the style's.
#pragma once

#include <QColor>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyledItemDelegate>

#include "platform/qt/accessibility.hpp"

namespace qelvano {

// A label that draws numbers from shared pictures of their characters (see glyph_pictures.hpp);
// other text it draws as any label does. A display that a timer rolls reads apart from what it
// shows (SpokenLabel).
class DisplayLabel : public QLabel, public SpokenLabel {
 public:
  explicit DisplayLabel(QWidget* parent) : QLabel(parent) {}
  // A display: its accessible interface is made once it knows its announcement, and then it joins
  // its parent.
  static DisplayLabel* CreateSpoken(QWidget* parent, Announcement* announcement);
  void ShowText(const QString& text);
  void ShowStopped(const QString& text);

 protected:
  void paintEvent(QPaintEvent* event) override;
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

// A list whose one chosen row is its current row, as the platform's single-choice list box keeps
// it: Ctrl+click does not unchoose the row, and the focus alone makes no row current.
class ChoiceList : public QListWidget {
 public:
  explicit ChoiceList(QWidget* parent);

 protected:
  QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                       const QEvent* event) const override;
  void focusInEvent(QFocusEvent* event) override;
};

class TallerItems : public QStyledItemDelegate {
 public:
  TallerItems(int extra_pixels, QObject* parent);
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  int extra_;
};

}  // namespace qelvano
