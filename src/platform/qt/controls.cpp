#include "platform/qt/controls.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

#include "platform/qt/frame_pacer.hpp"
#include "platform/qt/images.hpp"
#include "platform/qt/look.hpp"
#include "platform/qt/qt_window.hpp"
#include "platform/qt/text_convert.hpp"
#include "platform/qt/widgets.hpp"
#include "ui/user_input.hpp"

namespace qelvano {
namespace {

QLabel* CreateLabel(const ControlRow& row, QWidget* parent) {
  auto* label = new DisplayLabel(parent);
  label->setTextFormat(Qt::PlainText);
  label->setAlignment((row.align == Align::Centre ? Qt::AlignHCenter : Qt::AlignLeft) |
                      (row.vertical_centre ? Qt::AlignVCenter : Qt::AlignTop));
  label->setWordWrap(row.wrap_words);
  return label;
}

QAbstractButton* CreateButton(QtWindow& window, const ControlView& control, QWidget* parent) {
  QAbstractButton* button = nullptr;
  switch (control.Kind()) {
    case ControlKind::CheckBox:
      button = new QCheckBox(parent);
      break;
    case ControlKind::RadioButton: {
      auto* radio = new QRadioButton(parent);
      radio->setAutoExclusive(false);  // the model unchecks the others of the group
      button = radio;
      break;
    }
    default: {
      auto* push = new QPushButton(parent);
      // Enter goes to the model, which clicks the default button.
      push->setAutoDefault(false);
      push->setDefault(control.row->default_button);
      button = push;
      break;
    }
  }
  // Qt has toggled a check box or radio button already; the model's push after the click shows
  // what the model made of it.
  const std::string name(control.Name());
  QObject::connect(button, &QAbstractButton::clicked, button, [&window, name] {
    window.Report([&](UserInput& input) { input.UserClick(window.Name(), name); });
  });
  return button;
}

QWidget* CreateEditBox(QtWindow& window, const ControlView& control, QWidget* parent) {
  const EditStyle& style = control.row->edit;
  const std::string name(control.Name());
  if (!style.multi_line) {
    auto* line = new QLineEdit(parent);
    line->setFrame(style.border);
    line->setAlignment(control.row->align == Align::Centre ? Qt::AlignHCenter : Qt::AlignLeft);
    // Number boxes take digits and "-" only: no input method.
    if (style.integer_input) line->setAttribute(Qt::WA_InputMethodEnabled, false);
    line->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(line, &QWidget::customContextMenuRequested, line,
                     [&window, name, line] { window.ShowEditMenu(line, name); });
    return line;
  }
  auto* lines = new QPlainTextEdit(parent);
  lines->setFrameShape(style.border ? QFrame::StyledPanel : QFrame::NoFrame);
  lines->setLineWrapMode(style.wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
  lines->setHorizontalScrollBarPolicy(style.wrap ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
  lines->setVerticalScrollBarPolicy(style.vertical_scroll ? Qt::ScrollBarAlwaysOn
                                                          : Qt::ScrollBarAlwaysOff);
  lines->setTabChangesFocus(true);
  window.AddInputPart(control, lines->viewport());
  lines->setContextMenuPolicy(Qt::CustomContextMenu);
  QObject::connect(lines, &QWidget::customContextMenuRequested, lines,
                   [&window, name, lines] { window.ShowEditMenu(lines, name); });
  return lines;
}

QWidget* CreateList(QtWindow& window, const ControlView& control, QWidget* parent) {
  const std::string name(control.Name());
  auto* delegate_parent = parent;
  if (control.Kind() == ControlKind::ComboBox) {
    auto* combo = new QComboBox(parent);
    combo->setItemDelegate(new TallerItems(control.row->item_extra_height, delegate_parent));
    const int dropped = control.row->dropped_height - control.row->rect.height;
    combo->setMaxVisibleItems(
        std::max(dropped / std::max(combo->fontMetrics().height() + 2, 1), 1));
    QObject::connect(combo, &QComboBox::activated, combo, [&window, name](int index) {
      window.Report([&](UserInput& input) { input.UserSelect(window.Name(), name, index); });
    });
    return combo;
  }
  auto* list = new ChoiceList(parent);
  list->setItemDelegate(new TallerItems(control.row->item_extra_height, list));
  list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  window.AddInputPart(control, list->viewport());
  // The user's choice is a change of the selection.
  QObject::connect(list, &QListWidget::itemSelectionChanged, list, [&window, name, list] {
    const QList<QListWidgetItem*> chosen = list->selectedItems();
    if (chosen.isEmpty()) return;
    const int row = list->row(chosen.constFirst());
    window.Report([&](UserInput& input) { input.UserSelect(window.Name(), name, row); });
  });
  QObject::connect(
      list, &QListWidget::itemDoubleClicked, list, [&window, name, list](QListWidgetItem* item) {
        const int row = list->row(item);
        window.Report(
            [&](UserInput& input) { input.UserDoubleClickItem(window.Name(), name, row); });
      });
  return list;
}

QWidget* CreateTabs(QtWindow& window, const ControlView& control, QWidget* parent) {
  if (!control.row->tab_strip) return new QWidget(parent);  // a page container only
  auto* tabs = new QTabWidget(parent);
  for (int page = 0; page < control.row->page_count; ++page) {
    const auto index = static_cast<std::size_t>(page);
    const std::string_view caption =
        index < control.row->items.size() ? control.row->items[index] : std::string_view();
    // Controls stand on the tab control itself, placed from its corner; the pages stay empty.
    tabs->addTab(new QWidget, ToQt(caption));
  }
  window.AddInputPart(control, tabs->tabBar());
  const std::string name(control.Name());
  QObject::connect(tabs, &QTabWidget::currentChanged, tabs, [&window, name](int page) {
    window.Report([&](UserInput& input) { input.UserSwitchPage(window.Name(), name, page); });
  });
  return tabs;
}

QWidget* CreateColourPicker(QtWindow& window, const ControlView& control, QWidget* parent) {
  auto* button = new ColourButton(parent);
  const std::string name(control.Name());
  // The model opens the colour dialog through the toolkit.
  QObject::connect(button, &QAbstractButton::clicked, button, [&window, name] {
    window.Report([&](UserInput& input) { input.UserClick(window.Name(), name); });
  });
  return button;
}

QWidget* CreatePicture(const ControlView& control, QWidget* parent) {
  auto* picture = new QLabel(parent);
  picture->setPixmap(LayoutPicture(control.row->image));
  picture->setScaledContents(true);
  return picture;
}

QWidget* CreateWidget(QtWindow& window, const ControlView& control, QWidget* parent) {
  switch (control.Kind()) {
    case ControlKind::Label:
      return CreateLabel(*control.row, parent);
    case ControlKind::Button:
    case ControlKind::CheckBox:
    case ControlKind::RadioButton:
      return CreateButton(window, control, parent);
    case ControlKind::EditBox:
      return CreateEditBox(window, control, parent);
    case ControlKind::ListBox:
    case ControlKind::ComboBox:
      return CreateList(window, control, parent);
    case ControlKind::TabControl:
      return CreateTabs(window, control, parent);
    case ControlKind::GroupBox:
      return new QGroupBox(parent);
    case ControlKind::ColourPicker:
      return CreateColourPicker(window, control, parent);
    case ControlKind::PictureBox:
      return CreatePicture(control, parent);
    case ControlKind::Timer:
    case ControlKind::SaveDialog:
      return nullptr;
  }
  return nullptr;
}

// Labels that centre their text vertically show one line, as the layout draws them.
QString LabelText(const ControlView& control) {
  if (!control.row->vertical_centre) return ToQtLines(control.text);
  QString text = ToQt(control.text);
  text.remove(QChar('\r'));
  text.remove(QChar('\n'));
  return text;
}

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
      widget->setAutoFillBackground(control.row->background != kButtonFace);
      break;
    default:
      break;
  }
  widget->setPalette(colours);
}

void ShowText(QtWindow& window, QWidget* widget, const ControlView& control) {
  switch (control.Kind()) {
    case ControlKind::Label:
      window.Pacer().SetText(static_cast<QLabel*>(widget), LabelText(control));
      break;
    case ControlKind::Button:
    case ControlKind::CheckBox:
    case ControlKind::RadioButton:
      static_cast<QAbstractButton*>(widget)->setText(ToQt(control.text));
      break;
    case ControlKind::GroupBox:
      static_cast<QGroupBox*>(widget)->setTitle(ToQt(control.text));
      break;
    case ControlKind::EditBox: {
      // After every input the model pushes the box's text, mostly as it is shown already:
      // setting it again would move the caret and lose the scroll position.
      const QSignalBlocker quiet(widget);
      if (auto* line = qobject_cast<QLineEdit*>(widget)) {
        const QString text = ToQt(control.text);
        if (line->text() != text) line->setText(text);
      } else if (auto* lines = qobject_cast<QPlainTextEdit*>(widget)) {
        const QString text = ToQtLines(control.text);
        // The document holds each line break as a paragraph separator.
        QString held = text;
        held.replace(QChar('\n'), QChar::ParagraphSeparator);
        if (lines->document()->toRawText() != held) lines->setPlainText(text);
      }
      break;
    }
    default:
      break;
  }
}

// The selection as the model holds it, from its lower end to its upper one. A selection the box
// shows already stays as it is, whichever end the user dragged it from.
void ShowSelection(QWidget* widget, const ControlView& control) {
  const QSignalBlocker quiet(widget);
  const int start = std::min(control.selection_start, control.selection_end);
  const int end = std::max(control.selection_start, control.selection_end);
  if (auto* line = qobject_cast<QLineEdit*>(widget)) {
    const int from = ToQtPosition(control.text, start, false);
    const int to = ToQtPosition(control.text, end, false);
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
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    lines->setTextCursor(cursor);
  }
}

void ShowSelected(QWidget* widget, const ControlView& control) {
  const QSignalBlocker quiet(widget);
  if (auto* list = qobject_cast<QListWidget*>(widget)) {
    const QListWidgetItem* chosen = list->item(control.selected);
    const bool shown = list->currentRow() == control.selected &&
                       (chosen != nullptr ? chosen->isSelected() : list->selectedItems().isEmpty());
    if (shown) return;
    list->setCurrentRow(control.selected);
    if (control.selected < 0) list->clearSelection();
  } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
    if (combo->currentIndex() != control.selected) combo->setCurrentIndex(control.selected);
  }
}

// Fills a list or combo box with the model's items and shows its selection.
void ShowItems(QWidget* widget, const ControlView& control) {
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

// Everything the model holds for the control, on its new widget.
void ShowControl(QtWindow& window, QWidget* widget, const ControlView& control) {
  ShowColours(widget, control);
  if (control.Kind() == ControlKind::Label) {
    static_cast<QLabel*>(widget)->setText(LabelText(control));
  } else {
    ShowText(window, widget, control);
  }
  if (auto* button = qobject_cast<QAbstractButton*>(widget);
      button && control.Kind() != ControlKind::Button) {
    button->setChecked(control.checked);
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
  }
  widget->setEnabled(control.enabled);
}

}  // namespace

QWidget* CreateControl(QtWindow& window, const ControlView& control, QWidget* parent) {
  QWidget* widget = CreateWidget(window, control, parent);
  if (widget == nullptr) return nullptr;
  const Rect& rect = control.row->rect;
  widget->setGeometry(rect.left, rect.top, rect.width, rect.height);
  widget->setObjectName(ToQt(control.Name()));
  // Screen readers say what the control shows; its name tells the displays apart.
  widget->setAccessibleDescription(ToQt(control.Name()));
  widget->setFont(LayoutFont(control.row->font, control.font_points));
  window.AddControl(control, widget);
  ShowControl(window, widget, control);
  return widget;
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
    const QString text = ToQt(control.items[static_cast<std::size_t>(change.index)].text);
    if (list != nullptr) list->insertItem(change.index, text);
    if (combo != nullptr) combo->insertItem(change.index, text);
  } else {
    if (list != nullptr) delete list->takeItem(change.index);
    if (combo != nullptr) combo->removeItem(change.index);
  }
  // A combo box chooses the first item that comes into it when empty, and either kind moves
  // its choice with the rows: the model's choice stands.
  ShowSelected(widget, control);
}

void ShowProperty(QtWindow& window, const WindowView& model, const ControlView& control,
                  Property property) {
  QWidget* widget = window.ControlWidget(control.Name());
  if (widget == nullptr) return;
  switch (property) {
    case Property::Text:
      ShowText(window, widget, control);
      if (control.Kind() == ControlKind::EditBox) ShowSelection(widget, control);
      break;
    case Property::CurrentPage:
      if (auto* tabs = qobject_cast<QTabWidget*>(widget)) {
        const QSignalBlocker quiet(tabs);
        tabs->setCurrentIndex(control.current_page);
      }
      ShowVisibility(window, model);
      break;
    case Property::Visible:
      ShowVisibility(window, model);
      break;
    case Property::Enabled:
      widget->setEnabled(control.enabled);
      break;
    case Property::Checked:
      if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        const QSignalBlocker quiet(button);
        button->setChecked(control.checked);
      }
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
  }
}

void ShowVisibility(QtWindow& window, const WindowView& model) {
  for (const ControlView& control : model.AllControls()) {
    if (QWidget* widget = window.ControlWidget(control.Name())) {
      widget->setVisible(model.IsShown(control));
    }
  }
}

}  // namespace qelvano
