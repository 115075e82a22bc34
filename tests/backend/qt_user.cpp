/*
 * Plays a scenario as a user would against the program on the Qt backend. Play runs the program on
 * the calling GUI thread and the scenario on a worker thread. Each step the scenario takes is
 * carried to the GUI thread through context_: reads block until they return their answer, while
 * actions are queued and then followed by an empty blocking call. The exit code is stored under
 * mutex_ and announced through ended_ for ExitCode to read from the scenario's thread. Steps are
 * served only while Play is pumping the GUI thread's events.
 */
#include "qt_user.hpp"

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QThread>
#include <cmath>
#include <thread>

#include "platform/qt/qt_window.hpp"
#include "platform/qt/text_convert.hpp"

namespace qelvano::scenarios {

QtUser::QtUser(std::function<void(Program&)> before_start) {
  // The hook is handed on before the program starts, so it runs before the first window.
  program_.BeforeStart(std::move(before_start));
}

void QtUser::Play(const std::function<void(User&)>& play) {
  // The GUI thread polls this flag after Run returns to learn when the scenario thread has
  // finished.
  std::atomic<bool> done{false};
  std::thread script([&] {
    play(*this);
    // Queued from the scenario thread so the exit runs on the GUI thread; it ends a program that a
    // scenario stopping early left running, with 99 as its code.
    QMetaObject::invokeMethod(
        &context_,
        [this] {
          if (!ended_) program_.Do([](Program& program) { program.gui.RuntimeExit(99); });
        },
        Qt::QueuedConnection);
    done = true;
  });
  // Run blocks here until the program ends; its loops serve the scenario's queued steps meanwhile.
  const int code = program_.Run();
  {
    // The lock pairs with the one in ExitCode, which reads the code from the scenario thread.
    std::lock_guard lock(mutex_);
    exit_code_ = code;
  }
  // Set only after the code is stored, so a reader that sees ended_ finds the code.
  ended_ = true;
  // The scenario may still read (and find the windows gone) until it has finished.
  while (!done) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QThread::msleep(1);
  }
  script.join();
}

void QtUser::Act(std::function<void()> act) {
  // Queued events run in order, so the empty blocking call returns only once act has returned or
  // has opened a nested loop that delivers it; a modal window therefore does not block the
  // scenario.
  QMetaObject::invokeMethod(&context_, std::move(act), Qt::QueuedConnection);
  OnGui([] {});
}

QWidget* QtUser::Input(std::string_view window, std::string_view control) {
  // A missing control fails the scenario, naming the window and control, and null is still
  // returned.
  QWidget* widget = program_.Widget(window, control);
  EXPECT_NE(widget, nullptr) << window << " " << control;
  return widget;
}

void QtUser::Click(std::string_view window, std::string_view control) {
  Act([=, this] { program_.Click(window, control); });
}

void QtUser::RightClick(std::string_view window, std::string_view control) {
  Act([=, this] {
    // The press may open a window of its own, which may end the program.
    QPointer<QWidget> widget = Input(window, control);
    if (widget == nullptr) return;
    QTest::mousePress(widget, Qt::RightButton, {}, QPoint(3, 3));
    if (widget != nullptr) QTest::mouseRelease(widget, Qt::RightButton, {}, QPoint(3, 3));
  });
}

void QtUser::Focus(std::string_view window, std::string_view control) {
  OnGui([=, this] { program_.Focus(window, control); });
}

void QtUser::SelectAll(std::string_view window, std::string_view control) {
  OnGui([=, this] { QTest::keyClick(Input(window, control), Qt::Key_A, Qt::ControlModifier); });
}

void QtUser::CaretToEnd(std::string_view window, std::string_view control) {
  OnGui([=, this] {
    QWidget* box = Input(window, control);
    // In a multi-line box End alone stops at the line's end; Ctrl+End goes to the end of the text.
    if (qobject_cast<QPlainTextEdit*>(box) != nullptr) {
      QTest::keyClick(box, Qt::Key_End, Qt::ControlModifier);
    } else {
      QTest::keyClick(box, Qt::Key_End);
    }
  });
}

