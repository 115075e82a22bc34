// Controls on the Qt backend: built at their layout rectangles, showing what the model writes,
// and reporting the user's input to the model, which alone decides what it does.
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <algorithm>
#include <cmath>

#include "platform/qt/look.hpp"
#include "platform/qt/widgets.hpp"
#include "test_windows.hpp"

namespace qelvano {
namespace {

TEST_F(QtBackend, BuildsEveryControlAtItsRectangleInACentredFixedWindow) {
  gui.OpenModeless("面板");
  QtWindow* panel = Native("面板");
  ASSERT_NE(panel, nullptr);
  for (const ControlRow& control : PanelLayout().controls) {
    QWidget* widget = Widget("面板", control.name);
    if (control.kind == ControlKind::Timer || control.kind == ControlKind::SaveDialog) {
      EXPECT_EQ(widget, nullptr) << control.name;
      continue;
    }
    ASSERT_NE(widget, nullptr) << control.name;
    // Controls in a container are placed from the container's corner.
    QWidget* parent = control.container.empty() ? panel : Widget("面板", control.container);
    EXPECT_EQ(widget->parentWidget(), parent) << control.name;
    EXPECT_EQ(widget->geometry(),
              QRect(control.rect.left, control.rect.top, control.rect.width, control.rect.height))
        << control.name;
    // The control's own name stays inside the program, also for screen readers.
    if (control.kind != ControlKind::ColourPicker) {
      EXPECT_EQ(widget->accessibleDescription(), QString()) << control.name;
    }
    EXPECT_NE(widget->accessibleName().toStdString(), control.name);
  }
  // The outer size less a 3-pixel frame and a 19-pixel title bar, fixed.
  EXPECT_EQ(panel->size(), QSize(414, 295));
  EXPECT_EQ(panel->minimumSize(), panel->maximumSize());
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  EXPECT_EQ(panel->pos(), QPoint((screen.width() - 420) / 2, (screen.height() - 320) / 2));
  EXPECT_EQ(panel->windowTitle(), "面板窗口");
  EXPECT_FALSE(panel->windowIcon().isNull());
  const Qt::WindowFlags flags = panel->windowFlags();
  EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
  EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Window);

