// What the user does in an edit box on Qt, reported to the model instead of edited natively:
// keystrokes, paste (keys, middle button, context menu), cut, delete, undo and redo, drops and
// input-method commits. The model pushes the box's text and selection after each of them.
// Navigation, copying and selecting stay with the widget, which reports where the selection went
// before each edit.
#include <QAction>
#include <QClipboard>
#include <QCoreApplication>
#include <QCursor>
#include <QDropEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextCursor>

#include "platform/qt/qt_window.hpp"
#include "platform/qt/text_convert.hpp"
#include "ui/user_input.hpp"

namespace qelvano {
namespace {

// The box's widget from any of its parts (a multi-line box takes mouse input on its viewport).
QLineEdit* LineOf(QObject* part) {
  return qobject_cast<QLineEdit*>(part);
}

QPlainTextEdit* LinesOf(QObject* part) {
  if (auto* lines = qobject_cast<QPlainTextEdit*>(part)) return lines;
  auto* widget = qobject_cast<QWidget*>(part);
  return widget != nullptr ? qobject_cast<QPlainTextEdit*>(widget->parentWidget()) : nullptr;
}

// The native selection in the program's characters, counted through the program's text, which
// is what the box shows.
std::pair<int, int> NativeSelection(QObject* part, std::string_view text) {
  if (QLineEdit* line = LineOf(part)) {
    const int from = line->hasSelectedText() ? line->selectionStart() : line->cursorPosition();
    const int to = line->hasSelectedText() ? line->selectionEnd() : from;
    return {FromQtPosition(text, from, false), FromQtPosition(text, to, false)};
  }
  if (QPlainTextEdit* lines = LinesOf(part)) {
    const QTextCursor cursor = lines->textCursor();
    return {FromQtPosition(text, cursor.selectionStart(), true),
            FromQtPosition(text, cursor.selectionEnd(), true)};
  }
  return {0, 0};
}

// The character position under a point of the part.
int PositionAt(QObject* part, std::string_view text, QPoint at) {
  if (QLineEdit* line = LineOf(part)) {
    return FromQtPosition(text, line->cursorPositionAt(at), false);
  }
  if (QPlainTextEdit* lines = LinesOf(part)) {
    return FromQtPosition(text, lines->cursorForPosition(at).position(), true);
  }
  return 0;
}

void CopyNatively(QObject* part) {
  if (QLineEdit* line = LineOf(part)) line->copy();
  if (QPlainTextEdit* lines = LinesOf(part)) lines->copy();
}

std::string Clipboard(QClipboard::Mode mode = QClipboard::Clipboard) {
  const QClipboard* clipboard = QGuiApplication::clipboard();
  return clipboard != nullptr ? FromQt(clipboard->text(mode)) : std::string();
}

bool IsPrintable(const QString& typed) {
  return !typed.isEmpty() && typed.front() >= QChar(0x20) && typed != "\x7f";
}

// Whether the widget would change its own text for the key: deleting a word or a line, a
// Backspace or Delete with modifiers, a line break, text typed with Ctrl and Alt held.
bool EditsText(const QKeyEvent& key, bool lines) {
  static constexpr QKeySequence::StandardKey kEdits[] = {
      QKeySequence::Delete,
      QKeySequence::Backspace,
      QKeySequence::DeleteStartOfWord,
      QKeySequence::DeleteEndOfWord,
      QKeySequence::DeleteEndOfLine,
      QKeySequence::DeleteCompleteLine,
      QKeySequence::InsertParagraphSeparator,
      QKeySequence::InsertLineSeparator,
  };
  for (const QKeySequence::StandardKey edit : kEdits) {
    if (key.matches(edit)) return true;
  }
  if (key.key() == Qt::Key_Backspace || key.key() == Qt::Key_Delete) return true;
  const QString text = key.text();
  if (text.isEmpty()) return false;
  const QChar first = text.front();
  if (first.category() == QChar::Other_Format) return true;
  // With Ctrl alone held a key is a shortcut (select all, copy), which types nothing.
  const Qt::KeyboardModifiers held = key.modifiers() & ~Qt::KeypadModifier;
  if (held == Qt::ControlModifier || held == (Qt::ControlModifier | Qt::ShiftModifier)) {
    return false;
  }
  // Tab moves the focus; with Alt held, a box of lines would type it.
  if (first == QChar('\t')) return lines && (held & Qt::AltModifier) != 0;
  return first.isPrint() || first.isSurrogate() || first.category() == QChar::Other_PrivateUse;
}

}  // namespace

void QtWindow::EditBox(QObject* part, const std::string& control,
                       const std::function<void(UserInput&, std::string_view)>& edit) {
  const WindowView* model = Model();
  const ControlView* box = model != nullptr ? model->FindView(control) : nullptr;
  if (box == nullptr) return;
  const std::pair<int, int> selection = NativeSelection(part, box->text);
  Report([&](UserInput& input) {
    input.UserMoveSelection(name_, control, selection.first, selection.second);
    edit(input, control);
  });
}

bool QtWindow::FilterEditBox(const ControlView& box, QObject* part, QEvent* event) {
  const std::string name(box.Name());
  switch (event->type()) {
    case QEvent::KeyPress:
      return FilterEditKey(name, part, static_cast<QKeyEvent*>(event));
    case QEvent::FocusOut:
      // Leaving the box rewrites an integer box with the caret where it was.
      EditBox(part, name, [](UserInput&, std::string_view) {});
      return false;
    case QEvent::Drop: {
      auto* drop = static_cast<QDropEvent*>(event);
      drop->setDropAction(Qt::CopyAction);
      drop->accept();
      if (!drop->mimeData()->hasText()) return true;
      const int at = PositionAt(part, box.text, drop->position().toPoint());
      const std::string text = FromQt(drop->mimeData()->text());
      Report([&](UserInput& input) {
        input.UserMoveSelection(name_, name, at, at);
        input.UserDrop(name_, name, text);
      });
      return true;
    }
    case QEvent::InputMethod: {
      auto* method = static_cast<QInputMethodEvent*>(event);
      if (method->commitString().isEmpty()) return false;  // composing: the widget shows it
      const std::string text = FromQt(method->commitString());
      EditBox(part, name, [&](UserInput& input, std::string_view control) {
        input.UserCommitComposition(name_, control, text);
      });
      if (!method->preeditString().isEmpty()) {
        QInputMethodEvent composing(method->preeditString(), method->attributes());
        QCoreApplication::sendEvent(part, &composing);
      }
      return true;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() != Qt::MiddleButton) return false;
      // X11 pastes the primary selection with the middle button, where it is pressed.
      if (event->type() == QEvent::MouseButtonRelease) return true;
      const int at = PositionAt(part, box.text, mouse->position().toPoint());
      const std::string text = Clipboard(QClipboard::Selection);
      Report([&](UserInput& input) {
        input.UserMoveSelection(name_, name, at, at);
        input.UserPaste(name_, name, text);
      });
      return true;
    }
    default:
      return false;
  }
}

