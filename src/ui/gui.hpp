// The control model: windows and controls addressed by name, the rules every backend shares
// (what a write raises, what a closed window does, timers, the Enter key, typing into integer
// boxes), the one dispatch function, and the runtime around the fatal-error handler. It knows no
// toolkit. It has two sides: the program's (the operations below) and the backends' (UserInput,
// the only way input comes in). A backend realises the model through the Toolkit port and reads
// it only through const views.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/internal_error.hpp"
#include "platform/event_loop.hpp"
#include "ui/control_timers.hpp"
#include "ui/edit_box.hpp"
#include "ui/event.hpp"
#include "ui/event_bindings.hpp"
#include "ui/layout.hpp"
#include "ui/toolkit.hpp"
#include "ui/user_input.hpp"
#include "ui/window.hpp"
#include "ui/window_registry.hpp"

namespace qelvano {

// Returns 1 when the error has been reported.
using FatalErrorHandler = std::function<int(std::int32_t code, const std::string& text)>;

class Gui final : public UserInput {
 public:
  Gui(Toolkit& toolkit, EventLoop& loop, std::span<const WindowLayout* const> layouts);
  ~Gui() override;
  Gui(const Gui&) = delete;
  Gui& operator=(const Gui&) = delete;

  Toolkit& GetToolkit() { return toolkit_; }
  EventLoop& Loop() { return loop_; }

  // --- Bindings and the runtime -------------------------------------------------------------
  void Bind(std::string_view window, std::string_view control, EventKind kind, Handler handler);
  const std::vector<Binding>& Bindings() const { return bindings_.All(); }
  // Brings an event to its handler; an internal error raised there goes to the fatal report.
  void Dispatch(const Event& event);
  void SetFatalErrorHandler(FatalErrorHandler handler);
  void SetExitCleanup(std::function<void()> cleanup);
  // Tears the windows down without their destroy handlers, runs the exit cleanup once and ends.
  [[noreturn]] void RuntimeExit(int code);
  // Reports an internal error the way the runtime does, then ends the process with -1.
  [[noreturn]] void ReportInternalError(const InternalError& error);

  // --- Windows ---------------------------------------------------------------------------------
  // Modal: returns once the window has been destroyed, handling events meanwhile.
  void OpenModal(std::string_view window);
  void OpenModeless(std::string_view window);
  bool IsOpen(std::string_view window) const;
  // Destroys the window directly (its Destroying handler runs first; no close request).
  void Close(std::string_view window);
  Window* FindOpen(std::string_view window);
  const std::vector<std::unique_ptr<Window>>& OpenWindows() const { return windows_.Open(); }

  // --- Properties the program reads and writes -------------------------------------------------
  const std::string& Text(std::string_view window, std::string_view control);
  // Writing an edit box's text raises its content-changed event.
  void SetText(std::string_view window, std::string_view control, std::string_view text);
  bool Checked(std::string_view window, std::string_view control);
  // Raises no click.
  void SetChecked(std::string_view window, std::string_view control, bool checked);
  bool Enabled(std::string_view window, std::string_view control);
  void SetEnabled(std::string_view window, std::string_view control, bool enabled);
  bool Visible(std::string_view window, std::string_view control);
  void SetVisible(std::string_view window, std::string_view control, bool visible);
  int TimerPeriod(std::string_view window, std::string_view control);
  // 0 or less stops the timer; the period it already has changes nothing.
  void SetTimerPeriod(std::string_view window, std::string_view control, int period);
  int FontPoints(std::string_view window, std::string_view control);
  void SetFontPoints(std::string_view window, std::string_view control, int points);
  Colour TextColour(std::string_view window, std::string_view control);
  void SetTextColour(std::string_view window, std::string_view control, Colour colour);
  Colour PickerColour(std::string_view window, std::string_view control);
  void SetPickerColour(std::string_view window, std::string_view control, Colour colour);
  void SetReadOnly(std::string_view window, std::string_view control, bool read_only);
  // Character positions; -1 as the end means the end of the text.
  void SetTextSelection(std::string_view window, std::string_view control, int start, int end);

  // List and combo boxes keep one integer per item; -1 selects nothing.
  int ItemCount(std::string_view window, std::string_view control);
  const ListItem& Item(std::string_view window, std::string_view control, int index);
  void AddItem(std::string_view window, std::string_view control, std::string_view text,
               std::int32_t data);
  void RemoveItem(std::string_view window, std::string_view control, int index);
  void ClearItems(std::string_view window, std::string_view control);
  int Selected(std::string_view window, std::string_view control);
  void SetSelected(std::string_view window, std::string_view control, int index);
  int CurrentPage(std::string_view window, std::string_view control);
  void SetCurrentPage(std::string_view window, std::string_view control, int page);

  // --- Dialogs -----------------------------------------------------------------------------
  MessageAnswer ShowMessage(const MessageRequest& box);
  // Opens the window's save dialog; on OK its file name becomes the chosen path.
  bool ShowSaveDialog(std::string_view window, std::string_view dialog);
  bool SetClipboardText(const std::string& text);
  // Tracks the pop-up menu; a chosen item raises its selected event after the menu has closed.
  void PopupMenu(std::string_view window, std::string_view menu, Point screen,
                 MenuOpening opening = MenuOpening::ByMouse);

