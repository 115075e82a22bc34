// Toolkit port: realises the control model's windows as native ones, pushes property changes to
// them, and shows the platform's dialogs. Backends get read-only views (view.hpp) of what to show
// and report input through UserInput; after every input the model pushes the state of each
// control the input touched, also when it refused the input, so a widget that changed on its own
// is put back by the push, not by the backend. A dialog runs a nested loop; the control model
// checks for the program's end when it returns, so a backend never has to.
#pragma once

#include <optional>
#include <string>

#include "ui/layout.hpp"
#include "ui/view.hpp"

namespace qelvano {

class UserInput;

// A menu opened from the keyboard starts with its first item selected, so the arrow keys and
// Enter work at once.
enum class MenuOpening { ByMouse, ByKeyboard };

enum class Property {
  Text,
  Visible,
  Enabled,
  Checked,
  ReadOnly,
  Font,
  TextColour,
  PickerColour,
  Selected,
  CurrentPage,
  TextSelection,
  Focus,
  Rolling,
};

// What changed in the items of a list or combo box: one item, or all of them.
struct ItemChange {
  enum class Kind { Inserted, Removed, Reset };
  Kind kind = Kind::Reset;
  int index = 0;  // the item inserted or removed
};

enum class MessageButtons { Ok, YesNo };
enum class MessageIcon { None, Warning, Information, Error };
enum class MessageAnswer { Ok, Yes, No };

struct MessageRequest {
  std::string text;
  std::string caption;
  MessageButtons buttons = MessageButtons::Ok;
  MessageIcon icon = MessageIcon::None;
};

struct SaveDialogRequest {
  std::string title;
  std::string filter;  // "caption|pattern"
  std::string default_extension;
  std::string file_name;  // offered when the dialog opens
};

class Toolkit {
 public:
  virtual ~Toolkit() = default;

  // Where the user's input is reported: the control model's input side; nothing once the model
  // is gone (the toolkit outlives it).
  virtual void Attach(UserInput* input) = 0;

  // Creates the native window from the model, centred on the primary screen, and shows it.
  virtual void CreateWindow(const WindowView& window) = 0;
  virtual void DestroyWindow(const WindowView& window) = 0;
  virtual void Update(const WindowView& window, const ControlView& control, Property property) = 0;
  // One item of a list or combo box was inserted or removed, or all of them changed. The model's
  // items already show the change; the selection follows as its own update.
  virtual void UpdateItems(const WindowView& window, const ControlView& control,
                           ItemChange change) = 0;
  // A modal window disables the program's other windows while it is open.
  virtual void SetWindowEnabled(const WindowView& window, bool enabled) = 0;

  // Modal for the whole task, no owner window.
  virtual MessageAnswer ShowMessageBox(const MessageRequest& box) = 0;
  // The chosen item's index, or -1 when the menu was dismissed.
  virtual int TrackPopupMenu(const WindowView& window, const MenuItems& menu, Point screen,
                             MenuOpening opening) = 0;
  // The chosen full path, or nothing when the user cancelled.
  virtual std::optional<std::string> ShowSaveDialog(const WindowView& window,
                                                    const SaveDialogRequest& request) = 0;
  // The colour chosen in the platform's colour dialog, or nothing when the user cancelled.
  virtual std::optional<Colour> ChooseColour(const WindowView& window, Colour initial) = 0;
  // False when the clipboard could not be opened.
  virtual bool SetClipboardText(const std::string& text) = 0;
};

}  // namespace qelvano