bool QtWindow::FilterEditKey(const std::string& name, QObject* part, QKeyEvent* key) {
  using Edit = void (UserInput::*)(std::string_view, std::string_view);
  const auto run = [&](Edit edit) {
    EditBox(part, name,
            [&](UserInput& input, std::string_view control) { (input.*edit)(name_, control); });
    return true;
  };
  const bool plain = (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
  if (key->matches(QKeySequence::Paste)) {
    const std::string text = Clipboard();
    EditBox(part, name, [&](UserInput& input, std::string_view control) {
      input.UserPaste(name_, control, text);
    });
    return true;
  }
  if (key->matches(QKeySequence::Cut)) {
    CopyNatively(part);
    return run(&UserInput::UserDeleteSelection);
  }
  const auto edit_key = [&](EditKey pressed) {
    EditBox(part, name, [&](UserInput& input, std::string_view control) {
      input.UserEditKey(name_, control, pressed);
    });
    return true;
  };
  if (key->matches(QKeySequence::Undo)) return edit_key(EditKey::Undo);
  if (key->matches(QKeySequence::Redo)) return edit_key(EditKey::Redo);
  if (key->key() == Qt::Key_Backspace && plain) return run(&UserInput::UserBackspace);
  if (key->key() == Qt::Key_Delete && plain) return run(&UserInput::UserDelete);
  const QString typed = key->text();
  if (IsPrintable(typed) && (key->modifiers() & Qt::ControlModifier) == 0) {
    const std::string text = FromQt(typed);
    EditBox(part, name, [&](UserInput& input, std::string_view control) {
      input.UserType(name_, control, text);
    });
    return true;
  }
  // Navigation, copying and selecting are the widget's. Only the model changes a box's text:
  // any other key the widget would edit with goes nowhere.
  return EditsText(*key, LinesOf(part) != nullptr);
}

void QtWindow::ShowEditMenu(QObject* part, const std::string& control) {
  const WindowView* model = Model();
  const ControlView* box = model != nullptr ? model->FindView(control) : nullptr;
  if (box == nullptr) return;
  const EditMenuState states = EditMenuOf(*box, !Clipboard().empty());
  QMenu menu;
  using Edit = void (UserInput::*)(std::string_view, std::string_view);
  const auto add = [&](const char* caption, bool enabled, std::function<void()> act) {
    QAction* action = menu.addAction(QString::fromUtf8(caption));
    action->setEnabled(enabled);
    QObject::connect(action, &QAction::triggered, &menu, std::move(act));
  };
  const auto edit = [&, part](Edit call) {
    return [this, part, control, call] {
      EditBox(part, control,
              [&](UserInput& input, std::string_view name) { (input.*call)(name_, name); });
    };
  };
  add("撤销(&U)", states.undo, edit(&UserInput::UserUndo));
  add("重做(&R)", states.redo, edit(&UserInput::UserRedo));
  menu.addSeparator();
  add("剪切(&T)", states.cut, [this, part, control] {
    CopyNatively(part);
    EditBox(part, control, [&](UserInput& input, std::string_view name) {
      input.UserDeleteSelection(name_, name);
    });
  });
  add("复制(&C)", states.copy, [part] { CopyNatively(part); });
  add("粘贴(&P)", states.paste, [this, part, control] {
    const std::string text = Clipboard();
    EditBox(part, control,
            [&](UserInput& input, std::string_view name) { input.UserPaste(name_, name, text); });
  });
  add("删除(&D)", states.remove, edit(&UserInput::UserDeleteSelection));
  menu.addSeparator();
  add("全选(&A)", states.select_all, [part] {
    if (QLineEdit* line = LineOf(part)) line->selectAll();
    if (QPlainTextEdit* lines = LinesOf(part)) lines->selectAll();
  });
  // The menu's own loop runs here; the program may end meanwhile, which Report then sees.
  menu.exec(QCursor::pos());
}

}  // namespace qelvano
