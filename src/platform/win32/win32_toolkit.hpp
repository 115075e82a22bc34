// The toolkit port on Windows: one NativeWindow per open window of the control model, the
// keyboard rules before dispatch, and the platform's dialogs. No program logic lives here.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/win32/look.hpp"
#include "platform/win32/native_window.hpp"
#include "platform/win32/win32_event_loop.hpp"
#include "ui/toolkit.hpp"

namespace qelvano {

class Win32Toolkit final : public Toolkit {
 public:
  explicit Win32Toolkit(Win32EventLoop& loop);
  ~Win32Toolkit() override;
  Win32Toolkit(const Win32Toolkit&) = delete;
  Win32Toolkit& operator=(const Win32Toolkit&) = delete;

  // The native window of an open window of the model, or nothing.
  HWND NativeHandle(std::string_view window) const;
  const Look& GetLook() const { return look_; }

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
  NativeWindow* Find(const WindowView& window) const;
  bool PreTranslate(MSG& message);

  Win32EventLoop& loop_;
  ResultAnnouncer announcer_;            // of the displays' stops
  FramePacer pacer_{loop_, announcer_};  // for every window's labels
  UserInput* input_ = nullptr;
  Look look_;             // the screen's: each window starts from it
  HWND owner_ = nullptr;  // hidden: owns the windows without a taskbar button, and the clipboard
  std::vector<std::unique_ptr<NativeWindow>> windows_;
};

}  // namespace qelvano