void QtUser::Type(std::string_view window, std::string_view control, std::string_view text) {
  // Converted on the scenario thread; the lambda holds its own copy of the QString.
  const QString typed = ToQt(text);
  OnGui([=, this] {
    QWidget* box = Input(window, control);
    for (const QChar character : typed) {
      // QTest names keys for ASCII only; a keyboard layout gives other characters as text.
      if (character.unicode() < 0x80) {
        QTest::keyClick(box, character.toLatin1());
      } else {
        // A non-ASCII character arrives with no key code, only as the event's text.
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(character), {});
      }
    }
  });
}

void QtUser::SetClipboard(std::string_view text) {
  const QString copied = ToQt(text);
  OnGui([=] { QGuiApplication::clipboard()->setText(copied); });
}

void QtUser::PasteClipboard(std::string_view window, std::string_view control) {
  OnGui([=, this] { QTest::keyClick(Input(window, control), Qt::Key_V, Qt::ControlModifier); });
}

void QtUser::Drop(std::string_view window, std::string_view control, std::string_view text) {
  const QString dropped_text = ToQt(text);
  OnGui([=, this] {
    QWidget* box = Input(window, control);
    auto* lines = qobject_cast<QPlainTextEdit*>(box);
    // A plain text edit takes drops on its viewport, so the events are sent there.
    QWidget* target = lines != nullptr ? lines->viewport() : box;
    QMimeData dropped;
    dropped.setText(dropped_text);
    // A drag enter is sent first, since a widget accepts a drop only after accepting the enter;
    // sendEvent is synchronous, so the stack-held mime data outlives both events.
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &drop);
  });
}

void QtUser::CommitInput(std::string_view window, std::string_view control, std::string_view text) {
  const QString committed = ToQt(text);
  OnGui([=, this] {
    // The commit string is inserted as if an input method had finished composing it.
    QInputMethodEvent commit;
    commit.setCommitString(committed);
    QCoreApplication::sendEvent(Input(window, control), &commit);
  });
}

void QtUser::Undo(std::string_view window, std::string_view control) {
  OnGui([=, this] { QTest::keyClick(Input(window, control), Qt::Key_Z, Qt::ControlModifier); });
}

void QtUser::PressEnter(std::string_view window) {
  Act([=, this] {
    QtWindow* native = program_.Toolkit().NativeWindow(window);
    ASSERT_NE(native, nullptr);
    QWidget* focused = QApplication::focusWidget();
    // Return goes to the focused widget when it belongs to this window, otherwise to the window
    // itself.
    QWidget* target = focused != nullptr && focused->window() == native ? focused : native;
    QTest::keyClick(target, Qt::Key_Return);
  });
}

void QtUser::Close(std::string_view window) {
  Act([=, this] {
    QtWindow* native = program_.Toolkit().NativeWindow(window);
    ASSERT_NE(native, nullptr);
    // close() takes the same path as the title bar's close button, so any question on closing
    // still appears.
    native->close();
  });
}

void QtUser::ChooseMenuItem(std::string_view item) {
  Act([=, this] { program_.ChooseMenuItem(item); });
}

void QtUser::AnswerMessageBox(std::string_view button) {
  const QString caption = ToQt(button);
  Act([=, this] { EXPECT_TRUE(program_.AnswerMessageBox(caption)); });
}

void QtUser::DismissMessageBox() {
  Act([] {
    // Each Escape may close and delete the box; the QPointer guards every later step, and close()
    // runs only if the box is still there.
    QPointer<QWidget> box = QApplication::activeModalWidget();
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->windowFlags() & Qt::WindowCloseButtonHint);
    QTest::keyClick(box, Qt::Key_Escape);
    if (box != nullptr && box->focusWidget() != nullptr)
      QTest::keyClick(box->focusWidget(), Qt::Key_Escape);
    if (box != nullptr) box->close();
  });
}

bool QtUser::IsOpen(std::string_view window) {
  return OnGui([=, this] { return program_.IsOpen(window); });
}

std::string QtUser::Title(std::string_view window) {
  return OnGui([=, this] {
    QtWindow* native = program_.Toolkit().NativeWindow(window);
    // A window that is not open reads as "<closed>".
    return native != nullptr ? FromQt(native->windowTitle()) : std::string("<closed>");
  });
}

