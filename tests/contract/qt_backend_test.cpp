// The contract on the Qt backend: what it reads is each QWidget's own state, turned into the
// model's terms here (a box of lines holds LF where the model has CR LF; Qt counts UTF-16 units);
// the user's input is QTest's key presses and clicks, and the clipboard with Ctrl+V.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <cmath>

#include "contract/contract.hpp"
#include "contract/contract_window.hpp"
#include "platform/qt/qt_event_loop.hpp"
#include "platform/qt/qt_toolkit.hpp"
#include "platform/qt/qt_window.hpp"

namespace qelvano::contract {
namespace {

std::string Utf8(const QString& text) {
  return text.toUtf8().toStdString();
}

// Characters in the first `units` UTF-16 units of the widget's text; in a box of lines each LF
// stands for the model's CR LF.
int Characters(const QString& text, int units, bool lines) {
  // Counts one step per character, not per UTF-16 unit, and stops at `units` or at the end of the
  // text, whichever comes first.
  int characters = 0;
  for (int at = 0; at < units && at < text.size(); ++at) {
    // A surrogate pair is one character: the loop steps over its low half. The test looks at the
    // whole text, not at `units`, so a position between the two halves counts the whole pair.
    if (text[at].isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate()) ++at;
    // This reads as (lines && LF) ? 2 : 1. For example, "a\nb" with the caret at unit 3 in a box
    // of lines gives 1 + 2 + 1 = 4, matching the model's "a\r\nb".
    characters += lines && text[at] == QChar('\n') ? 2 : 1;
  }
  return characters;
}

// The members are built in the order they are declared: the loop, then the toolkit on it, then the
// model on both. The window is fetched only once the model has opened it.
class QtBackend final : public Backend {
 public:
  QtBackend() {
    // Opens the contract window through the model, then waits until Qt has really shown it, so
    // that later clicks and key presses land on laid-out widgets.
    gui_.OpenModeless(kWindow);
    window_ = toolkit_.NativeWindow(kWindow);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window_));
  }

