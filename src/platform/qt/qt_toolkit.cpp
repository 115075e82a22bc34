/*
 * Keeps one QtWindow for each open model window, keyed by the view's address, and records the
 * opening order in order_ so that modality can follow the newest window. CreateWindow builds the
 * widget and its controls and shows it. DestroyWindow retires the widget, and the destructor
 * deletes whatever Qt has not deleted. Updates, item changes and blocking go to the matching
 * native window. The message box, pop-up menu, save dialog and colour dialog each run Qt's own
 * modal loop and turn its result into the model's answer.
 */
#include "platform/qt/qt_toolkit.hpp"

#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QFileDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLibraryInfo>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTranslator>
#include <QWindow>
#include <algorithm>

#include "platform/qt/accessibility.hpp"
#include "platform/qt/control_properties.hpp"
#include "platform/qt/controls.hpp"
#include "platform/qt/images.hpp"
#include "platform/qt/look.hpp"
#include "platform/qt/qt_event_loop.hpp"
#include "platform/qt/qt_window.hpp"
#include "platform/qt/text_convert.hpp"

namespace qelvano {
namespace {

QMessageBox::Icon IconOf(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::Warning:
      return QMessageBox::Warning;
    case MessageIcon::Information:
      return QMessageBox::Information;
    case MessageIcon::Error:
      return QMessageBox::Critical;
    // None falls through to NoIcon.
    case MessageIcon::None:
      break;
  }
  return QMessageBox::NoIcon;
}

// Left and top of a window of that outer size, centred on the primary screen.
QPoint CentredOnScreen(Size outer) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  // Without a primary screen, a 1024 by 768 area at the origin is used. For example, a 400 by 300
  // window on a 1920 by 1080 screen at the origin goes to (760, 390).
  const QRect area = screen != nullptr ? screen->geometry() : QRect(0, 0, 1024, 768);
  return {area.left() + (area.width() - outer.width) / 2,
          area.top() + (area.height() - outer.height) / 2};
}

// Keeps a question open until one of its buttons answers it: Qt would take Esc and the title
// bar's close as No.
class AnswerRequired final : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Consuming the close event keeps the dialog open. Escape is swallowed before QMessageBox can
    // turn it into No.
    if (event->type() == QEvent::Close) {
      event->ignore();
      return true;
    }
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
      return true;
    }
    return QObject::eventFilter(watched, event);
  }
};

}  // namespace