  // --- The user's input (UserInput: backends and the headless harness) ------------------------
  void UserClick(std::string_view window, std::string_view control) override;
  void UserFocus(std::string_view window, std::string_view control) override;
  void UserPressEnter(std::string_view window) override;
  void UserRightButtonDown(std::string_view window, std::string_view control,
                           Point screen) override;
  void UserRequestMenuByKeyboard(std::string_view window, Point anchor) override;
  void UserRequestClose(std::string_view window) override;
  void UserMoveSelection(std::string_view window, std::string_view control, int start,
                         int end) override;
  void UserType(std::string_view window, std::string_view control, std::string_view text) override;
  void UserCommitComposition(std::string_view window, std::string_view control,
                             std::string_view text) override;
  void UserPaste(std::string_view window, std::string_view control, std::string_view text) override;
  void UserDrop(std::string_view window, std::string_view control, std::string_view text) override;
  void UserBackspace(std::string_view window, std::string_view control) override;
  void UserDelete(std::string_view window, std::string_view control) override;
  void UserDeleteSelection(std::string_view window, std::string_view control) override;
  void UserUndo(std::string_view window, std::string_view control) override;
  void UserRedo(std::string_view window, std::string_view control) override;
  void UserEditKey(std::string_view window, std::string_view control, EditKey key) override;
  void UserSelect(std::string_view window, std::string_view control, int index) override;
  void UserDoubleClickItem(std::string_view window, std::string_view control, int index) override;
  void UserSwitchPage(std::string_view window, std::string_view control, int page) override;

 private:
  // For the length of one input call: once it returns, the control the input was aimed at shows
  // what the model decided, pushed even when the input was refused or changed nothing (a native
  // widget may have changed itself first). What the call pushed already is not pushed again; a
  // call nested in another (input to a modal window opened by a click) looks only at its own part.
  class InputScope {
   public:
    InputScope(Gui& gui, std::string_view window, std::string_view control);
    ~InputScope();
    InputScope(const InputScope&) = delete;
    InputScope& operator=(const InputScope&) = delete;

   private:
    Gui& gui_;
    std::string window_;
    std::string control_;
    int exceptions_;
    std::size_t first_pushed_;  // where this call's part of the pushed list begins
  };
  struct Pushed {
    std::string window;
    std::string control;
    Property property;
  };
  void ShowDecided(std::string_view window, std::string_view control, std::size_t first_pushed);

  Window& OpenWindowOrRaise(std::string_view window);
  // The control of an open window, or the internal error that addressing it raises.
  ControlState& Control(std::string_view window, std::string_view control);
  Window& WindowOf(std::string_view window);
  void Changed(std::string_view window, ControlState& control, Property property);
  // Writes one property of a control and pushes it to the backend.
  template <typename T>
  void Write(std::string_view window, std::string_view control, T ControlView::*field, T value,
             Property property);
  Window& Create(std::string_view window);
  void Destroy(Window& window);
  void StartTimer(Window& window, ControlState& timer);
  void StopTimer(Window& window, ControlState& timer);
  // The label a timer drives rolls exactly while the timer runs.
  void ShowRolling(Window& window, const ControlState& timer);
  void Raise(EventKind kind, std::string_view window, std::string_view control);
  // Input reaches a control only while it and its window can take it.
  ControlState* InputTarget(std::string_view window, std::string_view control);
  void MoveFocus(Window& window, std::string_view control);
  void Click(Window& window, ControlState& control);
  void PickColour(Window& window, ControlState& picker);
  // The editable box that input reaches (after giving it the focus), or nothing.
  ControlState* EditTarget(std::string_view window, std::string_view control);
  using EditRule = std::function<std::optional<edit_box::Replacement>(const ControlState&)>;
  // Makes the rule's edit in the box the input reaches: one undo step, one change.
  void Edit(std::string_view window, std::string_view control, EditRule rule);
  void InsertText(std::string_view window, std::string_view control, std::string_view text,
                  bool filtered);
  void TypeEach(std::string_view window, std::string_view control, std::string_view text);
  void SwapUndo(std::string_view window, std::string_view control, bool undoing);
  // Pushes the box's text and caret and raises its change.
  void EditChanged(std::string_view window, ControlState& box);
  void TearDownAll();
  // After every toolkit call that runs a nested loop: once the program has ended while it ran,
  // what called it unwinds instead of going on.
  void ContinueEnding() const;

  Toolkit& toolkit_;
  EventLoop& loop_;
  WindowRegistry windows_;
  EventBindings bindings_;
  ControlTimers timers_;
  FatalErrorHandler fatal_handler_;
  bool fatal_running_ = false;
  std::function<void()> exit_cleanup_;
  int input_depth_ = 0;
  std::vector<Pushed> pushed_in_input_;  // by the input calls running now, outermost first
};

}  // namespace qelvano
