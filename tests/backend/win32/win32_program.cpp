/*
 * Runs the program on a thread of the test process, built from the same platform services
 * qelvano.exe uses, and drives it from the test thread by posting messages to its windows. The
 * constructor starts that thread and waits for its id, which every window search and the
 * destructor's WM_QUIT need. program_ is set when RunProgram hands over the started model and is
 * cleared when it returns. Controls are found through their layout rows, and WaitFor polls a
 * condition every 5 ms.
 */
#include "win32_program.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <optional>

#include "platform/win32/com_apartment.hpp"
#include "platform/win32/control_ids.hpp"
#include "platform/win32/sapi_speech.hpp"
#include "platform/win32/shell_link_launcher.hpp"
#include "platform/win32/text_convert.hpp"
#include "platform/win32/wave_out_sound.hpp"
#include "platform/win32/win32_event_loop.hpp"
#include "platform/win32/win32_files.hpp"
#include "platform/win32/win32_instance_guard.hpp"
#include "platform/win32/win32_toolkit.hpp"
#include "ui/layouts/layouts.hpp"
#include "ui/names.hpp"

namespace qelvano {
namespace {

// The real process, but with the executable in the test's folder.
class TestProcessInfo final : public ProcessInfo {
 public:
  explicit TestProcessInfo(std::wstring folder) : folder_(std::move(folder)) {}
  // The executable is reported inside the test's folder, so paths derived from it land there; the
  // environment comes from the real process.
  std::string ExecutablePath() override { return Narrow(folder_ + L"\\qelvano.exe"); }
  std::optional<std::string> Environment(const std::string& name) override {
    return process_.Environment(name);
  }
  std::string_view PathSeparator() override { return "\\"; }

 private:
  std::wstring folder_;
  Win32ProcessInfo process_;
};

// An unknown window name prints that name and ends the whole test process, since there is no
// layout to return.
const WindowLayout& LayoutOf(std::string_view window) {
  for (const WindowLayout* layout : AllLayouts()) {
    if (layout->name == window) return *layout;
  }
  std::fprintf(stderr, "no layout %.*s\n", static_cast<int>(window.size()), window.data());
  std::abort();
}

struct Search {
  std::wstring caption;
  HWND found;
};

// Skips hidden windows and stops enumeration, by returning FALSE, at the first visible window
// whose caption matches exactly; captions are cut to 255 characters before comparing.
BOOL CALLBACK FindByCaption(HWND window, LPARAM search_address) {
  auto* search = reinterpret_cast<Search*>(search_address);
  if (!IsWindowVisible(window)) return TRUE;
  wchar_t caption[256] = {};
  GetWindowTextW(window, caption, 256);
  if (search->caption != caption) return TRUE;
  search->found = window;
  return FALSE;
}

// The text a window holds (`get` WM_GETTEXT), or a control shows (the program's own message).
std::string WindowText(HWND window, UINT get = WM_GETTEXT) {
  DWORD_PTR length = 0;
  // A custom message is first sent with no buffer to get the length, as WM_GETTEXTLENGTH does for
  // WM_GETTEXT; a hung or timed-out window leaves the length at 0.
  SendMessageTimeoutW(window, get == WM_GETTEXT ? WM_GETTEXTLENGTH : get, 0, 0, SMTO_ABORTIFHUNG,
                      5000, &length);
  // One more character for the terminator; the result is then cut to the count actually copied.
  std::wstring text(length + 1, L'\0');
  DWORD_PTR copied = 0;
  SendMessageTimeoutW(window, get, text.size(), reinterpret_cast<LPARAM>(text.data()),
                      SMTO_ABORTIFHUNG, 5000, &copied);
  text.resize(copied);
  return Narrow(text);
}

HWND MessageBoxWindow(DWORD thread, std::string_view caption) {
  Search search{Widen(caption), nullptr};
  EnumThreadWindows(thread, &FindByCaption, reinterpret_cast<LPARAM>(&search));
  if (search.found == nullptr) return nullptr;
  wchar_t class_name[16] = {};
  GetClassNameW(search.found, class_name, 16);
  // Only a window of the dialog class #32770 counts, so a matching caption on any other window
  // gives null.
  return std::wstring_view(class_name) == L"#32770" ? search.found : nullptr;
}

BOOL CALLBACK FindMessageBox(HWND window, LPARAM found_address) {
  wchar_t class_name[16] = {};
  GetClassNameW(window, class_name, 16);
  if (!IsWindowVisible(window) || std::wstring_view(class_name) != L"#32770") return TRUE;
  *reinterpret_cast<HWND*>(found_address) = window;
  return FALSE;
}

BOOL CALLBACK CollectStaticText(HWND child, LPARAM text_address) {
  wchar_t class_name[16] = {};
  GetClassNameW(child, class_name, 16);
  const std::string text = WindowText(child);
  // Each Static child with text overwrites the one before, so the last one in enumeration order is
  // kept.
  if (std::wstring_view(class_name) == L"Static" && !text.empty()) {
    *reinterpret_cast<std::string*>(text_address) = text;
  }
  return TRUE;
}

}  // namespace

bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!condition()) {
    // The condition is tested before the deadline, so a limit of 0 still checks it once.
    if (std::chrono::steady_clock::now() > end) return false;
    Sleep(5);
  }
  return true;
}