void InstallChineseTranslations(QApplication& application) {
  QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
  // The application owns the translator. When Qt's qtbase translation cannot be loaded, no
  // translator is installed, but the default locale stays set.
  auto* translator = new QTranslator(&application);
  if (translator->load(QLocale(QLocale::Chinese, QLocale::China), "qtbase", "_",
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QApplication::installTranslator(translator);
  }
}

QtToolkit::QtToolkit(QtEventLoop& loop) : loop_(loop) {
  // The model closes windows; Qt must not end the loop when the last one goes.
  QGuiApplication::setQuitOnLastWindowClosed(false);
  // Every window shows the program's icon, drawn once.
  QGuiApplication::setWindowIcon(ProgramIcon());
  InstallApplicationFont();
  InstallAccessibility();
}

QtToolkit::~QtToolkit() {
  for (auto& [model, window] : windows_)
    delete window.data();
  for (QPointer<QtWindow>& window : retired_)
    delete window.data();
}

void QtToolkit::ShowPendingChanges() {
  pacer_.Flush();
}

QtWindow* QtToolkit::Find(const WindowView& window) const {
  const auto it = windows_.find(&window);
  return it == windows_.end() ? nullptr : it->second.data();
}

QtWindow* QtToolkit::NativeWindow(std::string_view window) const {
  for (const auto& [model, native] : windows_) {
    if (model->Name() == window) return native.data();
  }
  return nullptr;
}

void QtToolkit::CreateWindow(const WindowView& window) {
  // Attach must have supplied the input first, because the window takes *input_ by reference.
  auto* native = new QtWindow(*input_, loop_, pacer_, window);
  native->on_blocked_input = [this] { RaiseTopWindow(); };
  windows_[&window] = native;
  order_.push_back(&window);
  for (const ControlView& control : window.AllControls()) {
    QWidget* parent = native;
    // A control inside a container needs that container's widget to exist already, so containers
    // must come before their contents in AllControls. Otherwise the control sits on the window
    // itself.
    if (!control.row->container.empty()) {
      if (QWidget* container = native->ControlWidget(control.row->container)) parent = container;
    }
    CreateControl(*native, control, parent);
  }
  LinkLabels(*native);
  ShowVisibility(*native, window);
  native->move(CentredOnScreen(window.Layout().outer));
  // A window that opens while the others are blocked is modal over the newest of them: the window
  // manager keeps it above that window.
  if (QtWindow* owner = NewestBlockedWindow()) {
    // winId creates the native window, so windowHandle is not null when the transient parent is
    // set.
    native->winId();
    native->windowHandle()->setTransientParent(owner->windowHandle());
  }
  native->show();
  native->raise();
  native->activateWindow();
}

void QtToolkit::DestroyWindow(const WindowView& window) {
  const auto it = windows_.find(&window);
  if (it == windows_.end()) return;
  if (QtWindow* native = it->second.data()) {
    // Retire hides the window at once and defers the delete. retired_ lets the destructor delete
    // any window that no loop got to.
    native->Retire();
    retired_.emplace_back(native);
  }
  windows_.erase(it);
  order_.erase(std::remove(order_.begin(), order_.end(), &window), order_.end());
}

void QtToolkit::Update(const WindowView& window, const ControlView& control, Property property) {
  if (QtWindow* native = Find(window)) ShowProperty(*native, window, control, property);
}

void QtToolkit::UpdateItems(const WindowView&, const ControlView& control, ItemChange change) {
  // The window argument is not used. Every open window whose model resolves the control's name to
  // this same view gets the change.
  for (auto& [model, native] : windows_) {
    if (native != nullptr && model->FindView(control.Name()) == &control) {
      ShowItemChange(*native, control, change);
    }
  }
}

void QtToolkit::SetWindowEnabled(const WindowView& window, bool enabled) {
  if (QtWindow* native = Find(window)) native->SetBlocked(!enabled);
}

QtWindow* QtToolkit::NewestBlockedWindow() const {
  // The search runs newest first, so a window opening over several blocked ones becomes transient
  // for the most recent.
  for (auto it = order_.rbegin(); it != order_.rend(); ++it) {
    QtWindow* native = Find(**it);
    if (native != nullptr && native->Blocked()) return native;
  }
  return nullptr;
}

void QtToolkit::RaiseTopWindow() {
  // The newest window that takes input is the modal one the user has to answer first.
  for (auto it = order_.rbegin(); it != order_.rend(); ++it) {
    QtWindow* native = Find(**it);
    if (native != nullptr && !native->Blocked()) {
      native->raise();
      native->activateWindow();
      return;
    }
  }
}

MessageAnswer QtToolkit::ShowMessageBox(const MessageRequest& box) {
  // Only YesNo asks a question. Every other button setting shows a single OK button.
  const bool question = box.buttons == MessageButtons::YesNo;
  QMessageBox dialog(IconOf(box.icon), ToQt(box.caption), ToQtLines(box.text),
                     question ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok);
  dialog.setWindowModality(Qt::ApplicationModal);
  AnswerRequired answer_required;
  if (question) {
    // No close button either: only 是 and 否 end the question.
    dialog.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    dialog.installEventFilter(&answer_required);
    dialog.button(QMessageBox::Yes)->setText(QStringLiteral("是"));
    dialog.button(QMessageBox::No)->setText(QStringLiteral("否"));
    dialog.setDefaultButton(QMessageBox::Yes);
  } else {
    dialog.button(QMessageBox::Ok)->setText(QStringLiteral("确定"));
  }
  // Any result other than Yes counts as No, including a dialog rejected when the program ends. A
  // plain message always answers Ok.
  const int result = dialog.exec();
  if (!question) return MessageAnswer::Ok;
  return result == QMessageBox::Yes ? MessageAnswer::Yes : MessageAnswer::No;
}

int QtToolkit::TrackPopupMenu(const WindowView&, const MenuItems& menu, Point screen,
                              MenuOpening opening) {
  // Returns the zero-based index of the chosen item, so picking the second of three returns 1. A
  // dismissed menu returns -1. The window argument is not used.
  QMenu popup;
  std::vector<QAction*> actions;
  for (std::string_view item : menu.items)
    actions.push_back(popup.addAction(ToQt(item)));
  // When the menu is opened from the keyboard, the first item is already highlighted, so the arrow
  // keys and Enter work at once.
  if (opening == MenuOpening::ByKeyboard && !actions.empty())
    popup.setActiveAction(actions.front());
  const QAction* chosen = popup.exec(QPoint(screen.x, screen.y));
  const auto it = std::find(actions.begin(), actions.end(), chosen);
  return it == actions.end() ? -1 : static_cast<int>(it - actions.begin());
}

std::optional<std::string> QtToolkit::ShowSaveDialog(const WindowView&,
                                                     const SaveDialogRequest& request) {
  QFileDialog dialog(nullptr, ToQt(request.title));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  // "caption|pattern": the list shows the caption alone, and the pattern filters.
  const std::string_view filter = request.filter;
  // For example, "Text|*.txt" lists "Text" and filters "*.txt". A filter with no bar lists the
  // whole string and matches "*".
  const std::size_t bar = filter.find('|');
  const std::string_view caption = filter.substr(0, bar);
  const std::string_view pattern = bar == std::string_view::npos ? "*" : filter.substr(bar + 1);
  dialog.setNameFilter(ToQt(caption) + " (" + ToQt(pattern) + ")");
  dialog.setOption(QFileDialog::HideNameFilterDetails);
  dialog.setDefaultSuffix(ToQt(request.default_extension));
  if (!request.file_name.empty()) dialog.selectFile(ToQt(request.file_name));
  const int result = dialog.exec();
  // Cancelling, or accepting with no file, gives nullopt. Otherwise the result is the first
  // selected path.
  if (result != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return FromQt(dialog.selectedFiles().constFirst());
}

std::optional<Colour> QtToolkit::ChooseColour(const WindowView& window, Colour initial) {
  // The dialog's parent is the window's native widget, or none when that window is not open. An
  // invalid colour means the user cancelled.
  const QColor chosen = QColorDialog::getColor(ToQColor(initial, {}), Find(window));
  if (!chosen.isValid()) return std::nullopt;
  return FromQColor(chosen);
}

bool QtToolkit::SetClipboardText(const std::string& text) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  // Returns false only when Qt has no clipboard; otherwise the text is set.
  if (clipboard == nullptr) return false;
  clipboard->setText(ToQt(text));
  return true;
}

}  // namespace qelvano
