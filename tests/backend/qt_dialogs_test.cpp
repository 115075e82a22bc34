// The platform's dialogs on the Qt backend: message boxes, the pop-up menu, the save dialog and
// the clipboard. Each test answers the dialog the way a user would, from the event loop.
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "test_windows.hpp"

namespace qelvano {
namespace {

// Returns the first push button anywhere under the dialog whose text equals the caption exactly,
// or nullptr when none does, which the callers assert against before they click.
QPushButton* ButtonCaptioned(QWidget* dialog, const QString& caption) {
  for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
    if (button->text() == caption) return button;
  }
  return nullptr;
}

// Each case pairs a request with the Qt icon it must map to, every button caption expected in any
// order, the caption to press, and the answer ShowMessage must then return.
TEST_F(QtBackend, MessageBoxesShowTheirTextCaptionIconAndChineseButtons) {
  struct Case {
    MessageRequest box;
    QMessageBox::Icon icon;
    QStringList buttons;
    QString press;
    MessageAnswer answer;
  };
  const std::vector<Case> cases = {
      {{"保存吗？\r\n第二行", "提示", MessageButtons::YesNo, MessageIcon::Warning},
       QMessageBox::Warning,
       {"是", "否"},
       "是",
       MessageAnswer::Yes},
      {{"不保存", "提示", MessageButtons::YesNo, MessageIcon::Information},
       QMessageBox::Information,
       {"是", "否"},
       "否",
       MessageAnswer::No},
      {{"写好了", "信息：", MessageButtons::Ok, MessageIcon::None},
       QMessageBox::NoIcon,
       {"确定"},
       "确定",
       MessageAnswer::Ok},
      {{"坏了", "错误", MessageButtons::Ok, MessageIcon::Error},
       QMessageBox::Critical,
       {"确定"},
       "确定",
       MessageAnswer::Ok},
  };
  for (const Case& c : cases) {
    // The check has to run while ShowMessage's modal loop is blocking below, because it reads the
    // active modal widget. Capturing c by reference holds because ShowMessage does not return
    // until the box is answered.
    Later(50, [&c] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      EXPECT_EQ(box->windowTitle().toStdString(), c.box.caption);
      // CR LF in the request shows as LF in the box, so "保存吗？\r\n第二行" is expected as "保存吗？\n第二行".
      EXPECT_EQ(box->text(), QString::fromStdString(c.box.text).replace("\r\n", "\n"));
      EXPECT_EQ(box->icon(), c.icon);
      QStringList captions;
      for (QAbstractButton* button : box->buttons())
        captions << button->text();
      // Both lists are sorted so that the comparison ignores the order in which the style lays out
      // the buttons.
      captions.sort();
      QStringList expected = c.buttons;
      expected.sort();
      EXPECT_EQ(captions, expected);
      QPushButton* press = ButtonCaptioned(box, c.press);
      ASSERT_NE(press, nullptr);
      // The click closes the box, which lets ShowMessage return the answer mapped from the pressed
      // button.
      QTest::mouseClick(press, Qt::LeftButton);
    });
    EXPECT_EQ(gui.ShowMessage(c.box), c.answer) << c.box.text;
  }
}

