// The program's handlers, one per window, control and event kind.
#pragma once

#include <string_view>
#include <vector>

#include "ui/event.hpp"

namespace qelvano {

class EventBindings {
 public:
  // Binding again replaces the earlier handler.
  void Bind(std::string_view window, std::string_view control, EventKind kind, Handler handler);
  // Nothing when no handler is bound.
  const Binding* Find(std::string_view window, std::string_view control, EventKind kind) const;
  const std::vector<Binding>& All() const { return bindings_; }

 private:
  std::vector<Binding> bindings_;
};

}  // namespace qelvano
