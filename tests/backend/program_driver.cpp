/*
 * Runs the real program under Qt for tests, driven by a script of steps. Each step pairs a
 * readiness check with an action, and the event loop polls the script while RunProgram runs the
 * program on the test's platform parts. Run records the Program once it starts. Poll takes the
 * front step only when a program exists and that step's check holds, so steps run strictly in
 * order. The helpers read, click, focus, pick menu items and answer message boxes through the
 * toolkit's native windows, and Do acts on the Program inside the loop's guard.
 */
#include "program_driver.hpp"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/qt/qt_window.hpp"
#include "platform/qt/text_convert.hpp"
#include "ui/names.hpp"

namespace qelvano {

// An unset variable gives nullopt, so it stays distinct from one set to an empty value.
std::optional<std::string> FolderProcess::Environment(const std::string& name) {
  const char* value = std::getenv(name.c_str());
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

QtProgram::QtProgram() : process_(folder_.filePath("qelvano").toStdString()) {}

// Steps queue in call order, and returning *this lets a script chain them; Then adds a step that
// is ready at once.
QtProgram& QtProgram::When(std::function<bool()> ready, std::function<void()> act) {
  steps_.push_back({std::move(ready), std::move(act)});
  return *this;
}

QtProgram& QtProgram::Then(std::function<void()> act) {
  return When([] { return true; }, std::move(act));
}

void QtProgram::Poll() {
  // A fresh timer each time: Qt does not fire a timer again while its own slot waits in a
  // nested loop, and a step may open a modal window.
  if (running_) QTimer::singleShot(10, &context_, [this] { Poll(); });
  // A ready step behind an unready front step still waits, which keeps the script's order.
  if (program_ == nullptr || steps_.empty() || !steps_.front().ready()) return;
  // Taken off first: the step may wait in a nested loop while the next one polls.
  Step step = std::move(steps_.front());
  steps_.pop_front();
  step.act();
}

int QtProgram::Run(std::vector<std::string> arguments) {
  running_ = true;
  // Only the first poll is scheduled here; after that, Poll reschedules itself while running_
  // holds.
  QTimer::singleShot(10, &context_, [this] { Poll(); });
  QElapsedTimer clock;
  QTimer watchdog;
  watchdog.setInterval(100);
  QObject::connect(&watchdog, &QTimer::timeout, &watchdog, [&] {
    // The clock starts with Run, so at 20000 ms with a program up the watchdog marks the run
    // stalled and exits the program with code 99; it checks every 100 ms.
    if (clock.elapsed() < 20000 || program_ == nullptr) return;
    stalled_ = true;
    Do([](Program& program) { program.gui.RuntimeExit(99); });
  });
  clock.start();
  watchdog.start();
  const Platform platform{loop_, toolkit_, sound_, speech_, guard_, launcher_, files_, process_};
  // The Program is recorded before before_start_ runs, so that hook may already use Do.
  const int code = RunProgram(platform, arguments, [this](Program& program) {
    program_ = &program;
    if (before_start_) before_start_(program);
  });
  // Cleared after the program returns, so a late poll or watchdog tick touches no dead Program;
  // running_ false stops Poll rescheduling.
  program_ = nullptr;
  running_ = false;
  EXPECT_FALSE(stalled_) << "the script stalled with " << steps_.size() << " steps left";
  EXPECT_TRUE(steps_.empty());
  return code;
}

bool QtProgram::IsOpen(std::string_view window) const {
  return toolkit_.NativeWindow(window) != nullptr;
}

QWidget* QtProgram::Widget(std::string_view window, std::string_view control) const {
  QtWindow* native = toolkit_.NativeWindow(window);
  return native != nullptr ? native->ControlWidget(control) : nullptr;
}

std::string QtProgram::Shown(std::string_view window, std::string_view control) {
  toolkit_.ShowPendingChanges();
  QWidget* widget = Widget(window, control);
  // The casts are tried in this order; a missing or unreadable widget records a failure and reads
  // as empty.
  if (auto* label = qobject_cast<QLabel*>(widget)) return FromQt(label->text());
  if (auto* button = qobject_cast<QAbstractButton*>(widget)) return FromQt(button->text());
  if (auto* line = qobject_cast<QLineEdit*>(widget)) return FromQt(line->text());
  if (auto* lines = qobject_cast<QPlainTextEdit*>(widget)) return FromQt(lines->toPlainText());
  ADD_FAILURE() << "nothing to read in " << control;
  return {};
}

void QtProgram::Click(std::string_view window, std::string_view control) {
  QWidget* widget = Widget(window, control);
  ASSERT_NE(widget, nullptr) << control;
  // Clicks 8 px in from the left edge, halfway down: on a 30 px tall button, at (8, 15).
  QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(8, widget->height() / 2));
}

void QtProgram::Focus(std::string_view window, std::string_view control) {
  QtWindow* native = toolkit_.NativeWindow(window);
  ASSERT_NE(native, nullptr);
  native->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(native));
  Widget(window, control)->setFocus(Qt::MouseFocusReason);
  // Waits until the program's own record of the window shows the focus, not just Qt.
  ASSERT_TRUE(QTest::qWaitFor([&] { return program_->gui.FindOpen(window)->focus == control; }));
}

void QtProgram::ChooseMenuItem(std::string_view item) {
  QtWindow* main = toolkit_.NativeWindow(names::kMainWindow);
  ASSERT_NE(main, nullptr);
  // The menu opens on the press and waits in its own loop: choose from that loop once the menu is
  // up, which a loaded machine may take a while to show.
  auto* poll = new QTimer(main);
  auto since = std::make_shared<QElapsedTimer>();
  since->start();
  // The item is copied because the view may not outlive this call; the poll gives up with a
  // failure after 20000 ms without a menu.
  QObject::connect(poll, &QTimer::timeout, poll, [poll, since, item = std::string(item)] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (menu == nullptr && since->elapsed() < 20000) return;
    poll->deleteLater();
    poll->stop();
    ASSERT_NE(menu, nullptr) << "no menu opened";
    for (QAction* action : menu->actions()) {
      if (action->text() == ToQt(item)) {
        menu->setActiveAction(action);
        QTest::keyClick(menu, Qt::Key_Return);
        return;
      }
    }
    ADD_FAILURE() << "no menu item " << item;
  });
  poll->start(10);
  // Press and release land 4 px inside the bottom-right corner: at (396, 296) on a 400×300 window.
  QTest::mousePress(main, Qt::RightButton, {}, QPoint(main->width() - 4, main->height() - 4));
  QTest::mouseRelease(main, Qt::RightButton, {}, QPoint(main->width() - 4, main->height() - 4));
}

bool QtProgram::AnswerMessageBox(const QString& caption) {
  auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
  // No modal box yet returns false without a failure, so a step can wait for it.
  if (box == nullptr) return false;
  for (QAbstractButton* button : box->buttons()) {
    if (button->text() == caption) {
      QTest::mouseClick(button, Qt::LeftButton);
      return true;
    }
  }
  ADD_FAILURE() << "no button " << caption.toStdString();
  return false;
}

QString QtProgram::MessageBoxText() const {
  auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
  return box != nullptr ? box->text() : QString();
}

void QtProgram::Do(const std::function<void(Program&)>& action) {
  ASSERT_NE(program_, nullptr);
  // Only valid while Run has a Program; the action runs inside the loop's guard.
  loop_.Guard([&] { action(*program_); });
}

}  // namespace qelvano
