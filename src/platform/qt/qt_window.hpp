// One open window of the control model as a Qt top-level widget: its controls by name, and the
// user's input on any of them reported to the model (clicks, typing, focus, Enter, right button,
// close requests). What the input does is the model's business: this class only reports it, and
// the model pushes what is to be shown after each input. It reads the window's view only.
#pragma once

#include <QPoint>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "ui/layout.hpp"
#include "ui/view.hpp"

namespace qelvano {

class Announcement;
class FramePacer;
class QtEventLoop;
class UserInput;

class QtWindow : public QWidget {
 public:
  QtWindow(UserInput& input, QtEventLoop& loop, FramePacer& pacer, const WindowView& model);

  std::string_view Name() const { return name_; }
  const WindowLayout& Layout() const { return layout_; }
  FramePacer& Pacer() { return pacer_; }
  Announcement& GetAnnouncement() { return *announcement_; }
  // The live model of this window; null once the model has closed it.
  const WindowView* Model() const { return alive_ ? model_ : nullptr; }

  // Registers a control's widget, and the widgets inside it that take the user's input.
  void AddControl(const ControlView& control, QWidget* widget);
  void AddInputPart(const ControlView& control, QObject* part);
  QWidget* ControlWidget(std::string_view control) const;

  // Calls into the model for the user's input, through the event loop's guard. Nothing happens
  // once the window has been retired, while the model has it disabled, or once the program ends.
  void Report(const std::function<void(UserInput&)>& input);
  // The edit box's context menu, whose edits go to the model.
  void ShowEditMenu(QObject* part, const std::string& control);

  // Disabled by a modal window: input is swallowed, but the window keeps drawing.
  void SetBlocked(bool blocked) { blocked_ = blocked; }
  bool Blocked() const { return blocked_; }
  // The model destroyed the window: it disappears now and is deleted later, when no call from
  // it is running any more.
  void Retire();
  // Called when input reaches a blocked window: the toolkit raises the modal window.
  std::function<void()> on_blocked_input;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  bool FilterKey(const ControlView* control, QObject* watched, QKeyEvent* event);
  bool FilterEditBox(const ControlView& box, QObject* part, QEvent* event);
  bool FilterEditKey(const std::string& control, QObject* part, QKeyEvent* key);
  // Reports an edit after the native selection, which only the widget knows until then.
  void EditBox(QObject* part, const std::string& control,
               const std::function<void(UserInput&, std::string_view)>& edit);
  bool BeginDrag(QPoint global);
  const ControlView* ControlOf(QObject* part);

  UserInput& input_;
  QtEventLoop& loop_;
  const WindowView* model_;
  FramePacer& pacer_;
  const WindowLayout& layout_;
  std::string name_;
  bool alive_ = true;
  bool blocked_ = false;
  std::map<std::string, QPointer<QWidget>, std::less<>> widgets_;
  std::map<const QObject*, std::string> parts_;  // input widget -> control name
  bool dragging_ = false;
  QPoint drag_offset_;
  Announcement* announcement_ = nullptr;
};

}  // namespace qelvano
