/*
 * Gives Qt's accessibility layer custom interfaces for the program object, its windows, speaking
 * display labels and announcement widgets, through the factory that InstallAccessibility
 * registers. ProgramAccessible lists the visible pop-up menus after the program's windows, so a
 * screen reader can find a menu and place its items. Announcement collects texts for a short
 * moment and then reports itself shown, with the joined texts as its name. SpokenLabel raises
 * name-change events as a display's text settles, and on a stop it also passes the result to the
 * announcement.
 */
#include "platform/qt/accessibility.hpp"

#include <QAccessible>
#include <QAccessibleApplication>
#include <QAccessibleWidget>
#include <QApplication>
#include <QMenu>
#include <QPointer>

#include "platform/qt/qt_window.hpp"
#include "platform/qt/text_convert.hpp"
#include "platform/qt/widgets.hpp"
#include "ui/layouts/layouts.hpp"

namespace qelvano {
namespace {

// The pop-up menus on screen. Qt leaves them out of the program's windows, but gives the program
// as their parent; a reader that finds no menu there cannot tell an item's position.
QList<QWidget*> OpenMenus() {
  QList<QWidget*> menus;
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (qobject_cast<QMenu*>(widget) != nullptr && widget->isVisible()) menus.append(widget);
  }
  return menus;
}

class ProgramAccessible final : public QAccessibleApplication {
 public:
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) return ToQt(kProgramName);
    return QAccessibleApplication::text(t);
  }
  int childCount() const override {
    // The menus are looked up again on every call, so the count follows menus as they open and
    // close.
    return QAccessibleApplication::childCount() + static_cast<int>(OpenMenus().size());
  }
  QAccessibleInterface* child(int index) const override {
    const int windows = QAccessibleApplication::childCount();
    if (index < windows) return QAccessibleApplication::child(index);
    const QList<QWidget*> menus = OpenMenus();
    const qsizetype menu = index - windows;
    // With 2 windows and 1 menu, index 2 gives that menu and index 3 gives nullptr.
    return menu < menus.size() ? QAccessible::queryAccessibleInterface(menus[menu]) : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    const int index = QAccessibleApplication::indexOfChild(child);
    // A child found among the windows, or a null child, is answered by the base class.
    if (index >= 0 || child == nullptr) return index;
    const qsizetype menu = OpenMenus().indexOf(qobject_cast<QWidget*>(child->object()));
    // Mirrors child(): menus are numbered after the windows.
    return menu < 0 ? -1 : QAccessibleApplication::childCount() + static_cast<int>(menu);
  }
};

// A display: read as a label whose name is its number as it last stood still.
class SpokenLabelAccessible final : public QAccessibleWidget {
 public:
  SpokenLabelAccessible(DisplayLabel* label)
      : QAccessibleWidget(label, QAccessible::StaticText), label_(label) {}
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) return label_->Spoken();
    return QAccessibleWidget::text(t);
  }

 private:
  DisplayLabel* label_;
};

class AnnouncementAccessible final : public QAccessibleWidget {
 public:
  explicit AnnouncementAccessible(Announcement* announcement)
      : QAccessibleWidget(announcement, QAccessible::Notification), announcement_(announcement) {}
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) return announcement_->Text();
    // Every text but the name is empty, so a reader hears only the announced words.
    return {};
  }

 private:
  Announcement* announcement_;
};

// Other objects get nullptr, which leaves them to Qt's other interfaces.
QAccessibleInterface* MakeInterface(const QString&, QObject* object) {
  if (object == qApp) return new ProgramAccessible;
  if (auto* window = dynamic_cast<QtWindow*>(object)) {
    return new QAccessibleWidget(
        window, window->Layout().dialog ? QAccessible::Dialog : QAccessible::Window);
  }
  // A label that does not speak keeps its ordinary interface.
  if (auto* label = dynamic_cast<DisplayLabel*>(object); label != nullptr && label->Speaks()) {
    return new SpokenLabelAccessible(label);
  }
  if (auto* announcement = dynamic_cast<Announcement*>(object)) {
    return new AnnouncementAccessible(announcement);
  }
  return nullptr;
}

void NameChanged(QObject* object) {
  QAccessibleEvent changed(object, QAccessible::NameChanged);
  QAccessible::updateAccessibility(&changed);
}

}  // namespace

void InstallAccessibility() {
  QAccessible::installFactory(MakeInterface);
}

// Long enough to hold a stop and the frame that shows it.
constexpr int kMomentMilliseconds = 40;

Announcement::Announcement() {
  moment_.setSingleShot(true);
  connect(&moment_, &QTimer::timeout, this, &Announcement::Speak);
}

Announcement* Announcement::Create(QWidget* window) {
  auto* announcement = new Announcement;
  announcement->setParent(window);
  // With zero size and hidden, it never appears on screen.
  announcement->setGeometry(0, 0, 0, 0);
  announcement->hide();
  return announcement;
}

void Announcement::Announce(const QString& text, Kind kind) {
  (kind == Kind::Result ? results_ : captions_).append(text);
  // A running timer is not restarted: a result at 0 ms and a caption at 30 ms are spoken together
  // at 40 ms.
  if (!moment_.isActive()) moment_.start(kMomentMilliseconds);
}

void Announcement::Speak() {
  // The text replaces the previous one, and the lists are emptied for the next moment.
  text_ = (results_ + captions_).join(QStringLiteral("，"));
  results_.clear();
  captions_.clear();
  // Shown to readers only: it stays hidden on screen, and its text is its name.
  QAccessibleEvent shown(this, QAccessible::ObjectShow);
  QAccessible::updateAccessibility(&shown);
}

void SpokenLabel::Shown(QLabel& label, const QString& shown) {
  // While rolling, the name stays at the last value that stood still, and unchanged text raises no
  // event.
  if (rolling_ || shown == spoken_) return;
  spoken_ = shown;
  NameChanged(&label);
}

void SpokenLabel::Stopped(QLabel& label, const QString& shown) {
  spoken_ = shown;
  NameChanged(&label);
  // An empty result still updates the name but is not announced.
  if (announcement_ != nullptr && !shown.isEmpty()) {
    announcement_->Announce(shown, Announcement::Kind::Result);
  }
}

}  // namespace qelvano
