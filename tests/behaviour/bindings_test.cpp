// Every handler the program binds names a window, control or menu item its layouts really have,
// so a renamed control can never leave a handler silently unreachable.
#include <gtest/gtest.h>

#include <algorithm>

#include "support/program_under_test.hpp"
#include "ui/layouts/layouts.hpp"

namespace qelvano {
namespace {

bool LayoutHas(const Binding& binding) {
  const auto layouts = AllLayouts();
  const auto window = std::find_if(layouts.begin(), layouts.end(), [&](const WindowLayout* layout) {
    return layout->name == binding.window;
  });
  if (window == layouts.end()) return false;
  if (binding.control.empty()) return true;
  if (binding.kind == EventKind::MenuItemSelected) {
    return std::any_of((*window)->menus.begin(), (*window)->menus.end(), [&](const MenuItems& m) {
      return std::find(m.items.begin(), m.items.end(), binding.control) != m.items.end();
    });
  }
  return (*window)->Find(binding.control) != nullptr;
}

TEST(Bindings, EveryBoundNameExistsInItsLayout) {
  test_support::ProgramUnderTest program;
  program.Start();
  const std::vector<Binding>& bindings = program.State().gui.Bindings();
  EXPECT_GT(bindings.size(), 30u);
  for (const Binding& binding : bindings) {
    EXPECT_TRUE(LayoutHas(binding)) << binding.window << " / " << binding.control;
  }
}

}  // namespace
}  // namespace qelvano
