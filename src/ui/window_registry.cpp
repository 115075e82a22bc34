/*
 * Keeps the layouts by pointer and owns each open window. Add appends, so the back is the newest,
 * and TakeNewest hands that window over to the caller.
 */
#include "ui/window_registry.hpp"

#include <algorithm>
#include <utility>

namespace qelvano {

const WindowLayout* WindowRegistry::LayoutOf(std::string_view window) const {
  const auto it = std::find_if(layouts_.begin(), layouts_.end(),
                               [&](const WindowLayout* layout) { return layout->name == window; });
  return it == layouts_.end() ? nullptr : *it;
}

Window* WindowRegistry::FindOpen(std::string_view window) const {
  const auto it =
      std::find_if(open_.begin(), open_.end(), [&](const auto& w) { return w->Name() == window; });
  return it == open_.end() ? nullptr : it->get();
}

Window& WindowRegistry::Add(const WindowLayout& layout) {
  open_.push_back(std::make_unique<Window>(layout));
  return *open_.back();
}

void WindowRegistry::Remove(const Window& window) {
  // Matches by address, not by name; erasing destroys the window, so any pointer or reference to
  // it held elsewhere dangles.
  std::erase_if(open_, [&](const auto& w) { return w.get() == &window; });
}

std::unique_ptr<Window> WindowRegistry::TakeNewest() {
  if (open_.empty()) return nullptr;
  std::unique_ptr<Window> newest = std::move(open_.back());
  open_.pop_back();
  return newest;
}

}  // namespace qelvano
