/*
 * Implements the toolkit port on Windows by keeping one NativeWindow for each model window and
 * routing each call to it by the model's address. The constructor hooks the event loop:
 * PreTranslate hands a message to the window at its root, and the loop's main run ends once the
 * list is empty. A hidden owner window, created with the toolkit, is passed to every NativeWindow
 * and holds the clipboard. Message boxes, menus and dialogs go to shared helpers, given the found
 * window's handle.
 */
#include "platform/win32/win32_toolkit.hpp"

#include <algorithm>

#include "platform/win32/dialogs.hpp"

namespace qelvano {
namespace {

constexpr wchar_t kOwnerClass[] = L"qelvano.owner";

// The owner window is never shown, and DefWindowProcW handles every message it gets.
HWND CreateOwnerWindow() {
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW window_class{};
  window_class.cbSize = sizeof window_class;
  window_class.lpfnWndProc = DefWindowProcW;
  window_class.hInstance = instance;
  window_class.lpszClassName = kOwnerClass;
  RegisterClassExW(&window_class);
  return CreateWindowExW(0, kOwnerClass, L"", WS_OVERLAPPED, 0, 0, 0, 0, nullptr, nullptr, instance,
                         nullptr);
}

}  // namespace

Win32Toolkit::Win32Toolkit(Win32EventLoop& loop) : loop_(loop), owner_(CreateOwnerWindow()) {
  loop_.SetPreTranslate([this](MSG& message) { return PreTranslate(message); });
  loop_.SetWindowsOpen([this] { return !windows_.empty(); });
}

Win32Toolkit::~Win32Toolkit() {
  // The loop is unhooked before the windows go, so messages sent while they are destroyed reach
  // neither PreTranslate nor the list.
  loop_.SetPreTranslate(nullptr);
  loop_.SetWindowsOpen(nullptr);
  windows_.clear();
  ::DestroyWindow(owner_);
}

NativeWindow* Win32Toolkit::Find(const WindowView& window) const {
  const auto it = std::find_if(windows_.begin(), windows_.end(),
                               [&](const auto& native) { return &native->Model() == &window; });
  return it == windows_.end() ? nullptr : it->get();
}

HWND Win32Toolkit::NativeHandle(std::string_view window) const {
  // Matches by the model's name and returns null when no window has it.
  const auto it = std::find_if(windows_.begin(), windows_.end(), [&](const auto& native) {
    return native->Model().Name() == window;
  });
  return it == windows_.end() ? nullptr : (*it)->Handle();
}

void Win32Toolkit::CreateWindow(const WindowView& window) {
  // Each new window gets the same pacer, look and owner as the others.
  windows_.push_back(std::make_unique<NativeWindow>(window, *input_, loop_, pacer_, look_, owner_));
}

void Win32Toolkit::DestroyWindow(const WindowView& window) {
  const auto it = std::find_if(windows_.begin(), windows_.end(),
                               [&](const auto& native) { return &native->Model() == &window; });
  if (it == windows_.end()) return;
  // Out of the list first: destroying the native window sends messages that must find nothing.
  std::unique_ptr<NativeWindow> native = std::move(*it);
  windows_.erase(it);
  native.reset();
}

void Win32Toolkit::Update(const WindowView& window, const ControlView& control, Property property) {
  // Calls for a window not in the list are dropped.
  if (NativeWindow* native = Find(window)) native->Update(control, property);
}

void Win32Toolkit::UpdateItems(const WindowView& window, const ControlView& control,
                               ItemChange change) {
  if (NativeWindow* native = Find(window)) native->UpdateItems(control, change);
}

void Win32Toolkit::SetWindowEnabled(const WindowView& window, bool enabled) {
  if (NativeWindow* native = Find(window)) native->SetEnabled(enabled);
}

bool Win32Toolkit::PreTranslate(MSG& message) {
  if (message.hwnd == nullptr) return false;
  // Keyboard messages go to child controls, so the root ancestor names the top-level window whose
  // keyboard rules apply.
  const HWND root = GetAncestor(message.hwnd, GA_ROOT);
  for (const auto& native : windows_) {
    if (native->Handle() == root) return native->PreTranslate(message);
  }
  return false;
}

MessageAnswer Win32Toolkit::ShowMessageBox(const MessageRequest& box) {
  return ShowTaskModalMessage(box, loop_.ProgramEnding());
}

int Win32Toolkit::TrackPopupMenu(const WindowView& window, const MenuItems& menu, Point screen,
                                 MenuOpening opening) {
  NativeWindow* native = Find(window);
  // An unknown window gets no menu and the result -1.
  if (native == nullptr) return -1;
  return TrackMenu(native->Handle(), menu, {screen.x, screen.y}, opening);
}

std::optional<std::string> Win32Toolkit::ShowSaveDialog(const WindowView& window,
                                                        const SaveDialogRequest& request) {
  NativeWindow* native = Find(window);
  // An unknown window still gets the dialog, with no owner.
  return ChooseSaveFile(native != nullptr ? native->Handle() : nullptr, request);
}

std::optional<Colour> Win32Toolkit::ChooseColour(const WindowView& window, Colour initial) {
  NativeWindow* native = Find(window);
  return qelvano::ChooseColour(native != nullptr ? native->Handle() : nullptr, initial);
}

bool Win32Toolkit::SetClipboardText(const std::string& text) {
  // The hidden owner window holds the clipboard, so copying does not depend on any window in the
  // list.
  return WriteClipboardText(owner_, text);
}

}  // namespace qelvano
