/*
 * Draws a control's model state onto its Qt widget, either all at once when the widget is made
 * (ShowControl) or one property or item change at a time as the model pushes it (ShowProperty,
 * ShowItemChange). Where setting a value again would disturb the widget, the writer first compares
 * it with what the widget already shows. The widget's signals are blocked while it is written, so
 * drawing the model's state is not reported back to the model as user input. Label text goes
 * through the window's pacer. Caption and tab changes under the focus go through the window's
 * announcement. Page and visibility changes recompute visibility across the whole window.
 */
#include "platform/qt/control_properties.hpp"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

#include "platform/qt/accessibility.hpp"
#include "platform/qt/frame_pacer.hpp"
#include "platform/qt/look.hpp"
#include "platform/qt/qt_window.hpp"
#include "platform/qt/text_convert.hpp"
#include "platform/qt/widgets.hpp"

namespace qelvano {
namespace {

// The page a tab control last announced, plus one.
constexpr char kAnnouncedPage[] = "qelvano_announced_page";

// Labels that centre their text vertically show one line, as the layout draws them.
QString LabelText(const ControlView& control) {
  // Without vertical centring the line breaks are kept through ToQtLines; with it both CR and LF
  // are dropped, so "a\r\nb" reads "ab".
  if (!control.row->vertical_centre) return ToQtLines(control.text);
  QString text = ToQt(control.text);
  text.remove(QChar('\r'));
  text.remove(QChar('\n'));
  return text;
}

// The text colour goes into the active and inactive groups of all three text roles, and the
// disabled group is left as the palette had it. Edit, list and combo boxes take the row's
// background as their base colour. Labels, pictures, check boxes and radio buttons take it as
// their window colour.
void ShowColours(QWidget* widget, const ControlView& control) {
  QPalette colours = widget->palette();
  const QColor text = ToQColor(control.text_colour, colours);
  const QColor background = ToQColor(control.row->background, colours);
  for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
    colours.setColor(QPalette::Active, role, text);
    colours.setColor(QPalette::Inactive, role, text);
  }
  switch (control.Kind()) {
    case ControlKind::EditBox:
    case ControlKind::ListBox:
    case ControlKind::ComboBox:
      colours.setColor(QPalette::Base, background);
      break;
    case ControlKind::Label:
    case ControlKind::PictureBox:
    case ControlKind::CheckBox:
    case ControlKind::RadioButton:
      // The button face is the window's own colour: over a tab page the control lets the
      // page show through, as the platform's tab pages draw it.
      colours.setColor(QPalette::Window, background);
      // Any other background fills the widget's rectangle with it, and a later return to
      // kButtonFace turns the fill off again.
      widget->setAutoFillBackground(control.row->background != kButtonFace);
      break;
    default:
      break;
  }
  widget->setPalette(colours);
}

// Labels take their text through the window's pacer instead of straight onto the widget, and group
// boxes take it as their title. Lists, combo boxes, tabs and pictures show no text here.
void ShowText(QtWindow& window, QWidget* widget, const ControlView& control) {
  switch (control.Kind()) {
    case ControlKind::Label:
      window.Pacer().SetText(static_cast<DisplayLabel*>(widget), LabelText(control));
      break;
    case ControlKind::Button:
    case ControlKind::CheckBox:
    case ControlKind::RadioButton: {
      auto* button = static_cast<QAbstractButton*>(widget);
      const QString caption = ToQt(control.text);
      // Only a focused button whose caption really differs is announced; the same caption pushed
      // again, or a change on an unfocused button, stays silent.
      if (button->hasFocus() && button->text() != caption) {
        window.GetAnnouncement().Announce(caption, Announcement::Kind::Caption);
      }
      button->setText(caption);
      break;
    }
    case ControlKind::GroupBox:
      static_cast<QGroupBox*>(widget)->setTitle(ToQt(control.text));
      break;
    case ControlKind::EditBox: {
      // After every input the model pushes the box's text, mostly as it is shown already:
      // setting it again would move the caret and lose the scroll position.
      const QSignalBlocker quiet(widget);
      if (auto* line = qobject_cast<QLineEdit*>(widget)) {
        const QString text = ToQt(control.text);
        // Only a differing text is set, so the usual push of an unchanged text leaves the caret
        // and scrolling alone.
        if (line->text() != text) line->setText(text);
      } else if (auto* lines = qobject_cast<QPlainTextEdit*>(widget)) {
        const QString text = ToQtLines(control.text);
        // The document holds each line break as a paragraph separator.
        QString held = text;
        held.replace(QChar('\n'), QChar::ParagraphSeparator);
        // The model's text is held the same way before comparing, so "a\nb" is compared as a,
        // U+2029, b, and the document is replaced only when the two differ.
        if (lines->document()->toRawText() != held) lines->setPlainText(text);
      }
      break;
    }
    default:
      break;
  }
}

// A radio button of an exclusive group refuses to be unchecked; the model's state stands.
void ShowChecked(QAbstractButton* button, bool checked) {
  // With autoExclusive off for the moment, setChecked(false) takes effect even on the checked
  // radio button; the flag is then restored. Signals are blocked throughout, so no toggled signal
  // is emitted.
  const QSignalBlocker quiet(button);
  const bool exclusive = button->autoExclusive();
  button->setAutoExclusive(false);
  button->setChecked(checked);
  button->setAutoExclusive(exclusive);
}

// The selection as the model holds it, from its lower end to its upper one. A selection the box
// shows already stays as it is, whichever end the user dragged it from.
void ShowSelection(QWidget* widget, const ControlView& control) {
  const QSignalBlocker quiet(widget);
  // The model's ends may come reversed: start 7 and end 3 give the range 3 to 7.
  const int start = std::min(control.selection_start, control.selection_end);
  const int end = std::max(control.selection_start, control.selection_end);
  if (auto* line = qobject_cast<QLineEdit*>(widget)) {
    // The model's character positions are converted into Qt's; the last argument is false for a
    // single line and true for a box of lines.
    const int from = ToQtPosition(control.text, start, false);
    const int to = ToQtPosition(control.text, end, false);
    // With nothing selected the box shows an empty range at the caret, so an empty model selection
    // matches only a caret already there; a non-empty one must match both ends.
    const bool shown = line->hasSelectedText()
                           ? line->selectionStart() == from && line->selectionEnd() == to
                           : from == to && line->cursorPosition() == from;
    if (shown) return;
    if (from == to) {
      line->setCursorPosition(from);
    } else {
      line->setSelection(from, to - from);
    }
  } else if (auto* lines = qobject_cast<QPlainTextEdit*>(widget)) {
    const int from = ToQtPosition(control.text, start, true);
    const int to = ToQtPosition(control.text, end, true);
    QTextCursor cursor = lines->textCursor();
    if (cursor.selectionStart() == from && cursor.selectionEnd() == to) return;
    // The anchor is set at the lower end and the caret is moved to the upper end with KeepAnchor,
    // which leaves the caret at the upper end.
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    lines->setTextCursor(cursor);
  }
}

void ShowSelected(QWidget* widget, const ControlView& control) {
  const QSignalBlocker quiet(widget);
  if (auto* list = qobject_cast<QListWidget*>(widget)) {
    const QListWidgetItem* chosen = list->item(control.selected);
    // Already shown when the current row matches and that row is selected. For an index with no
    // row, it is shown when nothing is selected: selected -1 with current row -1 and an empty
    // selection returns early.
    const bool shown = list->currentRow() == control.selected &&
                       (chosen != nullptr ? chosen->isSelected() : list->selectedItems().isEmpty());
    if (shown) return;
    list->setCurrentRow(control.selected);
    // A negative index means no choice, and clearing the current row alone can leave rows
    // selected.
    if (control.selected < 0) list->clearSelection();
  } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
    if (combo->currentIndex() != control.selected) combo->setCurrentIndex(control.selected);
  }
}

