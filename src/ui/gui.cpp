// The control model's windows: opening (modal or not), closing, and the timers that start with a
// window.
#include "ui/gui.hpp"

#include <utility>

namespace qelvano {

Gui::Gui(Toolkit& toolkit, EventLoop& loop, std::span<const WindowLayout* const> layouts)
    : toolkit_(toolkit), loop_(loop), windows_(layouts), timers_(loop) {
  // The toolkit holds a pointer back to this Gui from construction until the destructor passes
  // nullptr in its place.
  toolkit_.Attach(this);
}

Gui::~Gui() {
  toolkit_.Attach(nullptr);
}

Window* Gui::FindOpen(std::string_view window) {
  return windows_.FindOpen(window);
}

bool Gui::IsOpen(std::string_view window) const {
  return windows_.FindOpen(window) != nullptr;
}

Window& Gui::Create(std::string_view window) {
  // A name with no layout raises NoSuchWindowOrControl before anything is added to the registry or
  // shown by the toolkit.
  const WindowLayout* layout = windows_.LayoutOf(window);
  if (layout == nullptr) RaiseInternalError(ErrorKind::NoSuchWindowOrControl);
  Window& created = windows_.Add(*layout);
  toolkit_.CreateWindow(created);
  // Timers with a period above 0 start here, after the toolkit has made the window and before
  // Created is raised. So the Created handler already sees them running, and a driven label's
  // Rolling change goes to a window that exists.
  for (ControlState& control : created.Controls()) {
    if (control.Kind() == ControlKind::Timer && control.timer_period > 0) {
      StartTimer(created, control);
    }
  }
  Raise(EventKind::Created, layout->name, {});
  return created;
}

void Gui::StartTimer(Window& window, ControlState& timer) {
  const std::string_view window_name = window.Name();
  const std::string_view timer_name = timer.Name();
  // The tick captures names rather than the Window. Each tick looks the window up again and raises
  // nothing once it has closed.
  timers_.Start(timer, [this, window_name, timer_name] {
    if (IsOpen(window_name)) Raise(EventKind::TimerTick, window_name, timer_name);
  });
  ShowRolling(window, timer);
}

void Gui::StopTimer(Window& window, ControlState& timer) {
  timers_.Stop(timer);
  ShowRolling(window, timer);
}

void Gui::ShowRolling(Window& window, const ControlState& timer) {
  if (timer.row->drives.empty()) return;
  ControlState* label = window.Find(timer.row->drives);
  // A nonzero timer field counts as running, so the driven label rolls exactly then.
  const bool rolling = timer.timer != 0;
  // A missing label, or one already in the wanted state, pushes nothing.
  if (label == nullptr || label->rolling == rolling) return;
  label->rolling = rolling;
  Changed(window.Name(), *label, Property::Rolling);
}

Window& Gui::OpenWindowOrRaise(std::string_view window) {
  if (Window* open = FindOpen(window)) return *open;
  return Create(window);
}

void Gui::OpenModeless(std::string_view window) {
  OpenWindowOrRaise(window);
}

// Only windows that are open and enabled at the start are disabled and remembered. Windows the
// program had already disabled stay disabled afterwards.
void Gui::OpenModal(std::string_view window) {
  std::vector<std::string_view> disabled;
  for (const auto& other : windows_.Open()) {
    if (other->Name() != window && other->enabled) {
      other->enabled = false;
      toolkit_.SetWindowEnabled(*other, false);
      disabled.push_back(other->Name());
    }
  }
  // An already open window is reused rather than created again. Its name is kept because the
  // Window may be gone when the pump ends.
  const std::string_view name = OpenWindowOrRaise(window).Name();
  loop_.PumpUntil([this, name] { return !IsOpen(name); });
  // An end of the program during the nested pump unwinds here, before any window is re-enabled.
  ContinueEnding();
  for (std::string_view other : disabled) {
    // A remembered window that closed meanwhile is skipped.
    if (Window* w = FindOpen(other)) {
      w->enabled = true;
      toolkit_.SetWindowEnabled(*w, true);
    }
  }
}

void Gui::Close(std::string_view window) {
  Window* open = FindOpen(window);
  if (open == nullptr) RaiseInternalError(ErrorKind::NoSuchWindowOrControl);
  // The name is read before Destroying runs, because that handler may close the window itself.
  // Destroy then runs only if it is still open.
  const std::string_view name = open->Name();
  Raise(EventKind::Destroying, name, {});
  if (Window* still_open = FindOpen(name)) Destroy(*still_open);
}

void Gui::Destroy(Window& window) {
  // Timers stop first, so no tick is left aimed at a window the toolkit and registry no longer
  // have.
  timers_.StopAll(window);
  toolkit_.DestroyWindow(window);
  windows_.Remove(window);
}

void Gui::TearDownAll() {
  // Windows go newest first, and no Destroying event is raised. Each one leaves the registry's
  // ownership and is freed at the end of its pass.
  while (std::unique_ptr<Window> window = windows_.TakeNewest()) {
    timers_.StopAll(*window);
    toolkit_.DestroyWindow(*window);
  }
}

}  // namespace qelvano