  gui.OpenModeless("对话");
  EXPECT_EQ(Native("对话")->windowFlags() & Qt::WindowType_Mask, Qt::Tool);
  EXPECT_FALSE(Native("对话")->windowFlags() & Qt::WindowMinimizeButtonHint);
  gui.OpenModeless("提醒");
  EXPECT_TRUE(Native("提醒")->windowFlags() & Qt::WindowStaysOnTopHint);
}

TEST_F(QtBackend, ShowsTheLayoutsLookAndTheTabPageControlsOfTheCurrentPageOnly) {
  gui.OpenModeless("面板");
  auto* display = static_cast<QLabel*>(Widget("面板", "显示"));
  EXPECT_EQ(display->font().pixelSize(), 48);
  EXPECT_TRUE(display->font().bold());
  EXPECT_EQ(display->alignment(), Qt::AlignHCenter | Qt::AlignVCenter);
  // A label that centres vertically shows one line.
  EXPECT_EQ(static_cast<QLabel*>(Widget("面板", "说明"))->text(), "排除：");
  EXPECT_EQ(Widget("面板", "列表")->palette().color(QPalette::Base), QColor(0, 255, 255));
  EXPECT_FALSE(Widget("面板", "选择")->isHidden());
  EXPECT_FALSE(Widget("面板", "甲框")->isHidden());
  EXPECT_TRUE(Widget("面板", "乙按钮")->isHidden());
  EXPECT_EQ(static_cast<QTabWidget*>(Widget("面板", "页"))->tabText(1), "乙页");
  EXPECT_EQ(static_cast<QGroupBox*>(Widget("面板", "组"))->title(), "组");
  EXPECT_FALSE(static_cast<QLabel*>(Widget("面板", "图片"))->pixmap().isNull());
}

TEST_F(QtBackend, ShowsEveryPropertyTheProgramWrites) {
  gui.OpenModeless("面板");
  gui.SetText("面板", "显示", "37");
  gui.SetChecked("面板", "选择", true);
  gui.SetEnabled("面板", "普通", false);
  gui.SetVisible("面板", "说明", false);
  gui.SetTextColour("面板", "显示", Rgb(255, 0, 0));
  gui.SetFontPoints("面板", "显示", 90);
  gui.SetPickerColour("面板", "颜色", Rgb(0, 0, 255));
  gui.AddItem("面板", "列表", "四", 4);
  gui.SetSelected("面板", "列表", 3);
  gui.SetSelected("面板", "组合", 1);
  gui.SetCurrentPage("面板", "页", 1);
  gui.SetText("面板", "文本", "第一行\r\n第二行");
  gui.SetTextSelection("面板", "文本", 5, -1);
  gui.SetReadOnly("面板", "文本", true);
  toolkit.ShowPendingChanges();

  EXPECT_EQ(static_cast<QLabel*>(Widget("面板", "显示"))->text(), "37");
  EXPECT_TRUE(static_cast<QCheckBox*>(Widget("面板", "选择"))->isChecked());
  EXPECT_FALSE(Widget("面板", "普通")->isEnabled());
  EXPECT_TRUE(Widget("面板", "说明")->isHidden());
  EXPECT_EQ(Widget("面板", "显示")->palette().color(QPalette::WindowText), QColor(255, 0, 0));
  const double dpi = QGuiApplication::primaryScreen()->logicalDotsPerInchY();
  EXPECT_EQ(Widget("面板", "显示")->font().pixelSize(), std::lround(90 * dpi / 72));
  EXPECT_EQ(static_cast<ColourButton*>(Widget("面板", "颜色"))->Colour(), QColor(0, 0, 255));
  auto* list = static_cast<QListWidget*>(Widget("面板", "列表"));
  EXPECT_EQ(list->count(), 4);
  EXPECT_EQ(list->currentRow(), 3);
  EXPECT_EQ(static_cast<QComboBox*>(Widget("面板", "组合"))->currentIndex(), 1);
  EXPECT_TRUE(Widget("面板", "甲框")->isHidden());
  EXPECT_FALSE(Widget("面板", "乙按钮")->isHidden());
  EXPECT_EQ(static_cast<QTabWidget*>(Widget("面板", "页"))->currentIndex(), 1);
  auto* lines = static_cast<QPlainTextEdit*>(Widget("面板", "文本"));
  EXPECT_EQ(lines->toPlainText(), "第一行\n第二行");
  // Position 5 of the program's text counts CR LF as two characters.
  EXPECT_EQ(lines->textCursor().selectedText(), "第二行");
  EXPECT_TRUE(lines->isReadOnly());

  // Writes to a program-hidden control persist across page changes.
  gui.SetVisible("面板", "乙按钮", false);
  gui.SetCurrentPage("面板", "页", 0);
  gui.SetCurrentPage("面板", "页", 1);
  EXPECT_TRUE(Widget("面板", "乙按钮")->isHidden());
}

TEST_F(QtBackend, DisplaysRewrittenThousandsOfTimesDrawOnlyTheNewestTextOfAFrame) {
  gui.OpenModeless("面板");
  auto* display = static_cast<QLabel*>(Widget("面板", "显示"));
  std::vector<std::string> drawn;  // the display's text at each of its paints
  struct Recorder : QObject {
    QLabel* label;
    std::vector<std::string>* texts;
    Recorder(QLabel* l, std::vector<std::string>* t) : label(l), texts(t) {}
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::Paint) texts->push_back(label->text().toStdString());
      return false;
    }
  } recorder(display, &drawn);
  display->installEventFilter(&recorder);
  Settle(50);
  drawn.clear();
  gui.SetText("面板", "显示", "0");
  ASSERT_TRUE(WaitFor([&] { return !drawn.empty(); }, 30000));
  // The loop runs only just after a "0" is written, so whenever a frame comes during these
  // writes its newest text is the "0" already shown, and nothing is drawn; with a paint per
  // write, or per pass of the loop, the texts in between or "0" again would be.
  for (int i = 1; i < 20000; ++i) {
    gui.SetText("面板", "显示", std::to_string(i % 100));
    if (i % 100 == 0) QCoreApplication::processEvents();
  }
  EXPECT_EQ(display->text(), "0");  // "99" is stored, not yet drawn
  ASSERT_TRUE(WaitFor([&] { return drawn.back() == "99"; }, 30000));
  EXPECT_EQ(drawn, (std::vector<std::string>{"0", "99"}));
}

