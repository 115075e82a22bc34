/*
 * Qt widget subclasses that change only what the stock widgets do differently. DisplayLabel paints
 * numeric text in large fonts character by character from shared glyph pictures, leaves every
 * other text to QLabel, and passes each shown or stopped text to its spoken side. ColourButton
 * paints a framed swatch of its colour over the ordinary button. ChoiceList turns deselect and
 * toggle commands into no change, and clears a current row that focus alone gave it. TallerItems
 * adds a fixed number of pixels to each item's height.
 */
#include "platform/qt/widgets.hpp"

#include <QFontMetrics>
#include <QPainter>

#include "platform/qt/glyph_pictures.hpp"

namespace qelvano {
namespace {

// Glyphs up to this size come from Qt's own glyph cache.
constexpr int kCachedGlyphPixels = 64;

// Only digits and minus signs pass, so "-12" is a number and "1.5" is not; an empty text is not,
// and is painted by QLabel.
bool IsNumber(const QString& text) {
  if (text.isEmpty()) return false;
  for (QChar c : text) {
    if (!c.isDigit() && c != QChar('-')) return false;
  }
  return true;
}

}  // namespace

DisplayLabel* DisplayLabel::CreateSpoken(QWidget* parent, Announcement* announcement) {
  auto* label = new DisplayLabel(nullptr);
  label->SetAnnouncement(announcement);
  label->setParent(parent);
  // Any name: its interface reads the spoken text instead. A label with a name of its own tells
  // screen readers nothing when its text changes, which is what silences it while it rolls.
  label->setAccessibleName(QStringLiteral("-"));
  return label;
}

void DisplayLabel::ShowText(const QString& shown) {
  // An unchanged text makes no setText call, but the spoken side is still told of every call.
  if (text() != shown) setText(shown);
  if (Speaks()) Shown(*this, shown);
}

void DisplayLabel::ShowStopped(const QString& shown) {
  if (text() != shown) setText(shown);
  if (Speaks()) Stopped(*this, shown);
}

void DisplayLabel::paintEvent(QPaintEvent* event) {
  const QString shown = text();
  // Small fonts, other text and wrapped text are painted as any label paints them.
  if (font().pixelSize() <= kCachedGlyphPixels || !IsNumber(shown) || wordWrap()) {
    QLabel::paintEvent(event);
    return;
  }
  const QFontMetrics metrics(font());
  const QRect area = contentsRect();
  // The width is the sum of the same advances that step x below, so the alignment matches what is
  // drawn: centred in 200 pixels, a text 120 wide starts 40 in.
  int width = 0;
  for (QChar c : shown)
    width += metrics.horizontalAdvance(c);
  int x = area.left();
  if (alignment() & Qt::AlignHCenter) x += (area.width() - width) / 2;
  if (alignment() & Qt::AlignRight) x += area.width() - width;
  int y = area.top();
  if (alignment() & Qt::AlignVCenter) y += (area.height() - metrics.height()) / 2;
  if (alignment() & Qt::AlignBottom) y += area.height() - metrics.height();
  const int baseline = y + metrics.ascent();
  const QColor colour =
      palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole());
  QPainter painter(this);
  for (QChar c : shown) {
    const GlyphPicture& glyph = SharedGlyphPicture(c, font(), colour, devicePixelRatioF());
    // A character with no picture still moves x on by its advance, so the characters after it keep
    // their places.
    if (!glyph.image.isNull()) painter.drawImage(QPointF(x, baseline) + glyph.offset, glyph.image);
    x += metrics.horizontalAdvance(c);
  }
}

ColourButton::ColourButton(QWidget* parent) : QPushButton(parent) {
  SetColour(Qt::black);
}

void ColourButton::SetColour(const QColor& colour) {
  colour_ = colour;
  // The button shows no caption: screen readers give its name from the layout and the colour
  // after it.
  setAccessibleDescription(colour.name());
  update();
}

void ColourButton::paintEvent(QPaintEvent* event) {
  QPushButton::paintEvent(event);
  QPainter painter(this);
  // The pen draws one pixel past the rectangle's right and bottom edges, hence the inner -1.
  const QRect swatch = rect().adjusted(6, 5, -6, -5);
  painter.setPen(isEnabled() ? Qt::black : Qt::gray);
  painter.setBrush(colour_);
  painter.drawRect(swatch.adjusted(0, 0, -1, -1));
}

ChoiceList::ChoiceList(QWidget* parent) : QListWidget(parent) {
  setSelectionMode(QAbstractItemView::SingleSelection);
}

QItemSelectionModel::SelectionFlags ChoiceList::selectionCommand(const QModelIndex& index,
                                                                 const QEvent* event) const {
  const QItemSelectionModel::SelectionFlags command = QListWidget::selectionCommand(index, event);
  // Ctrl+click on the chosen row asks for a toggle or a deselect; no update keeps the row chosen.
  if (command & (QItemSelectionModel::Deselect | QItemSelectionModel::Toggle))
    return QItemSelectionModel::NoUpdate;
  return command;
}

void ChoiceList::focusInEvent(QFocusEvent* event) {
  QListWidget::focusInEvent(event);
  const QModelIndex current = currentIndex();
  // Focus can make a row current without choosing it, and that current row is dropped.
  if (current.isValid() && !selectionModel()->isSelected(current)) {
    selectionModel()->clearCurrentIndex();
  }
}

TallerItems::TallerItems(int extra_pixels, QObject* parent)
    : QStyledItemDelegate(parent), extra_(extra_pixels) {}

QSize TallerItems::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const QSize size = QStyledItemDelegate::sizeHint(option, index);
  // Only the height grows; the style's width stays.
  return {size.width(), size.height() + extra_};
}

}  // namespace qelvano
