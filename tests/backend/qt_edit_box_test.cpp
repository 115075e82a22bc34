// Edit boxes on the Qt backend: every edit is the user's input reported to the model, which alone
// changes the text; the box shows the model's text and selection, mapped at the backend's edge.
#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <algorithm>

#include "platform/qt/text_convert.hpp"
#include "test_windows.hpp"

namespace qelvano {
namespace {

const std::string kBeyondBmp = "\U0001F600";  // one character, a surrogate pair in Qt

// The program's positions against the box's: CR LF is two characters and one line break in a box
// of lines, a lone CR one and one, a character beyond the BMP one and two.
TEST(TextConvert, CountsLineBreaksAndPairsAsTheProgramAndTheBoxEachDo) {
  struct Case {
    std::string text;
    bool lines;
    int characters;
    int units;
  };
  const std::string pair = kBeyondBmp;
  for (const Case& c :
       {Case{"ab\r\ncd", true, 2, 2}, Case{"ab\r\ncd", true, 4, 3}, Case{"ab\r\ncd", true, 6, 5},
        Case{"ab\r\ncd", false, 4, 4}, Case{"8\r9", true, 2, 2}, Case{"8\r9", true, 3, 3},
        Case{"7\r\n8\r9", true, 4, 3}, Case{"7\r\n8\r9", true, 6, 5}, Case{"\r\r\n", true, 1, 1},
        Case{"\r\r\n", true, 3, 2}, Case{"a" + pair + "b", false, 2, 3},
        Case{"a" + pair + "b", true, 3, 4}, Case{pair + "\r\n" + pair, true, 3, 3},
        Case{pair + "\r\n" + pair, true, 4, 5}}) {
    const std::string name = ::testing::PrintToString(c.text) + " at " +
                             std::to_string(c.characters) + (c.lines ? " in lines" : "");
    EXPECT_EQ(ToQtPosition(c.text, c.characters, c.lines), c.units) << name;
    EXPECT_EQ(FromQtPosition(c.text, c.units, c.lines), c.characters) << name;
  }
  // Between the halves of a pair is before the pair; between CR and LF is after the break.
  EXPECT_EQ(FromQtPosition("a" + pair + "b", 2, true), 1);
  EXPECT_EQ(ToQtPosition("ab\r\ncd", 3, true), 3);
  // Past the end is the end.
  EXPECT_EQ(FromQtPosition("8\r9", 7, true), 3);
  EXPECT_EQ(ToQtLines("7\r\n8\r9\n"), "7\n8\n9\n");
}

// The caret and selection the program sets are shown at the right place in the box, and where
// the user puts them is where the typing lands in the program's text.
TEST_F(QtBackend, TheBoxOfLinesShowsAndReportsTheSelectionAroundBreaksAndPairs) {
  gui.OpenModeless("面板");
  auto* lines = static_cast<QPlainTextEdit*>(Widget("面板", "文本"));
  Focus("面板", "文本");
  struct Case {
    std::string text;
    int start, end;              // the program's characters
    int shown_start, shown_end;  // the box's positions
    std::string typed;           // after "x" typed over the selection
  };
  const std::string pair = kBeyondBmp;
  for (const Case& c : {
           Case{"ab\r\ncd", 4, 4, 3, 3, "ab\r\nxcd"},
           Case{"8\r9", 2, 2, 2, 2, "8\rx9"},
           Case{"7\r\n8\r9", 4, 4, 3, 3, "7\r\n8x\r9"},
           Case{"7\r\n8\r9", 6, 6, 5, 5, "7\r\n8\r9x"},
           Case{"7\r\n8\r9", 3, 6, 2, 5, "7\r\nx"},
           Case{"a" + pair + "\r\nb", 2, 2, 3, 3, "a" + pair + "x\r\nb"},
           Case{pair + "\r\n" + pair, 3, 4, 3, 5, pair + "\r\nx"},
       }) {
    const std::string name = ::testing::PrintToString(c.text) + " " + std::to_string(c.start) +
                             "-" + std::to_string(c.end);
    gui.SetText("面板", "文本", c.text);
    gui.SetTextSelection("面板", "文本", c.start, c.end);
    EXPECT_EQ(lines->textCursor().selectionStart(), c.shown_start) << name;
    EXPECT_EQ(lines->textCursor().selectionEnd(), c.shown_end) << name;

    // The user selects the same in the box, where the program's caret is elsewhere.
    gui.SetTextSelection("面板", "文本", 0, 0);
    QTextCursor cursor = lines->textCursor();
    cursor.setPosition(c.shown_start);
    cursor.setPosition(c.shown_end, QTextCursor::KeepAnchor);
    lines->setTextCursor(cursor);
    QTest::keyClick(lines, Qt::Key_X);
    EXPECT_EQ(gui.Text("面板", "文本"), c.typed) << name;
    EXPECT_EQ(lines->textCursor().position(), c.shown_start + 1) << name;
  }
}

// Pasted text goes to the model as it is on the clipboard: a lone CR stays in the program's
// text, shows as a line break, and the caret stands after what came in.
TEST_F(QtBackend, ALoneCrPastedAtTheEndStaysAndTheCaretFollowsWhatCameIn) {
  gui.OpenModeless("面板");
  auto* lines = static_cast<QPlainTextEdit*>(Widget("面板", "文本"));
  Focus("面板", "文本");
  gui.SetText("面板", "文本", "7\r\n");
  gui.SetTextSelection("面板", "文本", 3, 3);
  QGuiApplication::clipboard()->setText("8\r9");
  QTest::keyClick(lines, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(gui.Text("面板", "文本"), "7\r\n8\r9");
  EXPECT_EQ(lines->toPlainText(), "7\n8\n9");
  EXPECT_EQ(lines->textCursor().position(), 5);
  QTest::keyClick(lines, Qt::Key_X);
  EXPECT_EQ(gui.Text("面板", "文本"), "7\r\n8\r9x");
  // Backspace takes the lone CR as one character.
  QTest::keyClick(lines, Qt::Key_Left);
  QTest::keyClick(lines, Qt::Key_Left);
  QTest::keyClick(lines, Qt::Key_Backspace);
  EXPECT_EQ(gui.Text("面板", "文本"), "7\r\n89x");
  EXPECT_EQ(lines->toPlainText(), "7\n89x");
  EXPECT_EQ(lines->textCursor().position(), 3);
}

TEST_F(QtBackend, TypingFollowsTheBoxRulesAndEveryEditReachesTheModel) {
  Record("面板", "数框", EventKind::ContentChanged);
  gui.OpenModeless("面板");
  auto* number = static_cast<QLineEdit*>(Widget("面板", "数框"));
  QTest::keyClicks(number, "a-12x3456");
  EXPECT_EQ(gui.Text("面板", "数框"), "-1234");
  EXPECT_EQ(number->text(), "-1234");
  EXPECT_EQ(std::count(events.begin(), events.end(), "change 数框"), 5);
  // What the widget changes on its own is put back by the model's push after the next input,
  // also one the model refuses.
  number->insert("9");
  QTest::keyClick(number, Qt::Key_X);
  EXPECT_EQ(number->text(), "-1234");
  EXPECT_EQ(gui.Text("面板", "数框"), "-1234");
  // Text the program writes is shown whole, beyond the typing limit.
  gui.SetText("面板", "数框", "-2147483648");
  EXPECT_EQ(number->text(), "-2147483648");

  auto* lines = static_cast<QPlainTextEdit*>(Widget("面板", "文本"));
  Focus("面板", "文本");
  QTest::keyClicks(lines, "AbC");
  EXPECT_EQ(gui.Text("面板", "文本"), "abc");
  // Enter in an editable multi-line box is a line break, counted against the limit.
  QTest::keyClick(lines, Qt::Key_Return);
  QTest::keyClicks(lines, "defghij");
  EXPECT_EQ(gui.Text("面板", "文本"), "abc\r\ndef");
  EXPECT_EQ(lines->toPlainText(), "abc\ndef");
}

TEST_F(QtBackend, PasteDropInputMethodAndUndoFollowTheSameRulesAsTyping) {
  gui.OpenModeless("面板");
  auto* number = static_cast<QLineEdit*>(Widget("面板", "数框"));
  Focus("面板", "数框");
  // Pasted text is not filtered, but the length limit holds, for every way of pasting.
  QGuiApplication::clipboard()->setText("1x23456");
  QTest::keyClick(number, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(gui.Text("面板", "数框"), "1x234");
  EXPECT_EQ(number->text(), "1x234");
  gui.SetText("面板", "数框", "");
  QTest::keyClick(number, Qt::Key_Insert, Qt::ShiftModifier);
  EXPECT_EQ(gui.Text("面板", "数框"), "1x234");
  // An input method's commit is typing: a full-width digit or a letter is refused.
  gui.SetText("面板", "数框", "");
  QInputMethodEvent commit;
  commit.setCommitString(QStringLiteral("1a２3"));
  QCoreApplication::sendEvent(number, &commit);
  EXPECT_EQ(gui.Text("面板", "数框"), "13");
  EXPECT_EQ(number->text(), "13");

  // Text dropped on the multi-line box obeys its limit of 8.
  auto* lines = static_cast<QPlainTextEdit*>(Widget("面板", "文本"));
  Focus("面板", "文本");
  QMimeData dropped;
  dropped.setText("abcdefghijk");
  QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(lines->viewport(), &enter);
  QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(lines->viewport(), &drop);
  EXPECT_EQ(gui.Text("面板", "文本"), "abcdefgh");
  EXPECT_EQ(lines->toPlainText(), "abcdefgh");
  // Undo goes back to the text before the drop; Cut removes the selection from the model.
  QTest::keyClick(lines, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(gui.Text("面板", "文本"), "");
  gui.SetText("面板", "文本", "xyz");
  lines->selectAll();
  QTest::keyClick(lines, Qt::Key_X, Qt::ControlModifier);
  EXPECT_EQ(gui.Text("面板", "文本"), "");
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "xyz");
}

TEST_F(QtBackend, LeavingANumberBoxShowsItsNumberInCanonicalForm) {
  gui.OpenModeless("面板");
  Focus("面板", "数框");
  QTest::keyClicks(Widget("面板", "数框"), "007");
  QTest::mouseClick(Widget("面板", "普通"), Qt::LeftButton);
  EXPECT_EQ(gui.Text("面板", "数框"), "7");
  EXPECT_EQ(static_cast<QLineEdit*>(Widget("面板", "数框"))->text(), "7");
}

// Only the model changes a box's text: no key makes the box show text the model does not hold,
// whether the key is an edit the model knows, one it refuses, or one only Qt knows (deleting a
// word, typing with Ctrl and Alt held).
TEST_F(QtBackend, NoKeyMakesABoxShowOtherTextThanTheModels) {
  gui.OpenModeless("面板");
  std::vector<int> keys = {Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Tab,  Qt::Key_Backtab,
                           Qt::Key_Insert,    Qt::Key_Return, Qt::Key_Home, Qt::Key_Left};
  // Qt names no key by a lower-case letter.
  for (int key = Qt::Key_Space; key <= Qt::Key_AsciiTilde; ++key) {
    if (key < 'a' || key > 'z') keys.push_back(key);
  }
  const Qt::KeyboardModifiers held[] = {Qt::NoModifier,
                                        Qt::ShiftModifier,
                                        Qt::ControlModifier,
                                        Qt::AltModifier,
                                        Qt::ControlModifier | Qt::ShiftModifier,
                                        Qt::ControlModifier | Qt::AltModifier,
                                        Qt::AltModifier | Qt::ShiftModifier,
                                        Qt::MetaModifier};
  for (const char* box : {"数框", "文本"}) {
    QWidget* widget = Widget("面板", box);
    const bool multi_line = qobject_cast<QPlainTextEdit*>(widget) != nullptr;
    const auto shown = [&] {
      return FromQt(multi_line ? static_cast<QPlainTextEdit*>(widget)->toPlainText()
                               : static_cast<QLineEdit*>(widget)->text());
    };
    for (const int key : keys) {
      for (const Qt::KeyboardModifiers modifiers : held) {
        gui.SetText("面板", box, "ab cd");
        gui.SetTextSelection("面板", box, 3, 3);
        QTest::keyClick(widget, static_cast<Qt::Key>(key), modifiers);
        const std::string text = gui.Text("面板", box);
        EXPECT_EQ(shown(), FromQt(multi_line ? ToQtLines(text) : ToQt(text)))
            << box << " key " << std::hex << key << " with " << modifiers.toInt();
      }
    }
    // The shortcuts stay the widget's.
    gui.SetText("面板", box, "ab cd");
    QTest::keyClick(widget, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(widget, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(FromQt(QGuiApplication::clipboard()->text()), "ab cd") << box;
  }
}

// The model pushes a box's text and selection after every input; what the box shows already it
// leaves as it is: the view keeps its scroll, and a selection its caret end.
TEST_F(QtBackend, APushOfWhatTheBoxShowsKeepsItsScrollAndCaret) {
  gui.OpenModeless("面板");
  auto* lines = static_cast<QPlainTextEdit*>(Widget("面板", "文本"));
  Focus("面板", "文本");
  std::string many;
  for (int line = 1; line <= 30; ++line)
    many += std::to_string(line) + "\r\n";
  gui.SetText("面板", "文本", many);  // beyond the box's limit: typing is refused
  gui.SetTextSelection("面板", "文本", 0, 0);
  QScrollBar* scroll = lines->verticalScrollBar();
  ASSERT_GT(scroll->maximum(), 0);
  scroll->setValue(scroll->maximum());
  QTest::keyClick(lines, Qt::Key_X);
  EXPECT_EQ(gui.Text("面板", "文本"), many);
  EXPECT_EQ(scroll->value(), scroll->maximum());
  EXPECT_EQ(lines->textCursor().position(), 0);

  // Selected from its end back: leaving the box reports the selection, and the caret stays put.
  gui.SetText("面板", "文本", "abc");
  gui.SetTextSelection("面板", "文本", 3, 3);
  QTest::keyClick(lines, Qt::Key_Left, Qt::ShiftModifier);
  QTest::keyClick(lines, Qt::Key_Left, Qt::ShiftModifier);
  Widget("面板", "普通")->setFocus(Qt::TabFocusReason);
  ASSERT_TRUE(WaitFor([&] { return gui.FindOpen("面板")->focus == "普通"; }));
  EXPECT_EQ(lines->textCursor().anchor(), 3);
  EXPECT_EQ(lines->textCursor().position(), 1);
}

}  // namespace
}  // namespace qelvano