TEST_F(QtBackend, ReportsClicksAndShowsTheModelsStateAfterwards) {
  Record("面板", "普通", EventKind::Clicked);
  Record("面板", "选择", EventKind::Clicked);
  Record("面板", "单选2", EventKind::Clicked);
  gui.OpenModeless("面板");
  QTest::mouseClick(Widget("面板", "普通"), Qt::LeftButton);
  QTest::mouseClick(Widget("面板", "选择"), Qt::LeftButton, {}, QPoint(8, 8));
  QTest::mouseClick(Widget("面板", "单选2"), Qt::LeftButton, {}, QPoint(8, 10));
  EXPECT_EQ(events, (std::vector<std::string>{"click 普通", "click 选择", "click 单选2"}));
  EXPECT_TRUE(gui.Checked("面板", "选择"));
  EXPECT_TRUE(gui.Checked("面板", "单选2"));
  EXPECT_FALSE(gui.Checked("面板", "单选1"));
  EXPECT_FALSE(static_cast<QRadioButton*>(Widget("面板", "单选1"))->isChecked());
  // A checked radio button clicked again stays checked: the model, not Qt, decides.
  QTest::mouseClick(Widget("面板", "单选2"), Qt::LeftButton, {}, QPoint(8, 10));
  EXPECT_TRUE(static_cast<QRadioButton*>(Widget("面板", "单选2"))->isChecked());
  // Space clicks the focused button.
  Widget("面板", "普通")->setFocus();
  QTest::keyClick(Widget("面板", "普通"), Qt::Key_Space);
  EXPECT_EQ(events.back(), "click 普通");
}

// As the platform's radio buttons: one group, whose arrow keys choose as they move, read as
// radio buttons by screen readers; and still showing whatever the model decides.
TEST_F(QtBackend, RadioButtonsAreOneGroupThatTheArrowKeysChooseIn) {
  Record("面板", "单选1", EventKind::Clicked);
  Record("面板", "单选2", EventKind::Clicked);
  gui.OpenModeless("面板");
  QtWindow* panel = Native("面板");
  QApplication::setActiveWindow(panel);
  auto* one = static_cast<QRadioButton*>(Widget("面板", "单选1"));
  auto* two = static_cast<QRadioButton*>(Widget("面板", "单选2"));
  for (QRadioButton* radio : {one, two}) {
    EXPECT_EQ(QAccessible::queryAccessibleInterface(radio)->role(), QAccessible::RadioButton);
  }
  one->setFocus();
  QTest::keyClick(one, Qt::Key_Right);
  EXPECT_EQ(QApplication::focusWidget(), two);
  EXPECT_EQ(events, (std::vector<std::string>{"click 单选2"}));
  EXPECT_TRUE(gui.Checked("面板", "单选2"));
  EXPECT_FALSE(gui.Checked("面板", "单选1"));
  EXPECT_FALSE(one->isChecked());
  QTest::keyClick(two, Qt::Key_Left);
  EXPECT_EQ(events.back(), "click 单选1");
  EXPECT_TRUE(one->isChecked());
  EXPECT_FALSE(two->isChecked());
  // The model may leave the group with no choice, which a group of Qt's own refuses.
  gui.SetChecked("面板", "单选1", false);
  EXPECT_FALSE(one->isChecked());
  EXPECT_FALSE(two->isChecked());
}

