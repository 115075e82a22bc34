// What the user did, as a backend reports it: the one way from a toolkit into the control model.
// Every entry applies the same rules whichever backend calls it (the filters and length limits of
// edit boxes, what a disabled control or a blocked window takes); the backend then shows what the
// model decided. Backends read the model only through const views and never write it.
#pragma once

#include <string_view>

#include "ui/layout.hpp"

namespace qelvano {

// Ctrl+Z is Undo; Ctrl+Y and Ctrl+Shift+Z are Redo. A box keeps one step, so Undo pressed again
// comes forward, as the system's single-level edit box does.
enum class EditKey { Undo, Redo };

class UserInput {
 public:
  virtual ~UserInput() = default;

  // --- Buttons, focus and keys ---------------------------------------------------------------
  // A colour picker's click opens the colour dialog.
  virtual void UserClick(std::string_view window, std::string_view control) = 0;
  virtual void UserFocus(std::string_view window, std::string_view control) = 0;
  // Enter: a line break in a box that takes it, else the default button.
  virtual void UserPressEnter(std::string_view window) = 0;
  virtual void UserRightButtonDown(std::string_view window, std::string_view control,
                                   Point screen) = 0;
  // The menu key or Shift+F10. `anchor`: the bottom-left corner of the focused control on the
  // screen; the client area's top-left corner when no control has the focus.
  virtual void UserRequestMenuByKeyboard(std::string_view window, Point anchor) = 0;
  virtual void UserRequestClose(std::string_view window) = 0;

  // --- Edit boxes: positions in characters; each edit replaces the selection -----------------
  // The caret or selection the user moved to.
  virtual void UserMoveSelection(std::string_view window, std::string_view control, int start,
                                 int end) = 0;
  // Keystrokes: each character is filtered and counted against the box's limit.
  virtual void UserType(std::string_view window, std::string_view control,
                        std::string_view text) = 0;
  // An input method's committed text is typed text.
  virtual void UserCommitComposition(std::string_view window, std::string_view control,
                                     std::string_view text) = 0;
  // Pasted and dropped text is not filtered, but the limit holds.
  virtual void UserPaste(std::string_view window, std::string_view control,
                         std::string_view text) = 0;
  virtual void UserDrop(std::string_view window, std::string_view control,
                        std::string_view text) = 0;
  virtual void UserBackspace(std::string_view window, std::string_view control) = 0;
  // The Delete key: the selection, or the character after the caret.
  virtual void UserDelete(std::string_view window, std::string_view control) = 0;
  // Cut (once the backend has copied the selection) and clear.
  virtual void UserDeleteSelection(std::string_view window, std::string_view control) = 0;
  // One step back and forth: the box's text before and after the user's last edit (the edit
  // menu's 撤销 and 重做).
  virtual void UserUndo(std::string_view window, std::string_view control) = 0;
  virtual void UserRedo(std::string_view window, std::string_view control) = 0;
  // An edit key as pressed in the box; the model decides what it does.
  virtual void UserEditKey(std::string_view window, std::string_view control, EditKey key) = 0;

  // --- Lists, combo boxes and tab strips ------------------------------------------------------
  virtual void UserSelect(std::string_view window, std::string_view control, int index) = 0;
  virtual void UserDoubleClickItem(std::string_view window, std::string_view control,
                                   int index) = 0;
  virtual void UserSwitchPage(std::string_view window, std::string_view control, int page) = 0;
};

}  // namespace qelvano
