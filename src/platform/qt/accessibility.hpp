// What screen readers find through Qt's accessibility bridge beyond each widget's own interface:
// the program's name, windows as frames or dialogs, the pop-up menu inside the program's tree,
// and the rolling displays, which stay silent while they roll and are heard once when they stop.
#pragma once

#include <QLabel>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>

namespace qelvano {

// Installs the interfaces below. Once, before the first window.
void InstallAccessibility();

// A window's voice for changes a reader would otherwise miss: a display that stops away from the
// focus, and the new caption of the focused button (Qt's name-change events reach Orca without
// the name). What is announced within a moment is heard once, as one notification, results first.
class Announcement final : public QWidget {
 public:
  enum class Kind { Result, Caption };
  // Made without a parent and adopted by `window` afterwards, so that the interface made for it
  // is the notification's.
  static Announcement* Create(QWidget* window);
  void Announce(const QString& text, Kind kind);
  const QString& Text() const { return text_; }

 private:
  Announcement();
  void Speak();

  QTimer moment_;
  QStringList results_;
  QStringList captions_;
  QString text_;
};

// A label that a timer rewrites many times a second. What screen readers read is kept apart
// from what it shows: frozen while it rolls, and brought up to date, with one change, when the
// label is set while still or stops. On stopping it is announced.
class SpokenLabel {
 public:
  virtual ~SpokenLabel() = default;
  void SetAnnouncement(Announcement* announcement) { announcement_ = announcement; }
  // Whether the label reads apart from what it shows: a display, with a window to announce it.
  bool Speaks() const { return announcement_ != nullptr; }
  void SetRolling(bool rolling) { rolling_ = rolling; }
  bool Rolling() const { return rolling_; }
  const QString& Spoken() const { return spoken_; }
  // The label shows `shown` now: screen readers hear of it unless it rolls.
  void Shown(QLabel& label, const QString& shown);
  // The label stopped on `shown`: one change, and the announcement.
  void Stopped(QLabel& label, const QString& shown);

 private:
  Announcement* announcement_ = nullptr;
  bool rolling_ = false;
  QString spoken_;
};

}  // namespace qelvano