TEST_F(QtBackend, EnterGoesToTheModelAndEscDoesNothing) {
  Record("面板", "确定", EventKind::Clicked);
  Record("面板", "普通", EventKind::Clicked);
  Record("面板", "面板", EventKind::CloseRequested);
  gui.OpenModeless("面板");
  for (const char* control : {"普通", "数框", "列表", "选择"}) {
    gui.UserFocus("面板", control);
    QTest::keyClick(Widget("面板", control), Qt::Key_Return);
    QTest::keyClick(Widget("面板", control), Qt::Key_Escape);
  }
  EXPECT_EQ(events, std::vector<std::string>(4, "click 确定")) << ::testing::PrintToString(events);
  EXPECT_TRUE(gui.IsOpen("面板"));
}

TEST_F(QtBackend, ReportsSelectionsDoubleClicksAndPageSwitches) {
  Record("面板", "列表", EventKind::SelectionChanged);
  Record("面板", "列表", EventKind::ItemDoubleClicked);
  Record("面板", "组合", EventKind::SelectionChanged);
  gui.OpenModeless("面板");
  auto* list = static_cast<QListWidget*>(Widget("面板", "列表"));
  const QPoint second = list->visualItemRect(list->item(1)).center();
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second);
  EXPECT_EQ(gui.Selected("面板", "列表"), 1);
  EXPECT_EQ(std::count(events.begin(), events.end(), "select 列表"), 1);  // one click, one choice
  QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, second);
  EXPECT_TRUE(Saw("double 列表"));

  auto* combo = static_cast<QComboBox*>(Widget("面板", "组合"));
  QTest::keyClick(combo, Qt::Key_Down);
  EXPECT_EQ(gui.Selected("面板", "组合"), combo->currentIndex());
  EXPECT_TRUE(Saw("select 组合"));

  auto* tabs = static_cast<QTabWidget*>(Widget("面板", "页"));
  QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(1).center());
  EXPECT_EQ(gui.CurrentPage("面板", "页"), 1);
  EXPECT_FALSE(Widget("面板", "乙按钮")->isHidden());
  EXPECT_TRUE(Widget("面板", "甲框")->isHidden());
  // The focus moves to the first control of the page that takes it.
  EXPECT_EQ(gui.FindOpen("面板")->focus, "乙按钮");
}

TEST_F(QtBackend, ListChangesShowAtOnceAndTouchOneRow) {
  gui.OpenModeless("面板");
  auto* list = static_cast<QListWidget*>(Widget("面板", "列表"));
  auto* combo = static_cast<QComboBox*>(Widget("面板", "组合"));
  QListWidgetItem* first = list->item(0);
  QListWidgetItem* last = list->item(2);
  gui.RemoveItem("面板", "列表", 1);
  gui.AddItem("面板", "列表", "四", 4);
  gui.RemoveItem("面板", "组合", 0);
  gui.AddItem("面板", "组合", "丁", 4);
  // Shown at once, without a rebuild: the untouched rows are the same items as before.
  ASSERT_EQ(list->count(), 3);
  EXPECT_EQ(list->item(0), first);
  EXPECT_EQ(list->item(1), last);
  EXPECT_EQ(list->item(2)->text(), "四");
  ASSERT_EQ(combo->count(), 3);
  EXPECT_EQ(combo->itemText(0), "乙");
  EXPECT_EQ(combo->itemText(2), "丁");

  // Cleared and filled again, with a row chosen: shown as the program goes.
  gui.ClearItems("面板", "列表");
  EXPECT_EQ(list->count(), 0);
  for (const char* item : {"x", "y"})
    gui.AddItem("面板", "列表", item, 0);
  gui.SetSelected("面板", "列表", 1);
  ASSERT_EQ(list->count(), 2);
  EXPECT_EQ(list->item(1)->text(), "y");
  EXPECT_EQ(list->currentRow(), 1);
  EXPECT_TRUE(list->item(1)->isSelected());
  // A refilled combo box chooses nothing until the program does.
  gui.ClearItems("面板", "组合");
  gui.AddItem("面板", "组合", "戊", 5);
  EXPECT_EQ(combo->count(), 1);
  EXPECT_EQ(combo->currentIndex(), -1);
}

