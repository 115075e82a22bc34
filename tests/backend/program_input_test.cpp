// The program on the Qt backend: every way text gets into a box obeys the box's rules (paste from
// the keyboard, a drop, an input method's commit).
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTest>

#include "platform/qt/qt_window.hpp"
#include "program_driver.hpp"
#include "ui/names.hpp"

namespace qelvano {
namespace {

using namespace names;

TEST(QtProgramScenarios, PasteDropAndInputMethodObeyTheBoxLimits) {
  QtProgram program;
  // The text is 2100 characters, 100 more than the stash box takes, so each way in below must
  // visibly cut it to 2000.
  const QString long_text(2100, QChar('7'));
  program.When([&] { return program.IsOpen(kMainWindow); },
               [&] { program.Click(kMainWindow, kShowStashButton); });
  program.When(
      [&] { return program.IsOpen(kStashWindow); },
      [&] {
        auto* edit = static_cast<QPlainTextEdit*>(program.Widget(kStashWindow, kStashEdit));
        // Focus comes first so that Ctrl+V reaches the edit through its window's focus, as a
        // user's paste would.
        program.Focus(kStashWindow, kStashEdit);
        QGuiApplication::clipboard()->setText(long_text);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        // The paste keeps only the first 2000 of the 2100 characters.
        EXPECT_EQ(edit->toPlainText().size(), 2000);
        // The box is already full at 2000 characters; after the drop of 2100 more it must still
        // hold exactly 2000.
        edit->selectAll();
        QMimeData dropped;
        dropped.setText(long_text);
        // The enter event goes first, as a real drag sends it before the drop.
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &dropped, Qt::LeftButton,
                              Qt::NoModifier);
        // QPlainTextEdit is a scroll area, so drag and drop events go to its viewport, not to the
        // edit itself.
        QCoreApplication::sendEvent(edit->viewport(), &enter);
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(edit->viewport(), &drop);
        EXPECT_EQ(edit->toPlainText().size(), 2000);
        // Closing with changed text raises a question, which the next step waits for through
        // MessageBoxText.
        program.Toolkit().NativeWindow(kStashWindow)->close();
      });
  program.When([&] { return !program.MessageBoxText().isEmpty(); },
               [&] { EXPECT_TRUE(program.AnswerMessageBox("否")); });
  program.When([&] { return !program.IsOpen(kStashWindow); },
               [&] { program.ChooseMenuItem(kMenuSettings); });
  program.When([&] { return program.IsOpen(kSettingsWindow); },
               [&] {
                 auto* box = static_cast<QLineEdit*>(program.Widget(kSettingsWindow, kMaxBox));
                 program.Click(kSettingsWindow, kMaxBox);
                 // An input method's commit of full-width digits: what typing them gives.
                 box->selectAll();
                 // A QInputMethodEvent carrying only a commit string is what an input method sends
                 // when it finishes a word; it replaces the selected text.
                 QInputMethodEvent commit;
                 commit.setCommitString(QStringLiteral("２５０００"));
                 QCoreApplication::sendEvent(box, &commit);
                 // The full-width digits do not end as the 20000 that ASCII 25000 gives in the
                 // typing scenario; the box still shows "60".
                 EXPECT_EQ(program.Shown(kSettingsWindow, kMaxBox), "60");
                 // Nine pasted digits: the first five, then the 20000 rule.
                 box->selectAll();
                 QGuiApplication::clipboard()->setText("123456789");
                 QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
                 // 12345 is under 20000, so it stands and the limit label stays hidden.
                 EXPECT_EQ(program.Shown(kSettingsWindow, kMaxBox), "12345");
                 EXPECT_TRUE(program.Widget(kSettingsWindow, kLimitLabel)->isHidden());
                 box->selectAll();
                 QGuiApplication::clipboard()->setText("987654321");
                 QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
                 // The first five digits, 98765, are over 20000, so the box shows 20000 and the
                 // limit label appears.
                 EXPECT_EQ(program.Shown(kSettingsWindow, kMaxBox), "20000");
                 EXPECT_FALSE(program.Widget(kSettingsWindow, kLimitLabel)->isHidden());
                 // Cancel closes the window, and the next step waits for that before it exits.
                 program.Click(kSettingsWindow, kCancelButton);
               });
  program.When([&] { return !program.IsOpen(kSettingsWindow); },
               [&] { program.ChooseMenuItem(kMenuExit); });
  // 0 is the exit code after the exit menu item; a stalled script would give 99 instead.
  EXPECT_EQ(program.Run(), 0);
}

}  // namespace
}  // namespace qelvano
