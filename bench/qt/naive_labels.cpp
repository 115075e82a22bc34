// Reference: five labels set on every tick of five 1 ms timers, the way a naive port would roll
// the displays. They draw with the program's Song face, whose file measure.sh passes from the
// build folder.
//   naive_labels [font file]
#include <QApplication>
#include <QFontDatabase>
#include <QLabel>
#include <QRandomGenerator>
#include <QTimer>
#include <QWidget>

#include "platform/qt/first_paint.hpp"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  qelvano::FirstPaintReport::InstallIfAsked(application);
  QWidget window;
  window.setFixedSize(753, 247);
  QString family = QStringLiteral("AR PL UMing CN");
  if (argc > 1) {
    const QStringList added = QFontDatabase::applicationFontFamilies(
        QFontDatabase::addApplicationFont(QString::fromLocal8Bit(argv[1])));
    if (!added.isEmpty()) family = added.constFirst();
  }
  QFont font(family);
  font.setPixelSize(120);
  font.setBold(true);
  for (int k = 0; k < 5; ++k) {
    auto* label = new QLabel(&window);
    label->setGeometry(24 + 144 * k, 26, 128, 94);
    label->setAlignment(Qt::AlignCenter);
    label->setFont(font);
    auto* timer = new QTimer(&window);
    timer->setTimerType(Qt::PreciseTimer);
    QObject::connect(timer, &QTimer::timeout, label, [label] {
      label->setText(QString::number(QRandomGenerator::global()->bounded(1, 61)));
    });
    timer->start(1);
  }
  window.show();
  return application.exec();
}
