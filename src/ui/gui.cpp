#include "ui/gui.hpp"

#include <algorithm>
#include <exception>
#include <utility>

#include "core/text.hpp"
#include "ui/edit_text.hpp"

namespace qelvano {

Gui::Gui(Toolkit& toolkit, EventLoop& loop, std::span<const WindowLayout* const> layouts)
    : toolkit_(toolkit), loop_(loop), layouts_(layouts.begin(), layouts.end()) {
  toolkit_.Attach(this);
}

Gui::~Gui() {
  toolkit_.Attach(nullptr);
}

// --- Bindings and the runtime -------------------------------------------------------------------

void Gui::Bind(std::string_view window, std::string_view control, EventKind kind, Handler handler) {
  // One handler per event: binding again replaces the earlier one.
  for (Binding& binding : bindings_) {
    if (binding.window == window && binding.control == control && binding.kind == kind) {
      binding.handler = std::move(handler);
      return;
    }
  }
  bindings_.push_back({window, control, kind, std::move(handler)});
}

const Binding* Gui::FindBinding(std::string_view window, std::string_view control,
                                EventKind kind) const {
  const auto it = std::find_if(bindings_.begin(), bindings_.end(), [&](const Binding& b) {
    return b.kind == kind && b.window == window && b.control == control;
  });
  return it == bindings_.end() ? nullptr : &*it;
}

void Gui::Dispatch(const Event& event) {
  const Binding* binding = FindBinding(event.window, event.control, event.kind);
  if (binding == nullptr) return;
  try {
    binding->handler(event);
  } catch (const InternalError& error) {
    ReportInternalError(error);
  }
}

void Gui::Raise(EventKind kind, std::string_view window, std::string_view control) {
  Dispatch({kind, window, control, {}});
}

void Gui::SetFatalErrorHandler(FatalErrorHandler handler) {
  fatal_handler_ = std::move(handler);
}

void Gui::SetExitCleanup(std::function<void()> cleanup) {
  exit_cleanup_ = std::move(cleanup);
}

void Gui::RuntimeExit(int code) {
  TearDownAll();
  if (auto cleanup = std::exchange(exit_cleanup_, nullptr)) cleanup();
  loop_.EndProcess(code);
}

void Gui::ReportInternalError(const InternalError& error) {
  bool reported = false;
  if (fatal_handler_ && !fatal_running_) {
    fatal_running_ = true;
    try {
      reported = fatal_handler_(error.Code(), error.Text()) != 0;
    } catch (const InternalError& second) {
      ShowMessage({"错误码：" + IntToText(second.Code()) + "\r\n错误文本：" + second.Text(), "错误",
                   MessageButtons::Ok, MessageIcon::Error});
      reported = true;
    }
  }
  if (!reported) {
    ShowMessage({"错误码：" + IntToText(error.Code()) + "\r\n错误文本：" + error.Text(), "错误",
                 MessageButtons::Ok, MessageIcon::Error});
  }
  exit_cleanup_ = nullptr;  // a fatal end skips the cleanup
  RuntimeExit(-1);
}

void Gui::TearDownAll() {
  while (!open_.empty()) {
    std::unique_ptr<Window> window = std::move(open_.back());
    open_.pop_back();
    for (ControlState& control : window->Controls())
      StopTimer(control);
    toolkit_.DestroyWindow(*window);
  }
}

// --- Windows
// ---------------------------------------------------------------------------------------

const WindowLayout* Gui::LayoutOf(std::string_view window) const {
  const auto it = std::find_if(layouts_.begin(), layouts_.end(),
                               [&](const WindowLayout* layout) { return layout->name == window; });
  return it == layouts_.end() ? nullptr : *it;
}

Window* Gui::FindOpen(std::string_view window) {
  const auto it =
      std::find_if(open_.begin(), open_.end(), [&](const auto& w) { return w->Name() == window; });
  return it == open_.end() ? nullptr : it->get();
}

bool Gui::IsOpen(std::string_view window) const {
  return const_cast<Gui*>(this)->FindOpen(window) != nullptr;
}

Window& Gui::Create(std::string_view window) {
  const WindowLayout* layout = LayoutOf(window);
  if (layout == nullptr) RaiseInternalError(ErrorKind::NoSuchWindowOrControl);
  open_.push_back(std::make_unique<Window>(*layout));
  Window& created = *open_.back();
  toolkit_.CreateWindow(created);
  for (ControlState& control : created.Controls()) {
    if (control.Kind() == ControlKind::Timer && control.timer_period > 0) {
      StartTimer(created, control);
    }
  }
  Raise(EventKind::Created, layout->name, {});
  return created;
}

Window& Gui::OpenWindowOrRaise(std::string_view window) {
  if (Window* open = FindOpen(window)) return *open;
  return Create(window);
}

void Gui::OpenModeless(std::string_view window) {
  OpenWindowOrRaise(window);
}

void Gui::OpenModal(std::string_view window) {
  std::vector<std::string_view> disabled;
  for (auto& other : open_) {
    if (other->Name() != window && other->enabled) {
      other->enabled = false;
      toolkit_.SetWindowEnabled(*other, false);
      disabled.push_back(other->Name());
    }
  }
  const std::string_view name = OpenWindowOrRaise(window).Name();
  loop_.PumpUntil([this, name] { return !IsOpen(name); });
  ContinueEnding();
  for (std::string_view other : disabled) {
    if (Window* w = FindOpen(other)) {
      w->enabled = true;
      toolkit_.SetWindowEnabled(*w, true);
    }
  }
}

void Gui::Close(std::string_view window) {
  Window* open = FindOpen(window);
  if (open == nullptr) RaiseInternalError(ErrorKind::NoSuchWindowOrControl);
  const std::string_view name = open->Name();
  Raise(EventKind::Destroying, name, {});
  if (Window* still_open = FindOpen(name)) Destroy(*still_open);
}

void Gui::Destroy(Window& window) {
  for (ControlState& control : window.Controls())
    StopTimer(control);
  toolkit_.DestroyWindow(window);
  const auto it =
      std::find_if(open_.begin(), open_.end(), [&](const auto& w) { return w.get() == &window; });
  if (it != open_.end()) open_.erase(it);
}

// --- Timers
// ----------------------------------------------------------------------------------------

void Gui::StartTimer(Window& window, ControlState& timer) {
  StopTimer(timer);
  const std::string_view window_name = window.Name();
  const std::string_view timer_name = timer.Name();
  timer.timer = loop_.StartTimer(std::chrono::milliseconds(timer.timer_period),
                                 [this, window_name, timer_name] {
                                   if (IsOpen(window_name)) {
                                     Raise(EventKind::TimerTick, window_name, timer_name);
                                   }
                                 });
}

void Gui::StopTimer(ControlState& timer) {
  if (timer.timer != 0) loop_.StopTimer(std::exchange(timer.timer, 0));
}

// --- Dialogs -----------------------------------------------------------------------------------

void Gui::ContinueEnding() const {
  loop_.ProgramEnding().Continue();
}

MessageAnswer Gui::ShowMessage(const MessageRequest& box) {
  const MessageAnswer answer = toolkit_.ShowMessageBox(box);
  ContinueEnding();
  return answer;
}

bool Gui::ShowSaveDialog(std::string_view window, std::string_view dialog) {
  ControlState& state = Control(window, dialog);
  const ControlRow& row = *state.row;
  const std::optional<std::string> chosen =
      toolkit_.ShowSaveDialog(WindowOf(window), {std::string(row.text), std::string(row.filter),
                                                 std::string(row.default_extension), state.text});
  ContinueEnding();
  if (!chosen) return false;
  state.text = *chosen;
  return true;
}

bool Gui::SetClipboardText(const std::string& text) {
  return toolkit_.SetClipboardText(text);
}

void Gui::PopupMenu(std::string_view window, std::string_view menu, Point screen,
                    MenuOpening opening) {
  Window& open = WindowOf(window);
  const auto& menus = open.Layout().menus;
  const auto it =
      std::find_if(menus.begin(), menus.end(), [&](const MenuItems& m) { return m.name == menu; });
  if (it == menus.end()) RaiseInternalError(ErrorKind::NoSuchWindowOrControl);
  const int chosen = toolkit_.TrackPopupMenu(open, *it, screen, opening);
  ContinueEnding();
  if (chosen < 0 || chosen >= static_cast<int>(it->items.size())) return;
  Raise(EventKind::MenuItemSelected, open.Name(), it->items[static_cast<std::size_t>(chosen)]);
}

}  // namespace qelvano
