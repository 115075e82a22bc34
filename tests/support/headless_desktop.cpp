/*
 * Turns a test's user actions into calls on the program's Gui, each run through the virtual event
 * loop. Before acting, each action checks through ExpectUsable, and for lists ExpectItem, that the
 * window and control are in a state a real user could act on, and otherwise throws
 * std::logic_error naming them. Do then runs the call and throws any misuse the toolkit reports.
 * PickColour and Menu script the toolkit's next answer before acting and fail if that answer was
 * never used. The read accessors find windows among the toolkit's shown windows and throw when a
 * window or control is missing.
 */
#include "support/headless_desktop.hpp"

#include <stdexcept>

#include "ui/names.hpp"

namespace qelvano {

// Sound and speech recordings are stamped with the loop's virtual clock rather than wall time;
// each lambda reads loop.Now() only when it is called.
HeadlessDesktop::HeadlessDesktop()
    : sound([this] { return loop.Now(); }), speech([this] { return loop.Now(); }) {}

// Throws while the toolkit has no Gui attached, so an action taken too early fails with a message
// instead of dereferencing null.
Gui& HeadlessDesktop::AttachedGui() const {
  if (toolkit.AttachedGui() == nullptr) throw std::logic_error("the program has no Gui yet");
  return *toolkit.AttachedGui();
}

// The Gui is looked up first, and the queued call captures it by reference and owns the moved
// action. The misuse check comes after loop.Do returns, so a Gui call the toolkit flags is thrown
// from this action.
void HeadlessDesktop::Do(std::function<void(Gui&)> action) {
  Gui& gui = AttachedGui();
  loop.Do([&gui, action = std::move(action)] { action(gui); });
  ExpectNoMisuse();
}

// Unlike Do, nothing checks for misuse here; the call runs only when virtual time reaches it.
void HeadlessDesktop::At(std::chrono::microseconds from_now, std::function<void(Gui&)> action) {
  Gui& gui = AttachedGui();
  loop.At(from_now, [&gui, action = std::move(action)] { action(gui); });
}

void HeadlessDesktop::Click(std::string_view window, std::string_view control) {
  ExpectUsable("click", window, control);
  Do([=](Gui& gui) { gui.UserClick(window, control); });
}

void HeadlessDesktop::Focus(std::string_view window, std::string_view control) {
  ExpectUsable("focus", window, control);
  Do([=](Gui& gui) { gui.UserFocus(window, control); });
}

void HeadlessDesktop::Type(std::string_view window, std::string_view control,
                           std::string_view text) {
  ExpectUsable("type into", window, control);
  // The text is copied into a std::string that the lambda captures by value, so the call holds its
  // own characters rather than a view of the caller's.
  const std::string copy(text);
  Do([=](Gui& gui) { gui.UserType(window, control, copy); });
}

void HeadlessDesktop::Backspace(std::string_view window, std::string_view control, int times) {
  ExpectUsable("press Backspace in", window, control);
  // All presses run inside one action, so misuse is checked once after the last; a times of zero
  // or less presses nothing.
  Do([=](Gui& gui) {
    for (int i = 0; i < times; ++i)
      gui.UserBackspace(window, control);
  });
}

void HeadlessDesktop::Paste(std::string_view window, std::string_view control,
                            std::string_view text) {
  ExpectUsable("paste into", window, control);
  const std::string copy(text);
  Do([=](Gui& gui) { gui.UserPaste(window, control, copy); });
}

void HeadlessDesktop::Drop(std::string_view window, std::string_view control,
                           std::string_view text) {
  ExpectUsable("drop text on", window, control);
  const std::string copy(text);
  Do([=](Gui& gui) { gui.UserDrop(window, control, copy); });
}

void HeadlessDesktop::CommitComposition(std::string_view window, std::string_view control,
                                        std::string_view text) {
  ExpectUsable("commit input-method text into", window, control);
  const std::string copy(text);
  Do([=](Gui& gui) { gui.UserCommitComposition(window, control, copy); });
}

void HeadlessDesktop::MoveSelection(std::string_view window, std::string_view control, int start,
                                    int end) {
  ExpectUsable("select text in", window, control);
  // The text is read before the action is queued. Any negative start or end, not only -1, is
  // replaced by this length.
  const int length = static_cast<int>(Text(window, control).size());  // bytes >= characters
  Do([=](Gui& gui) {
    gui.UserMoveSelection(window, control, start < 0 ? length : start, end < 0 ? length : end);
  });
}

void HeadlessDesktop::PressEnter(std::string_view window) {
  ExpectUsable("press Enter in", window, {});
  Do([=](Gui& gui) { gui.UserPressEnter(window); });
}

void HeadlessDesktop::PressEditKey(std::string_view window, std::string_view control, EditKey key) {
  ExpectUsable("press an edit key in", window, control);
  Do([=](Gui& gui) { gui.UserEditKey(window, control, key); });
}

void HeadlessDesktop::Select(std::string_view window, std::string_view control, int index) {
  ExpectUsable("choose an item in", window, control);
  // Runs after ExpectUsable, so a hidden or disabled list reports that problem rather than the
  // item range.
  ExpectItem(window, control, index);
  Do([=](Gui& gui) { gui.UserSelect(window, control, index); });
}

void HeadlessDesktop::DoubleClickItem(std::string_view window, std::string_view control,
                                      int index) {
  ExpectUsable("double-click an item in", window, control);
  ExpectItem(window, control, index);
  Do([=](Gui& gui) { gui.UserDoubleClickItem(window, control, index); });
}

void HeadlessDesktop::PickColour(std::string_view window, std::string_view control, Colour colour) {
  // Scripts one colour answer, clicks, and then requires the answer to be used up: a click that
  // opened no colour dialog leaves it queued.
  toolkit.AnswerNextColour(colour);
  Click(window, control);
  if (toolkit.UnusedColourAnswers() != 0) {
    throw std::logic_error("clicking " + Named(window, control) + " opened no colour dialog");
  }
}

void HeadlessDesktop::SwitchPage(std::string_view window, std::string_view control, int page) {
  ExpectUsable("switch the page of", window, control);
  Do([=](Gui& gui) { gui.UserSwitchPage(window, control, page); });
}

void HeadlessDesktop::RightClick(std::string_view window, std::string_view control, Point at) {
  ExpectUsable("right-click", window, control);
  Do([=](Gui& gui) { gui.UserRightButtonDown(window, control, at); });
}

void HeadlessDesktop::PressMenuKey(std::string_view window) {
  ExpectUsable("press the menu key in", window, {});
  const ShownWindow& open = OpenWindow(window);
  const ControlView* focused = open.FindView(open.Focus());
  // With no focused view, the anchor comes from a default Rect. Example: a focused row at left
  // 146, top 62 and height 24 anchors the menu at (146, 86).
  const Rect rect = focused != nullptr ? focused->row->rect : Rect{};
  const Point anchor{rect.left, rect.top + rect.height};
  Do([=](Gui& gui) { gui.UserRequestMenuByKeyboard(window, anchor); });
}

void HeadlessDesktop::Menu(std::string_view item) {
  // Works like PickColour: a scripted menu choice, a right-click at RightClick's default point in
  // the main window's client area, and a throw if no menu used the choice.
  toolkit.AnswerNextMenu(std::string(item));
  RightClick(names::kMainWindow, {});
  if (toolkit.UnusedMenuAnswers() != 0) {
    throw std::logic_error("right-clicking " + std::string(names::kMainWindow) +
                           " opened no menu to choose " + std::string(item) + " from");
  }
}

void HeadlessDesktop::RequestClose(std::string_view window) {
  ExpectUsable("close", window, {});
  Do([=](Gui& gui) { gui.UserRequestClose(window); });
}

// Example: ("设置", "保存") gives "设置 / 保存"; an empty control gives only the window name.
std::string HeadlessDesktop::Named(std::string_view window, std::string_view control) {
  return control.empty() ? std::string(window) : std::string(window) + " / " + std::string(control);
}

void HeadlessDesktop::ExpectUsable(std::string_view action, std::string_view window,
                                   std::string_view control) const {
  // refuse always throws, so each check below runs only when every earlier one passed, and the
  // message names the first reason that fails.
  const auto refuse = [&](std::string_view why) {
    throw std::logic_error("cannot " + std::string(action) + " " + Named(window, control) + ": " +
                           std::string(why));
  };
  // This is checked before OpenWindow, so a closed window gets the "cannot <action>" message
  // rather than OpenWindow's own.
  if (!IsOpen(window)) refuse("the window is not open");
  const ShownWindow& open = OpenWindow(window);
  if (!open.enabled) refuse("the window is disabled (a modal window is open over it)");
  // An empty control means the action targets the window itself, so only the window checks apply.
  if (control.empty()) return;
  const ControlView* state = open.FindView(control);
  if (state == nullptr) refuse("the window has no such control");
  if (!open.IsShown(*state)) refuse("the control is hidden");
  if (!state->enabled) refuse("the control is disabled");
}

void HeadlessDesktop::ExpectItem(std::string_view window, std::string_view control,
                                 int index) const {
  const std::size_t count = Control(window, control).items.size();
  // The negative test comes first, so the cast to size_t never wraps a negative index. Example: a
  // list of 3 items refuses index 3 with "it has 3 items".
  if (index < 0 || static_cast<std::size_t>(index) >= count) {
    throw std::logic_error("cannot choose item " + std::to_string(index) + " of " +
                           Named(window, control) + ": it has " + std::to_string(count) + " items");
  }
}

void HeadlessDesktop::ExpectNoMisuse() {
  if (std::optional<std::string> misuse = toolkit.TakeMisuse()) throw std::logic_error(*misuse);
}

const ShownWindow& HeadlessDesktop::OpenWindow(std::string_view window) const {
  const ShownWindow* open = toolkit.Shown(window);
  if (open == nullptr) throw std::logic_error("window not open: " + std::string(window));
  return *open;
}

bool HeadlessDesktop::IsOpen(std::string_view window) const {
  return toolkit.Shown(window) != nullptr;
}

const ControlView& HeadlessDesktop::Control(std::string_view window,
                                            std::string_view control) const {
  // Goes through OpenWindow, so a missing window throws before the control is looked up.
  const ControlView* state = OpenWindow(window).FindView(control);
  if (state == nullptr) {
    throw std::logic_error("no control " + std::string(control) + " in " + std::string(window));
  }
  return *state;
}

bool HeadlessDesktop::Shown(std::string_view window, std::string_view control) const {
  return OpenWindow(window).IsShown(Control(window, control));
}

std::vector<std::string> HeadlessDesktop::Items(std::string_view window,
                                                std::string_view control) const {
  std::vector<std::string> texts;
  for (const ListItem& item : Control(window, control).items)
    texts.push_back(item.text);
  return texts;
}

std::string HeadlessDesktop::Focused(std::string_view window) const {
  return OpenWindow(window).Focus();
}

}  // namespace qelvano