// Fills a list or combo box with the model's items and shows its selection.
void ShowItems(QWidget* widget, const ControlView& control) {
  // Every row is rebuilt from the model's items, and the model's choice is applied afterwards,
  // since refilling leaves the widget's own choice.
  QStringList texts;
  texts.reserve(static_cast<qsizetype>(control.items.size()));
  for (const ListItem& item : control.items)
    texts.append(ToQt(item.text));
  {
    const QSignalBlocker quiet(widget);
    if (auto* list = qobject_cast<QListWidget*>(widget)) {
      list->clear();
      list->addItems(texts);
    } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
      combo->clear();
      combo->addItems(texts);
    }
  }
  ShowSelected(widget, control);
}

}  // namespace

// Applied in order: colours, text, checked state, picker colour, read-only, items and choice, tab
// page, and enabled state last. A label takes its text here through its own ShowText together with
// the rolling flag, not through the pacer. ShowItems runs for every kind, but it changes only list
// and combo boxes.
void ShowControl(QtWindow& window, QWidget* widget, const ControlView& control) {
  ShowColours(widget, control);
  if (control.Kind() == ControlKind::Label) {
    auto* label = static_cast<DisplayLabel*>(widget);
    label->ShowText(LabelText(control));
    label->SetRolling(control.rolling);
  } else {
    ShowText(window, widget, control);
  }
  // Push buttons carry no checked state. Check boxes, radio buttons and any other QAbstractButton,
  // ColourButton included, take control.checked.
  if (auto* button = qobject_cast<QAbstractButton*>(widget);
      button && control.Kind() != ControlKind::Button) {
    ShowChecked(button, control.checked);
  }
  if (auto* picker = dynamic_cast<ColourButton*>(widget))
    picker->SetColour(ToQColor(control.colour, {}));
  if (control.Kind() == ControlKind::EditBox) {
    if (auto* line = qobject_cast<QLineEdit*>(widget)) line->setReadOnly(control.read_only);
    if (auto* lines = qobject_cast<QPlainTextEdit*>(widget)) lines->setReadOnly(control.read_only);
  }
  ShowItems(widget, control);
  if (auto* tabs = qobject_cast<QTabWidget*>(widget)) {
    const QSignalBlocker quiet(tabs);
    tabs->setCurrentIndex(control.current_page);
    // The page is recorded plus one, because an unset property reads as 0 through toInt; page 0 is
    // stored as 1. Recording it here keeps the page shown at creation from being announced.
    tabs->setProperty(kAnnouncedPage, control.current_page + 1);
  }
  widget->setEnabled(control.enabled);
}

