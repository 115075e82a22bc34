// The windows the program can open (their layouts) and the ones open now, oldest first. At most
// one window of a layout is open at a time.
#pragma once

#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "ui/layout.hpp"
#include "ui/window.hpp"

namespace qelvano {

class WindowRegistry {
 public:
  explicit WindowRegistry(std::span<const WindowLayout* const> layouts)
      : layouts_(layouts.begin(), layouts.end()) {}

  // Nothing when no layout has that name.
  const WindowLayout* LayoutOf(std::string_view window) const;
  // Nothing when the window is not open.
  Window* FindOpen(std::string_view window) const;
  const std::vector<std::unique_ptr<Window>>& Open() const { return open_; }

  Window& Add(const WindowLayout& layout);
  void Remove(const Window& window);
  // The newest window, taken out of the registry; nothing when none is open.
  std::unique_ptr<Window> TakeNewest();

 private:
  std::vector<const WindowLayout*> layouts_;
  std::vector<std::unique_ptr<Window>> open_;
};

}  // namespace qelvano
