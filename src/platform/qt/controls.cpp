/*
 * Builds the Qt widget for each control kind from its layout row, places it at the row's
 * rectangle, registers it with the window and draws the model's state on it through ShowControl.
 * The signal handlers wired here keep their own copy of the control's name. They forward clicks,
 * list and combo choices, double clicks and page switches to the model through window.Report.
 * Multi-line edit boxes, list boxes and tab strips also register a part with AddInputPart.
 * LinkLabels runs once every widget exists and ties each naming label to the control it names.
 */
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
#include <algorithm>
#include <string_view>

#include "platform/qt/accessibility.hpp"
#include "platform/qt/control_properties.hpp"
#include "platform/qt/images.hpp"
#include "platform/qt/look.hpp"
#include "platform/qt/qt_window.hpp"
#include "platform/qt/text_convert.hpp"
#include "platform/qt/widgets.hpp"
#include "ui/user_input.hpp"

namespace qelvano {
namespace {

QLabel* CreateLabel(QtWindow& window, const ControlRow& row, QWidget* parent) {
  // A label that the layout marks as rolling is made by CreateSpoken with the window's
  // announcement; any other label is a plain DisplayLabel.
  auto* label = window.Layout().Rolls(row.name)
                    ? DisplayLabel::CreateSpoken(parent, &window.GetAnnouncement())
                    : new DisplayLabel(parent);
  // Plain text, so any markup in the model's text is shown as written.
  label->setTextFormat(Qt::PlainText);
  // A centred row with vertical centring gets AlignHCenter | AlignVCenter; otherwise the text sits
  // at the left and at the top.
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
      // Exclusive, as the platform's radio buttons are: screen readers take it for one, and the
      // arrow keys choose within the group. The model's pushes still set each one (ShowChecked).
      button = new QRadioButton(parent);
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
  // Single-line boxes become a QLineEdit and all others a QPlainTextEdit. Both replace the
  // standard context menu with the window's edit menu.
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
  // A wrapping box never scrolls sideways: wrap on gives WidgetWidth and no horizontal bar.
  lines->setHorizontalScrollBarPolicy(style.wrap ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
  lines->setVerticalScrollBarPolicy(style.vertical_scroll ? Qt::ScrollBarAlwaysOn
                                                          : Qt::ScrollBarAlwaysOff);
  // Tab moves the focus instead of typing a tab.
  lines->setTabChangesFocus(true);
  // The viewport is registered, since a box of lines takes mouse input there.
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
    // The visible rows are the dropped height minus the closed box's height, divided by a row of
    // the font's height plus 2 pixels, and at least one. For example, 200 − 24 = 176 over 16 + 2 =
    // 18 gives 9 rows.
    const int dropped = control.row->dropped_height - control.row->rect.height;
    combo->setMaxVisibleItems(
        std::max(dropped / std::max(combo->fontMetrics().height() + 2, 1), 1));
    // activated fires on the user's choice; the model's setCurrentIndex is not reported.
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
    // An emptied selection reports nothing; otherwise only the first selected row is reported.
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
  // Each page takes its caption from the row's items in order, or an empty caption past their end:
  // 3 pages with 2 items leave the third tab blank.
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
  // Model pushes set the page with signals blocked, so this reports only switches that the widget
  // makes itself.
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
  // The picture is stretched to fill the control's rectangle.
  picture->setScaledContents(true);
  return picture;
}

QWidget* CreateWidget(QtWindow& window, const ControlView& control, QWidget* parent) {
  // Timers and save dialogs have no widget, so CreateControl returns nullptr for them before
  // placing or registering anything.
  switch (control.Kind()) {
    case ControlKind::Label:
      return CreateLabel(window, *control.row, parent);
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

}  // namespace

void LinkLabels(QtWindow& window) {
  // Walks the layout's rows in order. A row whose label names an existing QLabel ties that label
  // to the row's widget. Rows naming anything else, or whose widgets do not exist, are skipped.
  for (const ControlRow& row : window.Layout().controls) {
    if (row.label.empty()) continue;
    auto* label = qobject_cast<QLabel*>(window.ControlWidget(row.label));
    QWidget* named = window.ControlWidget(row.name);
    // A label has one buddy: the first control it names; the others carry their names.
    if (label != nullptr && named != nullptr && label->buddy() == nullptr) label->setBuddy(named);
  }
}

QWidget* CreateControl(QtWindow& window, const ControlView& control, QWidget* parent) {
  QWidget* widget = CreateWidget(window, control, parent);
  if (widget == nullptr) return nullptr;
  // Geometry, object name, accessible name and font come from the layout row. AddControl registers
  // the widget before ShowControl draws the model's state on it.
  const Rect& rect = control.row->rect;
  widget->setGeometry(rect.left, rect.top, rect.width, rect.height);
  widget->setObjectName(ToQt(control.Name()));
  // Screen readers say what the control shows, or the name a sighted user would give it.
  if (!control.row->accessible_name.empty())
    widget->setAccessibleName(ToQt(control.row->accessible_name));
  widget->setFont(LayoutFont(control.row->font, control.font_points));
  window.AddControl(control, widget);
  ShowControl(window, widget, control);
  return widget;
}

}  // namespace qelvano
