// The toolkit port on Qt Widgets: every window of the model as a top-level widget, the message
// boxes, the pop-up menu, the save dialog and the clipboard. It holds no program logic.
#pragma once

#include <QPointer>
#include <map>
#include <vector>

#include "platform/qt/frame_pacer.hpp"
#include "ui/toolkit.hpp"

class QApplication;

namespace qelvano {

class QtEventLoop;
class QtWindow;

// Dialogs that Qt draws itself (file and colour dialogs, message box buttons) speak Chinese.
void InstallChineseTranslations(QApplication& application);

class QtToolkit final : public Toolkit {
 public:
  explicit QtToolkit(QtEventLoop& loop);
  ~QtToolkit() override;
  QtToolkit(const QtToolkit&) = delete;
  QtToolkit& operator=(const QtToolkit&) = delete;

  // The native window of an open model window; null when it is not open.
  QtWindow* NativeWindow(std::string_view window) const;
  // Shows now the label texts that wait for the next screen frame.
  void ShowPendingChanges();

  void Attach(UserInput* input) override { input_ = input; }
  void CreateWindow(const WindowView& window) override;
  void DestroyWindow(const WindowView& window) override;
  void Update(const WindowView& window, const ControlView& control, Property property) override;
  void UpdateItems(const WindowView& window, const ControlView& control,
                   ItemChange change) override;
  void SetWindowEnabled(const WindowView& window, bool enabled) override;
  MessageAnswer ShowMessageBox(const MessageRequest& box) override;
  int TrackPopupMenu(const WindowView& window, const MenuItems& menu, Point screen,
                     MenuOpening opening) override;
  std::optional<std::string> ShowSaveDialog(const WindowView& window,
                                            const SaveDialogRequest& request) override;
  std::optional<Colour> ChooseColour(const WindowView& window, Colour initial) override;
  bool SetClipboardText(const std::string& text) override;

 private:
  QtWindow* Find(const WindowView& window) const;
  QtWindow* NewestBlockedWindow() const;
  void RaiseTopWindow();

  QtEventLoop& loop_;
  UserInput* input_ = nullptr;
  FramePacer pacer_;
  std::map<const WindowView*, QPointer<QtWindow>> windows_;
  std::vector<const WindowView*> order_;     // open windows, oldest first
  std::vector<QPointer<QtWindow>> retired_;  // deleted later; the rest at the end
};

}  // namespace qelvano