// A list of single choice keeps its chosen row, as the platform's list box does: a Ctrl+click
// on it does not unchoose it, and the focus alone makes no row current.
TEST_F(QtBackend, AListKeepsItsChosenRow) {
  Record("面板", "列表", EventKind::SelectionChanged);
  gui.OpenModeless("面板");
  auto* list = static_cast<QListWidget*>(Widget("面板", "列表"));
  Native("面板")->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(Native("面板")));
  list->setFocus(Qt::TabFocusReason);
  ASSERT_TRUE(WaitFor([&] { return gui.FindOpen("面板")->focus == "列表"; }));
  EXPECT_EQ(list->currentRow(), -1);
  QTest::keyClick(list, Qt::Key_Down);
  EXPECT_EQ(gui.Selected("面板", "列表"), 0);
  EXPECT_TRUE(list->item(0)->isSelected());

  const QPoint second = list->visualItemRect(list->item(1)).center();
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second);
  QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier, second);
  EXPECT_EQ(gui.Selected("面板", "列表"), 1);
  EXPECT_TRUE(list->item(1)->isSelected());
  EXPECT_EQ(list->currentRow(), 1);
  EXPECT_EQ(events, (std::vector<std::string>{"select 列表", "select 列表"}));
}

TEST_F(QtBackend, RightButtonIsReportedForTheControlUnderIt) {
  std::vector<std::pair<std::string, Point>> presses;
  for (const char* control : {"", "说明", "普通", "选择"}) {
    gui.Bind("面板", control, EventKind::RightButtonDown, [&presses, control](const Event& e) {
      presses.emplace_back(control, e.screen_point);
    });
  }
  gui.OpenModeless("面板");
  QWidget* label = Widget("面板", "说明");
  QTest::mousePress(label, Qt::RightButton, {}, QPoint(5, 5));
  QTest::mousePress(Widget("面板", "普通"), Qt::RightButton, {}, QPoint(5, 5));
  QTest::mousePress(Native("面板"), Qt::RightButton, {}, QPoint(405, 5));
  ASSERT_EQ(presses.size(), 3u);
  // Nothing reaches the window's background from a control.
  EXPECT_EQ(presses[0].first, "说明");
  EXPECT_EQ(presses[1].first, "普通");
  EXPECT_EQ(presses[2].first, "");
  const QPoint at = label->mapToGlobal(QPoint(5, 5));
  EXPECT_EQ(presses[0].second.x, at.x());
  EXPECT_EQ(presses[0].second.y, at.y());
}

TEST_F(QtBackend, TheModelDecidesWhetherAWindowCloses) {
  int requests = 0;
  gui.Bind("面板", {}, EventKind::CloseRequested, [&](const Event&) { ++requests; });
  gui.OpenModeless("面板");
  gui.OpenModeless("对话");
  Native("面板")->close();
  EXPECT_EQ(requests, 1);
  EXPECT_TRUE(Native("面板")->isVisible());
  QPointer<QtWindow> dialog = Native("对话");
  dialog->close();  // no handler: the window goes
  EXPECT_FALSE(gui.IsOpen("对话"));
  EXPECT_FALSE(dialog->isVisible());
  Settle(10);
  EXPECT_TRUE(dialog.isNull());
}

