/*
 * Implements the scenarios' User for the Win32 backend by forwarding to a Win32Program, or by
 * sending messages straight to the native controls it looks up by window and control name. Most
 * actions post their messages and return before the program's thread has handled them. Focus
 * instead polls until the focus has arrived. Readings query the native windows from the test's
 * thread, so a scenario that needs an action's effect waits for it through WaitFor.
 */
#include "win32_user.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/win32/look.hpp"
#include "platform/win32/text_convert.hpp"

namespace qelvano::scenarios {
namespace {

// A key press as a down message and then an up message, each with a repeat count of 1 in lParam.
// Both are posted, so this returns before the program handles them.
void PostKey(HWND target, WPARAM key) {
  PostMessageW(target, WM_KEYDOWN, key, 1);
  PostMessageW(target, WM_KEYUP, key, 1);
}

// Sends one message per wide-character unit of the widened text, in order, so a character outside
// the Basic Multilingual Plane arrives as two surrogate messages.
void PostCharacters(HWND target, UINT message, std::string_view text) {
  for (const wchar_t unit : Widen(text))
    PostMessageW(target, message, unit, 1);
}

// The class name is read into 16 characters, and only a class named exactly Edit counts; every
// other control takes the SetFocus path in Focus.
bool IsEditBox(HWND control) {
  wchar_t class_name[16] = {};
  GetClassNameW(control, class_name, 16);
  return std::wstring_view(class_name) == L"Edit";
}

}  // namespace

// Starts the program with no command-line arguments and a new temporary folder. before_start
// becomes its on_start and runs on the program's thread before start-up.
Win32User::Win32User(std::function<void(Program&)> before_start)
    : program_({}, std::move(before_start)) {}

// Only DropText has a reason. Every other action returns nothing, which means this backend can do
// it.
std::optional<std::string> Win32User::CannotDo(Action action) const {
  switch (action) {
    case Action::DropText:
      return "the Windows program's edit boxes register no drop target: no text can be dropped";
  }
  return std::nullopt;
}

void Win32User::Click(std::string_view window, std::string_view control) {
  program_.Click(window, control);
}

void Win32User::RightClick(std::string_view window, std::string_view control) {
  // Clicks at point (3, 3) of the control's client area, just inside its top-left corner.
  program_.RightClick(program_.Control(window, control), {3, 3});
}

void Win32User::Focus(std::string_view window, std::string_view control) {
  HWND target = program_.Control(window, control);
  if (IsEditBox(target)) {
    // A click into the box, as the user gives it the focus.
    PostMessageW(target, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    PostMessageW(target, WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
  } else {
    // A click would press a button: the focus moves as Tab would move it, on the program's own
    // input queue.
    AttachThreadInput(GetCurrentThreadId(), program_.ThreadId(), TRUE);
    SetFocus(target);
    // The threads are detached straight after the one SetFocus call, so the test thread's input
    // stays joined to the program's only for that call.
    AttachThreadInput(GetCurrentThreadId(), program_.ThreadId(), FALSE);
  }
  // The posted click is handled later, so this polls the program thread's own focus record until
  // it names the target. On timeout it reports the control's name.
  EXPECT_TRUE(qelvano::WaitFor([&] {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    return GetGUIThreadInfo(program_.ThreadId(), &info) && info.hwndFocus == target;
  })) << control;
}

void Win32User::SelectAll(std::string_view window, std::string_view control) {
  PostMessageW(program_.Control(window, control), EM_SETSEL, 0, -1);
}

void Win32User::CaretToEnd(std::string_view window, std::string_view control) {
  // Both ends lie at a position past any text the box holds, which leaves an empty selection: the
  // caret after the last character.
  PostMessageW(program_.Control(window, control), EM_SETSEL, 0x7FFFFFFF, 0x7FFFFFFF);
}

void Win32User::Type(std::string_view window, std::string_view control, std::string_view text) {
  // Sends only WM_CHAR, as the system turns typed keys into characters; no key-down or key-up
  // messages go with it.
  PostCharacters(program_.Control(window, control), WM_CHAR, text);
}

void Win32User::SetClipboard(std::string_view text) {
  SetClipboardText(Widen(text));
}

void Win32User::PasteClipboard(std::string_view window, std::string_view control) {
  // WM_PASTE makes the control read the clipboard itself, so SetClipboard has to come first.
  PostMessageW(program_.Control(window, control), WM_PASTE, 0, 0);
}

void Win32User::Drop(std::string_view, std::string_view, std::string_view) {
  // Records a non-fatal failure with the reason CannotDo gives for DropText, and drops nothing.
  ADD_FAILURE() << *CannotDo(Action::DropText);
}

void Win32User::CommitInput(std::string_view window, std::string_view control,
                            std::string_view text) {
  // What the system makes of an input method's result string in a window that does not read
  // it itself.
  PostCharacters(program_.Control(window, control), WM_IME_CHAR, text);
}

void Win32User::Undo(std::string_view window, std::string_view control) {
  PostMessageW(program_.Control(window, control), WM_CHAR, 0x1A, 1);  // Ctrl+Z
}

void Win32User::PressEnter(std::string_view window) {
  HWND target = program_.FindWindowNamed(window);
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  // Enter goes to the program thread's focused control when that control lies inside the named
  // window. Otherwise it goes to the window itself, for example when the focus is in another of
  // the program's windows.
  if (GetGUIThreadInfo(program_.ThreadId(), &info) && info.hwndFocus != nullptr &&
      IsChild(target, info.hwndFocus)) {
    target = info.hwndFocus;
  }
  PostKey(target, VK_RETURN);
}

void Win32User::Close(std::string_view window) {
  program_.Close(window);
}

void Win32User::ChooseMenuItem(std::string_view item) {
  program_.ChooseMenuItem(item);
}

void Win32User::AnswerMessageBox(std::string_view button) {
  // The system's box words its buttons in the system's language: found by their command.
  const int command = button == "是" ? IDYES : button == "否" ? IDNO : IDOK;
  HWND box = program_.OpenMessageBox();
  // This is an ASSERT inside a void method, so when no box is open the method returns without
  // posting anything.
  ASSERT_NE(box, nullptr);
  // WM_COMMAND carries BN_CLICKED and the button's own handle, as a button reports its click to
  // its box.
  PostMessageW(box, WM_COMMAND, MAKEWPARAM(command, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(box, command)));
}

void Win32User::DismissMessageBox() {
  HWND box = program_.OpenMessageBox();
  ASSERT_NE(box, nullptr);
  // Escape comes first, and the box is expected to survive it; only then is the box closed with
  // WM_CLOSE.
  PostKey(box, VK_ESCAPE);
  // Gives the box 100 ms to handle the posted Escape before it is looked up again.
  Sleep(100);
  box = program_.OpenMessageBox();
  ASSERT_NE(box, nullptr) << "Esc closed the box";
  PostMessageW(box, WM_CLOSE, 0, 0);
}

bool Win32User::IsOpen(std::string_view window) {
  return program_.IsOpen(window);
}

std::string Win32User::Title(std::string_view window) {
  // A caption longer than 255 characters is cut short.
  wchar_t caption[256] = {};
  GetWindowTextW(program_.FindWindowNamed(window), caption, 256);
  return Narrow(caption);
}

std::string Win32User::Shown(std::string_view window, std::string_view control) {
  return WithLineFeeds(program_.Shown(window, control));
}

bool Win32User::Visible(std::string_view window, std::string_view control) {
  return IsWindowVisible(program_.Control(window, control)) != FALSE;
}

bool Win32User::Enabled(std::string_view window, std::string_view control) {
  return IsWindowEnabled(program_.Control(window, control)) != FALSE;
}

bool Win32User::ReadOnly(std::string_view window, std::string_view control) {
  // Reads only the ES_READONLY style bit, so the answer means something only for an edit control.
  return (GetWindowLongW(program_.Control(window, control), GWL_STYLE) & ES_READONLY) != 0;
}

bool Win32User::AllTextSelected(std::string_view window, std::string_view control) {
  HWND box = program_.Control(window, control);
  // start begins above end, so if the message leaves both unwritten the result is false.
  DWORD start = 1;
  DWORD end = 0;
  SendMessageW(box, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  // An empty box with its caret at 0 counts as all selected, because 0 equals the length 0.
  return start == 0 && end == static_cast<DWORD>(GetWindowTextLengthW(box));
}

std::uintptr_t Win32User::Identity(std::string_view window) {
  // Returns the window's handle as a number, or 0 when no window of that name is open.
  return reinterpret_cast<std::uintptr_t>(program_.FindWindowNamed(window));
}

bool Win32User::StaysOnTop(std::string_view window) {
  return (GetWindowLongW(program_.FindWindowNamed(window), GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
}

int Win32User::FontPoints(std::string_view window, std::string_view control) {
  LOGFONTW font{};
  const auto handle =
      reinterpret_cast<HFONT>(SendMessageW(program_.Control(window, control), WM_GETFONT, 0, 0));
  GetObjectW(handle, sizeof font, &font);
  const Look look;
  // lfHeight can be negative, which is why its absolute value is taken. Points are pixels × 72 /
  // DPI, with the DPI from the test process's Look: -16 at 96 DPI gives 16 × 72 / 96 = 12.
  return static_cast<int>(std::lround(std::abs(font.lfHeight) * 72.0 / look.Dpi()));
}

std::optional<std::string> Win32User::MessageBoxText() {
  HWND box = program_.OpenMessageBox();
  if (box == nullptr) return std::nullopt;
  return MessageBoxMessage(box);
}

std::string Win32User::Clipboard() {
  return ClipboardText();
}

bool Win32User::FileBesideProgram(std::string_view name) {
  const std::wstring path = program_.Folder() + L"\\" + Widen(name);
  // A name counts as present if it has any attributes at all, so a folder of that name also
  // answers true.
  return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool Win32User::WaitFor(const std::function<bool()>& condition) {
  // Polls with the shared default limit of ten seconds.
  return qelvano::WaitFor(condition);
}

void Win32User::Pause(std::chrono::milliseconds duration) {
  // Sleeps only the test's thread; the program keeps handling events on its own thread.
  Sleep(static_cast<DWORD>(duration.count()));
}

std::optional<int> Win32User::ExitCode() {
  return program_.ExitCode();
}

}  // namespace qelvano::scenarios
