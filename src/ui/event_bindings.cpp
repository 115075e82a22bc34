/*
 * Keeps the handlers in a vector that is searched in order. Bind replaces a matching entry in
 * place, so each window, control and kind appears at most once.
 */
#include "ui/event_bindings.hpp"

#include <algorithm>
#include <utility>

namespace qelvano {

void EventBindings::Bind(std::string_view window, std::string_view control, EventKind kind,
                         Handler handler) {
  for (Binding& binding : bindings_) {
    if (binding.window == window && binding.control == control && binding.kind == kind) {
      binding.handler = std::move(handler);
      return;
    }
  }
  // The names are stored as string_view, so the strings passed in must outlive the entry.
  bindings_.push_back({window, control, kind, std::move(handler)});
}

const Binding* EventBindings::Find(std::string_view window, std::string_view control,
                                   EventKind kind) const {
  const auto it = std::find_if(bindings_.begin(), bindings_.end(), [&](const Binding& b) {
    return b.kind == kind && b.window == window && b.control == control;
  });
  return it == bindings_.end() ? nullptr : &*it;
}

}  // namespace qelvano
