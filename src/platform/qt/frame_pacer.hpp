// Labels that the program rewrites up to thousands of times a second show their newest text once
// a screen frame: a write only stores the text, and a frame timer puts it on the label. A display
// that stops is announced at that frame too, with the text it stopped on after every write of the
// same moment (a stop may be followed at once by a last draw).
#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <vector>

namespace qelvano {

class DisplayLabel;

class FramePacer : public QObject {
 public:
  FramePacer();
  // The label shows `text` by the next frame at the latest.
  void SetText(DisplayLabel* label, const QString& text);
  // The label stopped rolling: screen readers hear its text at the frame.
  void Stop(DisplayLabel* label);
  // Puts every stored text on its label now.
  void Flush();

 private:
  struct Pending {
    QPointer<DisplayLabel> label;
    QString text;
    bool stopped = false;
  };
  QTimer frame_;
  Pending& Of(DisplayLabel* label);
  std::vector<Pending> pending_;
};

}  // namespace qelvano