void ShowItemChange(QtWindow& window, const ControlView& control, ItemChange change) {
  QWidget* widget = window.ControlWidget(control.Name());
  if (widget == nullptr) return;
  if (change.kind == ItemChange::Kind::Reset) {
    ShowItems(widget, control);
    return;
  }
  const QSignalBlocker quiet(widget);
  auto* list = qobject_cast<QListWidget*>(widget);
  auto* combo = qobject_cast<QComboBox*>(widget);
  if (change.kind == ItemChange::Kind::Inserted) {
    // The index is cast to size_t, so change.index must already lie within the model's items.
    const QString text = ToQt(control.items[static_cast<std::size_t>(change.index)].text);
    if (list != nullptr) list->insertItem(change.index, text);
    if (combo != nullptr) combo->insertItem(change.index, text);
  } else {
    // takeItem hands the row to the caller, so it is deleted here.
    if (list != nullptr) delete list->takeItem(change.index);
    if (combo != nullptr) combo->removeItem(change.index);
  }
  // A combo box chooses the first item that comes into it when empty, and either kind moves
  // its choice with the rows: the model's choice stands.
  ShowSelected(widget, control);
}

void ShowProperty(QtWindow& window, const WindowView& model, const ControlView& control,
                  Property property) {
  // A control with no widget, such as a timer or a dialog, has nothing to show.
  QWidget* widget = window.ControlWidget(control.Name());
  if (widget == nullptr) return;
  switch (property) {
    case Property::Text:
      ShowText(window, widget, control);
      // Setting a box's text can move the caret, so the model's selection is applied again right
      // after.
      if (control.Kind() == ControlKind::EditBox) ShowSelection(widget, control);
      break;
    case Property::CurrentPage:
      if (auto* tabs = qobject_cast<QTabWidget*>(widget)) {
        const QSignalBlocker quiet(tabs);
        tabs->setCurrentIndex(control.current_page);
        // A reader on the tab strip hears the page it switched to: the strip's new name, which
        // Qt tells it, reaches Orca without the name.
        if (tabs->tabBar()->hasFocus() &&
            tabs->property(kAnnouncedPage).toInt() != control.current_page + 1) {
          tabs->setProperty(kAnnouncedPage, control.current_page + 1);
          window.GetAnnouncement().Announce(tabs->tabText(control.current_page),
                                            Announcement::Kind::Caption);
        }
      }
      // A page switch hides one page's controls and shows another's, so visibility is recomputed
      // for the whole window.
      ShowVisibility(window, model);
      break;
    case Property::Visible:
      ShowVisibility(window, model);
      break;
    case Property::Enabled:
      widget->setEnabled(control.enabled);
      break;
    case Property::Checked:
      if (auto* button = qobject_cast<QAbstractButton*>(widget))
        ShowChecked(button, control.checked);
      break;
    case Property::ReadOnly:
      if (auto* line = qobject_cast<QLineEdit*>(widget)) line->setReadOnly(control.read_only);
      if (auto* lines = qobject_cast<QPlainTextEdit*>(widget))
        lines->setReadOnly(control.read_only);
      break;
    case Property::Font:
      widget->setFont(LayoutFont(control.row->font, control.font_points));
      break;
    case Property::TextColour:
      ShowColours(widget, control);
      break;
    case Property::PickerColour:
      if (auto* picker = dynamic_cast<ColourButton*>(widget)) {
        picker->SetColour(ToQColor(control.colour, widget->palette()));
      }
      break;
    case Property::Selected:
      ShowSelected(widget, control);
      break;
    case Property::TextSelection:
      ShowSelection(widget, control);
      break;
    case Property::Focus:
      widget->setFocus(Qt::OtherFocusReason);
      break;
    case Property::Rolling:
      if (auto* label = dynamic_cast<DisplayLabel*>(widget)) {
        label->SetRolling(control.rolling);
        // Only a stop is passed on to the pacer; starting to roll just sets the flag.
        if (!control.rolling) window.Pacer().Stop(label);
      }
      break;
  }
}

void ShowVisibility(QtWindow& window, const WindowView& model) {
  // Walks all of the model's controls, not only the one that changed, and skips those with no
  // widget.
  for (const ControlView& control : model.AllControls()) {
    if (QWidget* widget = window.ControlWidget(control.Name())) {
      widget->setVisible(model.IsShown(control));
    }
  }
}

}  // namespace qelvano