TempFolder::TempFolder() {
  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  static std::atomic<int> counter{0};
  // The process id and a per-process counter keep folders apart, e.g. qelvano-test-1234-0 and then
  // qelvano-test-1234-1.
  path_ = std::wstring(temp) + L"qelvano-test-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
          std::to_wstring(counter++);
  CreateDirectoryW(path_.c_str(), nullptr);
}

TempFolder::~TempFolder() {
  std::wstring from = path_;
  from.push_back(L'\0');  // a list of one path
  SHFILEOPSTRUCTW remove{};
  // SHFileOperationW needs a double-null-terminated list; c_str supplies the second null after the
  // one pushed above.
  remove.wFunc = FO_DELETE;
  remove.pFrom = from.c_str();
  // Deletes the folder and everything in it without prompts or progress windows.
  remove.fFlags = FOF_NO_UI;
  SHFileOperationW(&remove);
}

namespace {

// Counts live WithTheProgramsControls objects; Main reads it once when the program thread starts,
// so it must be raised before the Win32Program is made.
std::atomic<int> programs_controls{0};

// The activation context of qelvano.exe's manifest, built beside the tests: made active on the
// program's thread, it gives the windows made there the controls qelvano.exe has.
class ProgramsControls {
 public:
  ProgramsControls() {
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring exe(path);
    // Keeps the test executable's folder, with its trailing separator, and names qelvano.exe in
    // it.
    exe = exe.substr(0, exe.find_last_of(L"\\/") + 1) + L"qelvano.exe";
    ACTCTXW context{};
    context.cbSize = sizeof context;
    context.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
    context.lpSource = exe.c_str();
    context.lpResourceName = MAKEINTRESOURCEW(1);  // the manifest a process starts with
    handle_ = CreateActCtxW(&context);
    EXPECT_NE(handle_, INVALID_HANDLE_VALUE) << "no manifest in qelvano.exe";
    // Activation is per thread; the cookie lets the destructor deactivate exactly this context.
    if (handle_ != INVALID_HANDLE_VALUE) ActivateActCtx(handle_, &cookie_);
  }
  ~ProgramsControls() {
    if (handle_ == INVALID_HANDLE_VALUE) return;
    DeactivateActCtx(0, cookie_);
    ReleaseActCtx(handle_);
  }
  ProgramsControls(const ProgramsControls&) = delete;
  ProgramsControls& operator=(const ProgramsControls&) = delete;

 private:
  HANDLE handle_ = INVALID_HANDLE_VALUE;
  ULONG_PTR cookie_ = 0;
};

}  // namespace

WithTheProgramsControls::WithTheProgramsControls() {
  ++programs_controls;
}

WithTheProgramsControls::~WithTheProgramsControls() {
  --programs_controls;
}

Win32Program::Win32Program(std::vector<std::string> arguments,
                           std::function<void(Program&)> on_start, std::wstring folder)
    : folder_path_(folder.empty() ? folder_.Path() : std::move(folder)) {
  // The constructor does not return until the thread has set this, so the captured reference is
  // never used after it goes away.
  std::atomic<DWORD> started{0};
  thread_ = std::thread(
      [this, &started, arguments = std::move(arguments), on_start = std::move(on_start)]() mutable {
        started = GetCurrentThreadId();
        Main(std::move(arguments), std::move(on_start));
      });
  WaitFor([&] { return started != 0; });
  thread_id_ = started;
}

