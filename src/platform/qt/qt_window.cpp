#include "platform/qt/qt_window.hpp"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWindow>
#include <algorithm>

#include "platform/qt/accessibility.hpp"
#include "platform/qt/long_press.hpp"
#include "platform/qt/look.hpp"
#include "platform/qt/qt_event_loop.hpp"
#include "platform/qt/text_convert.hpp"
#include "ui/user_input.hpp"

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

// Shift+F10, the keyboard's other way to the context menu; the menu key itself arrives from the
// platform as a context-menu event.
bool IsShiftF10(const QKeyEvent& key) {
  return key.key() == Qt::Key_F10 && (key.modifiers() & ~Qt::KeypadModifier) == Qt::ShiftModifier;
}

// Asks the widget for its context menu as the menu key does.
void RequestMenuByKeyboard(QObject* widget) {
  QContextMenuEvent request(QContextMenuEvent::Keyboard, QPoint(), QPoint());
  QCoreApplication::sendEvent(widget, &request);
}

// The screen point a menu opened from the keyboard hangs from: the widget's bottom-left corner.
Point BottomLeftOnScreen(const QWidget& widget) {
  const QPoint corner = widget.mapToGlobal(QPoint(0, widget.height()));
  return {corner.x(), corner.y()};
}

}  // namespace

QtWindow::QtWindow(UserInput& input, QtEventLoop& loop, FramePacer& pacer, const WindowView& model)
    : QWidget(nullptr, FlagsOf(model.Layout())),
      input_(input),
      loop_(loop),
      model_(&model),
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
  announcement_ = Announcement::Create(this);
  // A long press on the background is its right click; on a control, the control's own.
  if (!layout_.drag_by_background) {
    new LongPress(
        this, [this](QPoint local) { return childAt(local) == nullptr; },
        [this](QPoint at) {
          Report([&](UserInput& input) { input.UserRightButtonDown(name_, {}, {at.x(), at.y()}); });
        });
  }
}

void QtWindow::AddControl(const ControlView& control, QWidget* widget) {
  const std::string name(control.Name());
  widgets_[name] = widget;
  AddInputPart(control, widget);
  // Labels take no click, so a touch on one is theirs to hold; other controls keep their taps.
  // A window dragged by its background keeps the drag instead.
  if (control.Kind() == ControlKind::Label && !layout_.drag_by_background) {
    new LongPress(
        widget, [](QPoint) { return true; },
        [this, name](QPoint at) {
          Report([&](UserInput& input) {
            input.UserRightButtonDown(name_, name, {at.x(), at.y()});
          });
        });
  }
}

void QtWindow::AddInputPart(const ControlView& control, QObject* part) {
  parts_[part] = std::string(control.Name());
  part->installEventFilter(this);
}

QWidget* QtWindow::ControlWidget(std::string_view control) const {
  const auto it = widgets_.find(control);
  return it == widgets_.end() ? nullptr : it->second.data();
}

const ControlView* QtWindow::ControlOf(QObject* part) {
  const auto it = parts_.find(part);
  if (it == parts_.end()) return nullptr;
  const WindowView* model = Model();
  return model != nullptr ? model->FindView(it->second) : nullptr;
}

void QtWindow::Report(const std::function<void(UserInput&)>& input) {
  // A native loop (a context menu) may return after the program has ended.
  if (!alive_ || blocked_ || loop_.ProgramEnding().Begun()) return;
  loop_.Guard([&] { input(input_); });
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
  const ControlView* control = ControlOf(watched);
  if (control == nullptr) return false;
  const std::string name(control->Name());
  if (event->type() == QEvent::KeyPress) {
    return FilterKey(control, watched, static_cast<QKeyEvent*>(event));
  }
  if (control->Kind() == ControlKind::EditBox && FilterEditBox(*control, watched, event)) {
    return true;
  }
  switch (event->type()) {
    case QEvent::FocusIn:
      Report([&](UserInput& input) { input.UserFocus(name_, name); });
      return false;
    case QEvent::ContextMenu: {
      if (static_cast<QContextMenuEvent*>(event)->reason() != QContextMenuEvent::Keyboard) {
        return false;
      }
      const Point anchor = BottomLeftOnScreen(*static_cast<QWidget*>(watched));
      Report([&](UserInput& input) { input.UserRequestMenuByKeyboard(name_, anchor); });
      return !KeepsRightButton(control->Kind());
    }
    case QEvent::MouseButtonPress: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() == Qt::RightButton) {
        const QPoint at = mouse->globalPosition().toPoint();
        const bool keep = KeepsRightButton(control->Kind());
        Report([&](UserInput& input) { input.UserRightButtonDown(name_, name, {at.x(), at.y()}); });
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

bool QtWindow::FilterKey(const ControlView* control, QObject* watched, QKeyEvent* event) {
  const std::string name(control->Name());
  const bool edit_box = control->Kind() == ControlKind::EditBox;
  if (IsEnterKey(event->key())) {
    // A box that takes Enter breaks the line at its caret.
    if (edit_box) {
      EditBox(watched, name,
              [&](UserInput& input, std::string_view) { input.UserPressEnter(name_); });
    } else {
      Report([&](UserInput& input) { input.UserPressEnter(name_); });
    }
    return true;
  }
  if (event->key() == Qt::Key_Escape) return true;
  if (IsShiftF10(*event)) {
    RequestMenuByKeyboard(watched);
    return true;
  }
  return edit_box && FilterEditKey(name, watched, event);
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
  Report([&](UserInput& input) { input.UserRequestClose(name_); });
}

void QtWindow::keyPressEvent(QKeyEvent* event) {
  if (blocked_) return;
  if (IsEnterKey(event->key())) {
    Report([&](UserInput& input) { input.UserPressEnter(name_); });
    return;
  }
  if (event->key() == Qt::Key_Escape) return;
  if (IsShiftF10(*event)) {
    RequestMenuByKeyboard(this);
    return;
  }
  QWidget::keyPressEvent(event);
}

void QtWindow::contextMenuEvent(QContextMenuEvent* event) {
  // With no control focused, the menu hangs from the client area's top-left corner.
  if (blocked_ || event->reason() != QContextMenuEvent::Keyboard) return;
  const QPoint corner = mapToGlobal(QPoint(0, 0));
  Report([&](UserInput& input) {
    input.UserRequestMenuByKeyboard(name_, {corner.x(), corner.y()});
  });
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
    Report([&](UserInput& input) { input.UserRightButtonDown(name_, {}, {at.x(), at.y()}); });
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
