#include "platform/qt/qt_window.hpp"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QWindow>
#include <algorithm>
#include <utility>

#include "platform/qt/controls.hpp"
#include "platform/qt/look.hpp"
#include "platform/qt/qt_event_loop.hpp"
#include "platform/qt/text_convert.hpp"
#include "ui/edit_text.hpp"
#include "ui/gui.hpp"

namespace qelvano {
namespace {

// The layouts give outer sizes, drawn for a fixed single frame of 3 pixels with a 19-pixel title
// bar. The client area, where the controls stand, keeps the size it has under that frame; the
// desktop's window manager then adds its own frame around it.
constexpr int kFrameSide = 3;
constexpr int kTitleBar = 19;

QSize ClientSize(Size outer) {
  return {std::max(outer.width - 2 * kFrameSide, 1),
          std::max(outer.height - 2 * kFrameSide - kTitleBar, 1)};
}

Qt::WindowFlags FlagsOf(const WindowLayout& layout) {
  Qt::WindowFlags flags = Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint;
  if (layout.minimize_box) flags |= Qt::WindowMinimizeButtonHint;
  // A tool window gets no taskbar button.
  flags |= layout.taskbar_button ? Qt::Window : Qt::Tool;
  if (layout.always_on_top) flags |= Qt::WindowStaysOnTopHint;
  return flags;
}

bool IsInputEvent(QEvent::Type type) {
  switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::InputMethod:
      return true;
    default:
      return false;
  }
}

// Controls whose right button does more than the program's handlers: they keep their own
// context menus.
bool KeepsRightButton(ControlKind kind) {
  return kind == ControlKind::EditBox || kind == ControlKind::ListBox ||
         kind == ControlKind::ComboBox;
}

bool IsEnterKey(int key) {
  return key == Qt::Key_Return || key == Qt::Key_Enter;
}

}  // namespace

QtWindow::QtWindow(Gui& gui, QtEventLoop& loop, FramePacer& pacer, Window& model)
    : QWidget(nullptr, FlagsOf(model.Layout())),
      gui_(gui),
      loop_(loop),
      pacer_(pacer),
      layout_(model.Layout()),
      name_(model.Name()) {
  setObjectName(ToQt(name_));
  setWindowTitle(ToQt(layout_.caption));
  setFixedSize(ClientSize(layout_.outer));
  QPalette colours = palette();
  colours.setColor(QPalette::Window, ToQColor(layout_.background, colours));
  setPalette(colours);
  setAutoFillBackground(true);
  items_timer_.setSingleShot(true);
  connect(&items_timer_, &QTimer::timeout, this, &QtWindow::ShowStaleItems);
}

Window* QtWindow::Model() {
  return alive_ ? gui_.FindOpen(name_) : nullptr;
}

void QtWindow::AddControl(const ControlState& control, QWidget* widget) {
  widgets_[std::string(control.Name())] = widget;
  AddInputPart(control, widget);
}

void QtWindow::AddInputPart(const ControlState& control, QObject* part) {
  parts_[part] = std::string(control.Name());
  part->installEventFilter(this);
}

QWidget* QtWindow::ControlWidget(std::string_view control) const {
  const auto it = widgets_.find(control);
  return it == widgets_.end() ? nullptr : it->second.data();
}

const ControlState* QtWindow::ControlOf(QObject* part) {
  const auto it = parts_.find(part);
  if (it == parts_.end()) return nullptr;
  Window* model = Model();
  return model != nullptr ? model->Find(it->second) : nullptr;
}

void QtWindow::MarkItemsStale(std::string_view control) {
  stale_items_.emplace(control);
  if (!items_timer_.isActive()) items_timer_.start(0);
}

void QtWindow::ShowStaleItems() {
  items_timer_.stop();
  Window* model = Model();
  for (const std::string& name : std::exchange(stale_items_, {})) {
    const ControlState* control = model != nullptr ? model->Find(name) : nullptr;
    QWidget* widget = ControlWidget(name);
    if (control != nullptr && widget != nullptr) ShowItems(widget, *control);
  }
}

void QtWindow::Report(const std::function<void(Gui&)>& input) {
  if (!alive_ || blocked_) return;
  // The user acts on what the lists hold in the model.
  ShowStaleItems();
  loop_.Guard([&] { input(gui_); });
}

void QtWindow::Retire() {
  alive_ = false;
  hide();
  deleteLater();
}

bool QtWindow::eventFilter(QObject* watched, QEvent* event) {
  if (IsInputEvent(event->type()) && (blocked_ || !alive_)) {
    if (event->type() == QEvent::MouseButtonPress && on_blocked_input) on_blocked_input();
    return true;
  }
  const ControlState* control = ControlOf(watched);
  if (control == nullptr) return false;
  const std::string name(control->Name());
  switch (event->type()) {
    case QEvent::KeyPress:
      return FilterKey(control, watched, static_cast<QKeyEvent*>(event));
    case QEvent::FocusIn:
      Report([&](Gui& gui) { gui.UserFocus(name_, name); });
      return false;
    case QEvent::MouseButtonPress: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() == Qt::RightButton) {
        const QPoint at = mouse->globalPosition().toPoint();
        const bool keep = KeepsRightButton(control->Kind());
        Report([&](Gui& gui) { gui.UserRightButtonDown(name_, name, {at.x(), at.y()}); });
        return !keep;
      }
      const bool background =
          control->Kind() == ControlKind::Label || control->Kind() == ControlKind::PictureBox;
      if (mouse->button() == Qt::LeftButton && layout_.drag_by_background && background) {
        return BeginDrag(mouse->globalPosition().toPoint());
      }
      return false;
    }
    case QEvent::MouseMove:
      if (!dragging_) return false;
      move(static_cast<QMouseEvent*>(event)->globalPosition().toPoint() - drag_offset_);
      return true;
    case QEvent::MouseButtonRelease:
      if (!dragging_) return false;
      dragging_ = false;
      return true;
    default:
      return false;
  }
}