void Win32Program::Main(std::vector<std::string> arguments,
                        std::function<void(Program&)> on_start) {
  // As qelvano.exe: the thread joins COM only when something needs it.
  {
    // Declared first, so the context is active while the toolkit and its windows are created, and
    // it is deactivated last.
    std::optional<ProgramsControls> controls;
    if (programs_controls > 0) controls.emplace();
    Win32EventLoop loop;
    Win32Toolkit toolkit(loop);
    WaveOutSound sound;
    SapiSpeech speech;
    const WindowLayout& main_window = MainWindowLayout();
    Win32InstanceGuard instance_guard(std::string(main_window.class_name),
                                      std::string(main_window.caption));
    ShellLinkLauncher launcher;
    Win32FileSystem files;
    TestProcessInfo process(folder_path_);
    const Platform platform{loop, toolkit, sound, speech, instance_guard, launcher, files, process};
    exit_code_ = RunProgram(platform, arguments, [this, &on_start](Program& program) {
      program_ = &program;
      if (on_start) on_start(program);
    });
    // Cleared once RunProgram returns, so Binds no longer reads a model that has been destroyed.
    program_ = nullptr;
  }
  // The block above closes first, so every service is destroyed before the thread leaves COM.
  LeaveComApartment();
}

Win32Program::~Win32Program() {
  // A limit of 0 checks once without waiting.
  if (!ExitCode(std::chrono::milliseconds(0))) {
    // A test that failed half-way: end the program the way Windows ends a loop.
    PostThreadMessageW(thread_id_, WM_QUIT, 0, 0);
  }
  thread_.join();
}

std::optional<int> Win32Program::ExitCode(std::chrono::milliseconds limit) {
  WaitFor([this] { return exit_code_.has_value(); }, limit);
  return exit_code_;
}