TEST_F(QtBackend, PopupMenuOpensAtThePointAndReportsTheChosenItemAfterItCloses) {
  std::vector<std::string> chosen;
  for (const char* item : {"一项", "二项", "三项"}) {
    // Each handler keeps the item's string literal, so the recorded name outlives the loop. A null
    // active popup inside the handler proves that the event is delivered only after the menu has
    // closed.
    gui.Bind("面板", item, EventKind::MenuItemSelected, [&chosen, item](const Event&) {
      chosen.push_back(item);
      EXPECT_EQ(QApplication::activePopupWidget(), nullptr);  // the menu has closed
    });
  }
  gui.OpenModeless("面板");
  QPoint opened_at;
  Later(50, [&opened_at] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    opened_at = menu->pos();
    QStringList captions;
    for (QAction* action : menu->actions())
      captions << action->text();
    EXPECT_EQ(captions, (QStringList{"一项", "二项", "三项"}));
    // From no highlight, the first Down lands on "一项" and the second on "二项", so Return chooses
    // the second item.
    QTest::keyClick(menu, Qt::Key_Down);
    QTest::keyClick(menu, Qt::Key_Down);
    QTest::keyClick(menu, Qt::Key_Return);
  });
  gui.PopupMenu("面板", "菜单", {103, 53});
  // The menu's top-left lands exactly on the point passed to PopupMenu.
  EXPECT_EQ(opened_at, QPoint(103, 53));
  EXPECT_EQ(chosen, std::vector<std::string>{"二项"});

  // Closing the menu without choosing fires no item event, so the count stays at the one choice
  // from before.
  Later(50, [] { QApplication::activePopupWidget()->close(); });
  gui.PopupMenu("面板", "菜单", {10, 10});
  EXPECT_EQ(chosen.size(), 1u);
}

TEST_F(QtBackend, SaveDialogOffersTheFilterAddsTheExtensionAndConfirmsAnOverwrite) {
  QTemporaryDir folder;
  // An empty 旧.txt is made here so that the last step has a file to overwrite.
  QFile existing(folder.filePath("旧.txt"));
  ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
  existing.close();
  gui.OpenModeless("面板");

  // A typed name without extension gets ".txt".
  Later(100, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), "保存随机数");
    EXPECT_EQ(dialog->defaultSuffix(), "txt");
    EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
    // These object names belong to Qt's own widget-based file dialog, so the lookups work only
    // when that dialog is shown.
    auto* filters = dialog->findChild<QComboBox*>("fileTypeCombo");
    ASSERT_NE(filters, nullptr);
    EXPECT_EQ(filters->currentText(), "文本文件（*.txt）");
    dialog->setDirectory(folder.path());
    dialog->findChild<QLineEdit*>("fileNameEdit")->setText("名单");
    // accept runs the file dialog's own checks, so the default suffix turns 名单 into 名单.txt.
    static_cast<QDialog*>(dialog)->accept();
  });
  // An accepted dialog returns true and stores the full chosen path as the control's text.
  ASSERT_TRUE(gui.ShowSaveDialog("面板", "对话框"));
  EXPECT_EQ(gui.Text("面板", "对话框"), folder.filePath("名单.txt").toStdString());

  // The remembered name is offered again; cancelling keeps it.
  Later(100, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->findChild<QLineEdit*>("fileNameEdit")->text(), "名单.txt");
    // A rejected dialog makes ShowSaveDialog return false and leaves the stored path as it was.
    dialog->reject();
  });
  EXPECT_FALSE(gui.ShowSaveDialog("面板", "对话框"));
  EXPECT_EQ(gui.Text("面板", "对话框"), folder.filePath("名单.txt").toStdString());

  // An existing file is replaced only after a question.
  bool asked = false;
  Later(100, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    dialog->setDirectory(folder.path());
    dialog->findChild<QLineEdit*>("fileNameEdit")->setText("旧.txt");
    // The question has to be scheduled before accept, because accept opens it modally and does not
    // return until it is answered. Scheduled afterwards, it would run only once the question had
    // already closed.
    Later(100, [&] {
      auto* question = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(question, nullptr);
      asked = true;
      question->button(QMessageBox::Yes)->click();
    });
    static_cast<QDialog*>(dialog)->accept();
  });
  ASSERT_TRUE(gui.ShowSaveDialog("面板", "对话框"));
  EXPECT_TRUE(asked);
  EXPECT_EQ(gui.Text("面板", "对话框"), folder.filePath("旧.txt").toStdString());
}

// CR LF reaches the clipboard unchanged, with no line-break conversion.
TEST_F(QtBackend, ClipboardTakesTheTextAsItIs) {
  EXPECT_TRUE(gui.SetClipboardText("12\r\n37\r\n"));
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "12\r\n37\r\n");
}

}  // namespace
}  // namespace qelvano