bool QtWindow::FilterKey(const ControlState* control, QObject* watched, QKeyEvent* event) {
  if (IsEnterKey(event->key())) {
    const std::string name(control->Name());
    Report([&](Gui& gui) {
      if (const ControlState* box = ControlOf(watched); box != nullptr) SyncSelection(*box);
      gui.UserPressEnter(name_);
    });
    return true;
  }
  if (event->key() == Qt::Key_Escape) return true;
  const QString typed = event->text();
  const bool printable = !typed.isEmpty() && typed.front() >= QChar(0x20) && typed != "\x7f";
  if (control->Kind() == ControlKind::EditBox && !control->read_only && printable) {
    return FilterTyping(*control, watched, typed);
  }
  return false;
}

bool QtWindow::FilterTyping(const ControlState& control, QObject* watched, const QString& typed) {
  const EditStyle& style = control.row->edit;
  auto* line = qobject_cast<QLineEdit*>(watched);
  auto* lines = qobject_cast<QPlainTextEdit*>(watched);
  if (line == nullptr && lines == nullptr) return false;
  const std::string keys = FromQt(typed);
  std::string allowed;
  for (std::size_t at = 0; at < keys.size();) {
    const std::size_t length =
        std::min<std::size_t>(ByteOffset(std::string_view(keys).substr(at), 1), keys.size() - at);
    allowed += FilterTypedChar(style, std::string_view(keys).substr(at, length));
    at += length;
  }
  if (style.max_length > 0) {
    const int kept = line != nullptr
                         ? CharCount(FromQt(line->text())) - CharCount(FromQt(line->selectedText()))
                         : CharCount(FromQtLines(lines->toPlainText())) -
                               CharCount(FromQtLines(lines->textCursor().selectedText()));
    const int room = std::max(style.max_length - kept, 0);
    allowed.resize(ByteOffset(allowed, room));
  }
  if (allowed == keys) return false;  // the box takes the keystroke as it is
  if (!allowed.empty()) {
    if (line != nullptr) {
      line->insert(ToQt(allowed));
    } else {
      lines->insertPlainText(ToQt(allowed));
    }
  }
  return true;
}

void QtWindow::SyncSelection(const ControlState& control) {
  if (control.Kind() != ControlKind::EditBox) return;
  QWidget* widget = ControlWidget(control.Name());
  int start = 0;
  int end = 0;
  if (auto* line = qobject_cast<QLineEdit*>(widget)) {
    const QString text = line->text();
    const int from = line->hasSelectedText() ? line->selectionStart() : line->cursorPosition();
    const int to =
        line->hasSelectedText() ? from + static_cast<int>(line->selectedText().size()) : from;
    start = FromQtPosition(text, from, false);
    end = FromQtPosition(text, to, false);
  } else if (auto* lines = qobject_cast<QPlainTextEdit*>(widget)) {
    const QString text = lines->toPlainText();
    const QTextCursor cursor = lines->textCursor();
    start = FromQtPosition(text, cursor.selectionStart(), true);
    end = FromQtPosition(text, cursor.selectionEnd(), true);
  } else {
    return;
  }
  if (std::min(start, end) != std::min(control.selection_start, control.selection_end) ||
      std::max(start, end) != std::max(control.selection_start, control.selection_end)) {
    gui_.SetTextSelection(name_, control.Name(), start, end);
  }
}

bool QtWindow::BeginDrag(QPoint global) {
  // The window manager moves the window where it can; otherwise the window follows the mouse.
  if (windowHandle() != nullptr && windowHandle()->startSystemMove()) return true;
  dragging_ = true;
  drag_offset_ = global - pos();
  return true;
}

void QtWindow::closeEvent(QCloseEvent* event) {
  // The model decides whether the window closes; it destroys it through the toolkit.
  event->ignore();
  Report([&](Gui& gui) { gui.UserRequestClose(name_); });
}

void QtWindow::keyPressEvent(QKeyEvent* event) {
  if (blocked_) return;
  if (IsEnterKey(event->key())) {
    Report([&](Gui& gui) { gui.UserPressEnter(name_); });
    return;
  }
  if (event->key() == Qt::Key_Escape) return;
  QWidget::keyPressEvent(event);
}

void QtWindow::mousePressEvent(QMouseEvent* event) {
  if (blocked_ || !alive_) {
    if (on_blocked_input) on_blocked_input();
    return;
  }
  const QPoint at = event->globalPosition().toPoint();
  // A press that a container passed up is not one on the window's own background.
  if (childAt(event->position().toPoint()) != nullptr) return;
  if (event->button() == Qt::RightButton) {
    Report([&](Gui& gui) { gui.UserRightButtonDown(name_, {}, {at.x(), at.y()}); });
  } else if (event->button() == Qt::LeftButton && layout_.drag_by_background) {
    BeginDrag(at);
  }
}

void QtWindow::mouseMoveEvent(QMouseEvent* event) {
  if (dragging_) move(event->globalPosition().toPoint() - drag_offset_);
}

void QtWindow::mouseReleaseEvent(QMouseEvent*) {
  dragging_ = false;
}

}  // namespace qelvano