HWND Win32Program::FindWindowNamed(std::string_view window) const {
  Search search{Widen(LayoutOf(window).caption), nullptr};
  EnumThreadWindows(thread_id_, &FindByCaption, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

bool Win32Program::Binds(std::string_view window) const {
  // Read once into a local, because the program thread clears program_ when RunProgram returns.
  const Program* program = program_;
  if (program == nullptr) return false;
  const std::vector<Binding>& bindings = program->gui.Bindings();
  return std::any_of(bindings.begin(), bindings.end(),
                     [window](const Binding& binding) { return binding.window == window; });
}

HWND Win32Program::Control(std::string_view window, std::string_view control) const {
  const WindowLayout& layout = LayoutOf(window);
  const ControlRow* row = layout.Find(control);
  if (row == nullptr) return nullptr;
  // A control's id is its row's position in the layout plus kFirstControlId, so the third row gets
  // kFirstControlId + 2.
  const int index = static_cast<int>(row - layout.controls.data());
  return GetDlgItem(FindWindowNamed(window), kFirstControlId + index);
}

std::string Win32Program::Shown(std::string_view window, std::string_view control) const {
  HWND handle = Control(window, control);
  // A rolling display shows numbers drawn over it, not its own text, which readers read.
  return handle != nullptr ? WindowText(handle, kShownTextMessage) : "<missing>";
}

void Win32Program::Click(std::string_view window, std::string_view control) const {
  // The click is posted, not sent, so it runs later on the program's thread and callers wait for
  // its effect.
  PostMessageW(Control(window, control), BM_CLICK, 0, 0);
}

void Win32Program::RightClick(HWND target, POINT client) const {
  PostMessageW(target, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(client.x, client.y));
  PostMessageW(target, WM_RBUTTONUP, 0, MAKELPARAM(client.x, client.y));
}

void Win32Program::ClickTab(std::string_view window, std::string_view tabs, int page) const {
  HWND strip = Control(window, tabs);
  RECT item{};
  SendMessageW(strip, TCM_GETITEMRECT, static_cast<WPARAM>(page), reinterpret_cast<LPARAM>(&item));
  // Clicks the middle of the page's tab rectangle, as the strip itself reports it.
  const LPARAM at = MAKELPARAM((item.left + item.right) / 2, (item.top + item.bottom) / 2);
  PostMessageW(strip, WM_LBUTTONDOWN, MK_LBUTTON, at);
  PostMessageW(strip, WM_LBUTTONUP, 0, at);
}

void Win32Program::Type(std::string_view window, std::string_view control,
                        std::wstring_view text) const {
  // Each character is posted as WM_CHAR with a repeat count of 1, with no key-down messages.
  HWND handle = Control(window, control);
  for (wchar_t character : text)
    PostMessageW(handle, WM_CHAR, character, 1);
}

void Win32Program::PressEnter(std::string_view window, std::string_view control) const {
  // With no control named, Enter goes to the window itself.
  HWND handle = control.empty() ? FindWindowNamed(window) : Control(window, control);
  PostMessageW(handle, WM_KEYDOWN, VK_RETURN, 1);
  PostMessageW(handle, WM_KEYUP, VK_RETURN, 1);
}

void Win32Program::Close(std::string_view window) const {
  PostMessageW(FindWindowNamed(window), WM_CLOSE, 0, 0);
}

void Win32Program::ChooseMenuItem(std::string_view item) const {
  const MenuItems& menu = MainWindowLayout().menus.front();
  int position = 0;
  // An item not in the menu leaves position equal to the item count.
  while (position < static_cast<int>(menu.items.size()) && menu.items[position] != item)
    ++position;
  HWND main_window = FindWindowNamed(names::kMainWindow);
  // A right-click is posted at client point (4, 4), then the wait below lasts until a window of
  // the popup menu class #32768 exists.
  RightClick(main_window, {4, 4});
  // The menu's own loop reads the keys the thread is sent.
  WaitFor([] { return FindWindowW(L"#32768", nullptr) != nullptr; });
  // Sends position+1 Down presses, so the item at position 0 gets one press and the item at
  // position 2 gets three.
  for (int i = 0; i <= position; ++i)
    PostMessageW(main_window, WM_KEYDOWN, VK_DOWN, 1);
  PostMessageW(main_window, WM_KEYDOWN, VK_RETURN, 1);
}

std::optional<std::string> Win32Program::MessageBoxText(std::string_view caption) const {
  HWND box = MessageBoxWindow(thread_id_, caption);
  // Returns nothing when no dialog-class window has that caption.
  if (box == nullptr) return std::nullopt;
  return MessageBoxMessage(box);
}

HWND Win32Program::OpenMessageBox() const {
  HWND found = nullptr;
  EnumThreadWindows(thread_id_, &FindMessageBox, reinterpret_cast<LPARAM>(&found));
  return found;
}

std::string MessageBoxMessage(HWND box) {
  std::string text;
  // Gives the last Static child's text, or an empty string when no child has text.
  EnumChildWindows(box, &CollectStaticText, reinterpret_cast<LPARAM>(&text));
  return text;
}

void Win32Program::AnswerMessageBox(std::string_view caption, int button) const {
  HWND box = MessageBoxWindow(thread_id_, caption);
  // Posts the WM_COMMAND that a click on that button sends, carrying its id and its handle.
  PostMessageW(box, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(box, button)));
}

void SetClipboardText(const std::wstring& text) {
  if (!OpenClipboard(nullptr)) return;
  EmptyClipboard();
  // Allocates room for the terminator as well; once SetClipboardData takes the memory, it belongs
  // to the clipboard.
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
  std::memcpy(GlobalLock(memory), text.c_str(), (text.size() + 1) * sizeof(wchar_t));
  GlobalUnlock(memory);
  SetClipboardData(CF_UNICODETEXT, memory);
  CloseClipboard();
}

std::string ClipboardText() {
  std::string text;
  // "<busy>" marks a clipboard that could not be opened, while a clipboard with no Unicode text
  // gives an empty string.
  if (!OpenClipboard(nullptr)) return "<busy>";
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    text = Narrow(static_cast<const wchar_t*>(GlobalLock(data)));
    GlobalUnlock(data);
  }
  CloseClipboard();
  return text;
}

}  // namespace qelvano
