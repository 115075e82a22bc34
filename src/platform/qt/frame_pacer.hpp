// Labels that the program rewrites up to thousands of times a second show their newest text once
// a screen frame: a write only stores the text, and a frame timer puts it on the label.
#pragma once

#include <QLabel>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <vector>

namespace qelvano {

class FramePacer : public QObject {
 public:
  FramePacer();
  // The label shows `text` by the next frame at the latest.
  void SetText(QLabel* label, const QString& text);
  // Puts every stored text on its label now.
  void Flush();

 private:
  struct Pending {
    QPointer<QLabel> label;
    QString text;
  };
  QTimer frame_;
  std::vector<Pending> pending_;
};

}  // namespace qelvano
