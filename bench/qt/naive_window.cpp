// Reference for memory: the main window's controls as plain Qt widgets in the system's Song face
// (AR PL UMing CN from fonts-arphic-uming), the way a straightforward port would build it.
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include "platform/qt/first_paint.hpp"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  qelvano::FirstPaintReport::InstallIfAsked(application);
  const QString song = QStringLiteral("AR PL UMing CN");
  QFont small(song);
  small.setPixelSize(12);
  // Widgets without a font of their own take this 12-pixel face: the checkboxes, the 排除 label and
  // 帮助.
  application.setFont(small);
  QFont display(song);
  display.setPixelSize(120);
  display.setBold(true);
  QFont button_font(song);
  button_font.setPixelSize(19);

  QWidget window;
  window.setWindowTitle(QStringLiteral("Qelvano1.5"));
  window.setFixedSize(753, 247);
  // The displays hold fixed numbers and no timer rewrites them; display k sits at 24 + 144*k (24,
  // 168, 312, 456, 600), while the checkbox lefts are listed apart in box_left.
  const char* numbers[] = {"37", "8", "52", "19", "44"};
  const int box_left[] = {60, 215, 370, 525, 682};
  for (int k = 0; k < 5; ++k) {
    // The numbers are ASCII, so fromLatin1 is enough; the Chinese captions below need fromUtf8.
    auto* label = new QLabel(QString::fromLatin1(numbers[k]), &window);
    label->setGeometry(24 + 144 * k, 26, 128, 94);
    label->setAlignment(Qt::AlignCenter);
    label->setFont(display);
    auto* box = new QCheckBox(&window);
    box->setGeometry(box_left[k], 142, 16, 16);
    box->setEnabled(false);
  }
  (new QLabel(QStringLiteral("排除："), &window))->setGeometry(8, 142, 40, 16);
  const char* captions[] = {"抽取(1)", "暂存", "显示暂存区"};
  for (int k = 0; k < 3; ++k) {
    auto* button = new QPushButton(QString::fromUtf8(captions[k]), &window);
    // The three buttons are spaced 223 pixels apart: lefts 90, 313 and 536.
    button->setGeometry(90 + 223 * k, 175, 109, 26);
    button->setFont(button_font);
  }
  (new QPushButton(QStringLiteral("帮助"), &window))->setGeometry(688, 177, 48, 24);
  window.show();
  return application.exec();
}