std::uintptr_t QtUser::Identity(std::string_view window) {
  return OnGui([=, this]() -> std::uintptr_t {
    // The native window's id, not the widget's address, which a new widget may take over.
    QtWindow* native = program_.Toolkit().NativeWindow(window);
    // 0 stands for a window that is not open.
    return native != nullptr ? static_cast<std::uintptr_t>(native->winId()) : 0;
  });
}

std::string QtUser::Shown(std::string_view window, std::string_view control) {
  return OnGui([=, this] { return WithLineFeeds(program_.Shown(window, control)); });
}

bool QtUser::Visible(std::string_view window, std::string_view control) {
  return OnGui([=, this] {
    const QWidget* widget = Input(window, control);
    return widget != nullptr && widget->isVisible();
  });
}

bool QtUser::Enabled(std::string_view window, std::string_view control) {
  return OnGui([=, this] {
    const QWidget* widget = Input(window, control);
    return widget != nullptr && widget->isEnabled();
  });
}

bool QtUser::ReadOnly(std::string_view window, std::string_view control) {
  return OnGui([=, this] {
    QWidget* box = Input(window, control);
    // Widgets other than the two text editors count as not read-only.
    if (auto* lines = qobject_cast<QPlainTextEdit*>(box)) return lines->isReadOnly();
    if (auto* line = qobject_cast<QLineEdit*>(box)) return line->isReadOnly();
    return false;
  });
}

bool QtUser::AllTextSelected(std::string_view window, std::string_view control) {
  return OnGui([=, this] {
    QWidget* box = Input(window, control);
    if (auto* lines = qobject_cast<QPlainTextEdit*>(box)) {
      const QTextCursor cursor = lines->textCursor();
      // characterCount includes the final paragraph separator: "ab" counts 3, so selecting all
      // ends at 2.
      return cursor.selectionStart() == 0 &&
             cursor.selectionEnd() == lines->document()->characterCount() - 1;
    }
    // An empty line edit counts as all selected, since "" equals "".
    if (auto* line = qobject_cast<QLineEdit*>(box)) return line->selectedText() == line->text();
    return false;
  });
}

bool QtUser::StaysOnTop(std::string_view window) {
  return OnGui([=, this] {
    QtWindow* native = program_.Toolkit().NativeWindow(window);
    return native != nullptr && (native->windowFlags() & Qt::WindowStaysOnTopHint);
  });
}

int QtUser::FontPoints(std::string_view window, std::string_view control) {
  return OnGui([=, this] {
    const QWidget* widget = Input(window, control);
    if (widget == nullptr) return 0;
    const QFont font = widget->font();
    // A non-positive pixel size means the font was set in points; otherwise pixels are converted,
    // e.g. 16 px at 96 dpi gives lround(16 × 72 / 96) = 12.
    if (font.pixelSize() <= 0) return font.pointSize();
    const double dpi = QGuiApplication::primaryScreen()->logicalDotsPerInchY();
    return static_cast<int>(std::lround(font.pixelSize() * 72 / dpi));
  });
}

std::optional<std::string> QtUser::MessageBoxText() {
  return OnGui([this]() -> std::optional<std::string> {
    const QString text = program_.MessageBoxText();
    // An empty text means no message box is open.
    if (text.isEmpty()) return std::nullopt;
    return FromQt(text);
  });
}

std::string QtUser::Clipboard() {
  return OnGui([] { return FromQt(QGuiApplication::clipboard()->text()); });
}

bool QtUser::FileBesideProgram(std::string_view name) {
  // Checked straight from the scenario thread, since it reads only the file system.
  return QFileInfo::exists(ToQt(program_.SettingsFolder() + "/" + std::string(name)));
}

bool QtUser::WaitFor(const std::function<bool()>& condition) {
  // Polls every 10 ms for at most 10 seconds on the scenario thread; a condition that reads the
  // GUI goes through its own blocking calls.
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

void QtUser::Pause(std::chrono::milliseconds duration) {
  // Only the scenario thread sleeps; the program keeps running.
  std::this_thread::sleep_for(duration);
}

std::optional<int> QtUser::ExitCode() {
  // If the program has not ended within WaitFor's 10 seconds, the code is still empty and nullopt
  // is returned.
  WaitFor([this] { return ended_.load(); });
  std::lock_guard lock(mutex_);
  return exit_code_;
}

}  // namespace qelvano::scenarios