TEST_F(QtBackend, ErrorStyleWindowIsDraggedByItsBackgroundAndLabels) {
  gui.OpenModeless("提醒");
  QtWindow* notice = Native("提醒");
  const QPoint start = notice->pos();
  QWidget* label = Widget("提醒", "文字");
  QTest::mousePress(label, Qt::LeftButton, {}, QPoint(5, 5));
  QTest::mouseMove(label, QPoint(45, 25));
  QTest::mouseRelease(label, Qt::LeftButton, {}, QPoint(45, 25));
  // The offscreen platform has no window manager to move it: the window follows the mouse.
  EXPECT_EQ(notice->pos(), start + QPoint(40, 20));
}

TEST_F(QtBackend, ColourPickerOpensTheColourDialogAndReportsTheChosenColour) {
  Record("面板", "颜色", EventKind::ColourPicked);
  gui.OpenModeless("面板");
  Later(50, [] {
    auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->testOption(QColorDialog::ShowAlphaChannel));
    dialog->setCurrentColor(QColor(12, 34, 56));
    dialog->accept();
  });
  QTest::mouseClick(Widget("面板", "颜色"), Qt::LeftButton);
  EXPECT_EQ(gui.PickerColour("面板", "颜色"), Rgb(12, 34, 56));
  EXPECT_EQ(static_cast<ColourButton*>(Widget("面板", "颜色"))->Colour(), QColor(12, 34, 56));
  EXPECT_TRUE(Saw("colour 颜色"));

  Later(50, [] { QApplication::activeModalWidget()->close(); });
  QTest::mouseClick(Widget("面板", "颜色"), Qt::LeftButton);
  EXPECT_EQ(std::count(events.begin(), events.end(), "colour 颜色"), 1);
}

}  // namespace
}  // namespace qelvano

namespace qelvano {
namespace {

struct Ink {
  QRect bounds;   // of the dark pixels
  int solid = 0;  // pixels of exactly the text's colour
};

Ink InkOf(QWidget& widget, QColor colour) {
  const QImage image = widget.grab().toImage();
  Ink ink;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QRgb pixel = image.pixel(x, y);
      if (qGray(pixel) < 128) ink.bounds |= QRect(x, y, 1, 1);
      if (pixel == colour.rgb()) ++ink.solid;
    }
  }
  return ink;
}

// Large numbers come from pictures of their digits; they must stand where a label puts them, in
// the label's colour.
TEST(DisplayLabel, DrawsLargeNumbersWhereALabelDrawsThem) {
  const QColor dark_red(160, 20, 40);
  for (const auto& [pixels, text, colour] :
       {std::tuple{120, "88", QColor(Qt::black)}, std::tuple{167, "7", dark_red},
        std::tuple{87, "-20", dark_red}, std::tuple{48, "20000", QColor(Qt::black)}}) {
    const QFont font = LayoutFont({.face = kSongTypeface, .pixel_height = pixels}, 0);
    DisplayLabel display(nullptr);
    QLabel label;
    for (QLabel* l : {static_cast<QLabel*>(&display), &label}) {
      l->setFont(font);
      l->setAlignment(Qt::AlignCenter);
      l->setGeometry(0, 0, 128, 94);
      QPalette palette = l->palette();
      palette.setColor(QPalette::WindowText, colour);
      l->setPalette(palette);
      l->setText(text);
    }
    const Ink expected = InkOf(label, colour);
    const Ink drawn = InkOf(display, colour);
    ASSERT_FALSE(expected.bounds.isEmpty()) << text;
    EXPECT_LE((drawn.bounds.topLeft() - expected.bounds.topLeft()).manhattanLength(), 2) << text;
    EXPECT_LE((drawn.bounds.bottomRight() - expected.bounds.bottomRight()).manhattanLength(), 2)
        << text;
    EXPECT_NEAR(drawn.solid, expected.solid, expected.solid / 10 + 1) << text;
    EXPECT_GT(drawn.solid, 0) << text;
  }
}

}  // namespace
}  // namespace qelvano