  Gui& Model() override { return gui_; }
  // An unknown control yields a default Shown. Widget has already recorded the test failure.
  Shown Read(std::string_view control) override {
    QWidget* widget = Widget(control);
    if (widget == nullptr) return {};
    Shown shown;
    // Visible relative to the window, so the answer does not depend on whether the top-level
    // window is on screen.
    shown.visible = widget->isVisibleTo(window_);
    shown.enabled = widget->isEnabled();
    const double dpi = QGuiApplication::primaryScreen()->logicalDotsPerInchY();
    // Pixels to points: 16 px at 96 dpi gives 16 × 72 / 96 = 12 pt.
    shown.font_points = static_cast<int>(std::lround(widget->font().pixelSize() * 72.0 / dpi));
    const QColor ink = widget->palette().color(QPalette::WindowText);
    shown.text_colour = Rgb(static_cast<unsigned>(ink.red()), static_cast<unsigned>(ink.green()),
                            static_cast<unsigned>(ink.blue()));
    if (auto* line = qobject_cast<QLineEdit*>(widget)) {
      const QString text = line->text();
      // With nothing selected, both ends sit at the cursor, so an empty selection marks the caret.
      // Qt's positions here are UTF-16 units.
      const int from = line->hasSelectedText() ? line->selectionStart() : line->cursorPosition();
      const int to = line->hasSelectedText() ? line->selectionEnd() : from;
      shown.text = Utf8(text);
      shown.selection_start = Characters(text, from, false);
      shown.selection_end = Characters(text, to, false);
    } else if (auto* lines = qobject_cast<QPlainTextEdit*>(widget)) {
      const QString text = lines->toPlainText();
      // Only the text handed out gets CR LF. The positions below are counted on the LF text, with
      // each LF counted as 2.
      shown.text = Utf8(QString(text).replace(QChar('\n'), QStringLiteral("\r\n")));
      shown.selection_start = Characters(text, lines->textCursor().selectionStart(), true);
      shown.selection_end = Characters(text, lines->textCursor().selectionEnd(), true);
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
      shown.text = Utf8(button->text());
      shown.checked = button->isChecked();
    } else if (auto* label = qobject_cast<QLabel*>(widget)) {
      shown.text = Utf8(label->text());
    } else if (auto* list = qobject_cast<QListWidget*>(widget)) {
      for (int row = 0; row < list->count(); ++row)
        shown.items.push_back(Utf8(list->item(row)->text()));
      const QList<QListWidgetItem*> chosen = list->selectedItems();
      // -1 when nothing is chosen; otherwise the row of the first chosen item.
      shown.selected = chosen.isEmpty() ? -1 : list->row(chosen.constFirst());
    } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
      for (int row = 0; row < combo->count(); ++row)
        shown.items.push_back(Utf8(combo->itemText(row)));
      shown.selected = combo->currentIndex();
    } else if (auto* tabs = qobject_cast<QTabWidget*>(widget)) {
      shown.current_page = tabs->currentIndex();
    }
    return shown;
  }

  void Focus(std::string_view control) override {
    // A widget only reports focus once its window is active, so the wait below could never succeed
    // in an inactive window.
    window_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_));
    QWidget* widget = Widget(control);
    // ASSERT_TRUE ends the method on a timeout, so a failed focus does not fall through silently.
    widget->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([&] { return widget->hasFocus(); }));
  }
  void Type(std::string_view control, std::string_view text) override {
    // Each character goes to the widget as its own key press and release.
    QTest::keyClicks(Widget(control), QString::fromUtf8(text.data(), Size(text)));
    Settle();
  }
  void CaretToEnd(std::string_view control) override {
    QWidget* box = Widget(control);
    const bool lines = qobject_cast<QPlainTextEdit*>(box) != nullptr;
    // In a box of lines, plain End only reaches the end of the current line, so it takes Ctrl+End
    // to reach the end of the text. A line box needs just End.
    QTest::keyClick(box, Qt::Key_End, lines ? Qt::ControlModifier : Qt::NoModifier);
    Settle();
  }
  void CaretLeft(std::string_view control) override { Key(control, Qt::Key_Left); }
  void SetClipboard(std::string_view text) override {
    // Nothing is sent to a widget here, so there is nothing to settle.
    QGuiApplication::clipboard()->setText(QString::fromUtf8(text.data(), Size(text)));
  }
  void PasteClipboard(std::string_view control) override {
    Key(control, Qt::Key_V, Qt::ControlModifier);
  }
  void PressUndo(std::string_view control) override {
    Key(control, Qt::Key_Z, Qt::ControlModifier);
  }
  void Click(std::string_view control) override {
    QWidget* widget = Widget(control);
    // Check boxes and radio buttons take the click on their mark.
    const bool marked = qobject_cast<QPushButton*>(widget) == nullptr;
    // For example, a check box 20 px high is clicked at (8, 10).
    const QPoint at = marked ? QPoint(8, widget->height() / 2) : widget->rect().center();
    QTest::mouseClick(widget, Qt::LeftButton, {}, at);
    Settle();
  }
  void ClickItem(std::string_view control, int index) override {
    auto* list = static_cast<QListWidget*>(Widget(control));
    // Items are drawn on the viewport, and visualItemRect is in viewport coordinates, so the click
    // goes there rather than to the list itself.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(index)).center());
    Settle();
  }
  void PressDown(std::string_view control) override { Key(control, Qt::Key_Down); }
  void ClickTab(std::string_view control, int page) override {
    QTabBar* strip = static_cast<QTabWidget*>(Widget(control))->tabBar();
    // tabRect is in tab-bar coordinates, matching the widget the click is sent to.
    QTest::mouseClick(strip, Qt::LeftButton, {}, strip->tabRect(page).center());
    Settle();
  }
  // A disabled strip takes no click, but changes page when told to, and says so.
  void SwitchPageNatively(std::string_view control, int page) override {
    static_cast<QTabWidget*>(Widget(control))->tabBar()->setCurrentIndex(page);
    Settle();
  }

 private:
  static qsizetype Size(std::string_view text) { return static_cast<qsizetype>(text.size()); }
  // Handles the events that are queued now, such as those the last key press or click caused,
  // before the next step reads or acts.
  static void Settle() { QCoreApplication::processEvents(); }

  QWidget* Widget(std::string_view control) const {
    // Returns null when the window was never found or has no such control. ADD_FAILURE is
    // non-fatal, so the case goes on and reports further.
    QWidget* widget = window_ != nullptr ? window_->ControlWidget(control) : nullptr;
    if (widget == nullptr) ADD_FAILURE() << "no widget for " << control;
    return widget;
  }
  void Key(std::string_view control, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    QTest::keyClick(Widget(control), key, modifiers);
    Settle();
  }

  QtEventLoop loop_;
  QtToolkit toolkit_{loop_};
  Gui gui_{toolkit_, loop_, ContractLayouts()};
  QtWindow* window_ = nullptr;
};

struct QtContract : ::testing::TestWithParam<Case> {};

// Each case gets a fresh backend, and so a fresh window, so no state carries over from one case to
// the next.
TEST_P(QtContract, Holds) {
  QtBackend backend;
  GetParam().run(backend);
}

// One test per case from AllCases, each named by CaseName.
INSTANTIATE_TEST_SUITE_P(Qt, QtContract, ::testing::ValuesIn(AllCases()), CaseName);

}  // namespace
}  // namespace qelvano::contract
