// The program on the Qt backend: the main window's menu without a mouse. The menu key and
// Shift+F10 open it at the focused control with its first item selected; a long press on a
// display opens it where the finger is, and a short tap on a button stays a click.
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPointingDevice>
#include <QTest>
#include <memory>

#include "program_driver.hpp"
#include "ui/names.hpp"

namespace qelvano {
namespace {

using namespace names;

QMenu* OpenMenu() {
  return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

// The menu hangs 3 pixels right of and below the given screen point, first item active.
void ExpectKeyboardMenuAt(QPoint corner) {
  QMenu* menu = OpenMenu();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->pos(), corner + QPoint(3, 3));
  ASSERT_EQ(menu->actions().size(), 6);
  EXPECT_EQ(menu->activeAction(), menu->actions().front());
  EXPECT_EQ(menu->actions().at(3)->text(), QStringLiteral("设置"));
}

QPoint BottomLeft(const QWidget* widget) {
  return widget->mapToGlobal(QPoint(0, widget->height()));
}

TEST(QtProgramMenuWithoutMouse, KeysAndLongPressOpenTheMenuAndATapStillClicks) {
  QtProgram program;
  const std::unique_ptr<QPointingDevice> finger(
      QTest::createTouchDevice(QInputDevice::DeviceType::TouchScreen));
  QWidget* stash = nullptr;
  QWidget* draw = nullptr;
  QWidget* display = nullptr;
  program.When([&] { return program.IsOpen(kMainWindow); },
               [&] {
                 stash = program.Widget(kMainWindow, kStashButton);
                 draw = program.Widget(kMainWindow, kDrawButton);
                 display = program.Widget(kMainWindow, kDisplays[1]);
                 program.Focus(kMainWindow, kStashButton);
                 QTest::keyClick(stash, Qt::Key_F10, Qt::ShiftModifier);
               });
  // Three times down from the first item is 设置, and Enter chooses it.
  program.When([&] { return OpenMenu() != nullptr; },
               [&] {
                 ExpectKeyboardMenuAt(BottomLeft(stash));
                 for (int i = 0; i < 3; ++i)
                   QTest::keyClick(OpenMenu(), Qt::Key_Down);
                 QTest::keyClick(OpenMenu(), Qt::Key_Return);
               });
  program.When([&] { return program.IsOpen(kSettingsWindow); },
               [&] { program.Click(kSettingsWindow, kCancelButton); });
  // The menu key reaches the focused control as a keyboard context-menu request.
  program.When([&] { return !program.IsOpen(kSettingsWindow); },
               [&] {
                 program.Focus(kMainWindow, kDrawButton);
                 QContextMenuEvent menu_key(QContextMenuEvent::Keyboard, QPoint(), QPoint());
                 QApplication::sendEvent(draw, &menu_key);
               });
  program.When([&] { return OpenMenu() != nullptr; },
               [&] {
                 ExpectKeyboardMenuAt(BottomLeft(draw));
                 QTest::keyClick(OpenMenu(), Qt::Key_Escape);
               });
  const QPoint held(30, 40);
  program.When([&] { return OpenMenu() == nullptr; },
               [&] { QTest::touchEvent(display, finger.get()).press(0, held, display); });
  program.When([&] { return OpenMenu() != nullptr; },
               [&] {
                 EXPECT_EQ(OpenMenu()->pos(), display->mapToGlobal(held) + QPoint(3, 3));
                 QTest::keyClick(OpenMenu(), Qt::Key_Escape);
               });
  program.When([&] { return OpenMenu() == nullptr; },
               [&] {
                 QTest::touchEvent(display, finger.get()).release(0, held, display);
                 EXPECT_EQ(program.Shown(kMainWindow, kDrawButton), "抽取(1)");
                 QTest::touchEvent(draw, finger.get()).press(1, QPoint(20, 10), draw);
                 QTest::touchEvent(draw, finger.get()).release(1, QPoint(20, 10), draw);
               });
  program.When([&] { return program.Shown(kMainWindow, kDrawButton) == "抽取(2)"; },
               [&] {
                 EXPECT_EQ(OpenMenu(), nullptr);
                 program.ChooseMenuItem(kMenuExit);
               });
  EXPECT_EQ(program.Run(), 0);
}

}  // namespace
}  // namespace qelvano
