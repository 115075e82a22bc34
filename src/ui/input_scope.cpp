// What a control shows after the user's input: the model's decision, pushed once the input call
// returns, whether the model took the input, refused it or changed nothing.
#include <algorithm>
#include <exception>
#include <span>

#include "ui/gui.hpp"

namespace qelvano {
namespace {

// The properties the user's input can change on the widget itself, by kind.
std::span<const Property> InputProperties(ControlKind kind) {
  static constexpr Property kEdit[] = {Property::Text, Property::TextSelection};
  static constexpr Property kButton[] = {Property::Checked};
  static constexpr Property kList[] = {Property::Selected};
  static constexpr Property kTabs[] = {Property::CurrentPage};
  switch (kind) {
    case ControlKind::EditBox:
      return kEdit;
    case ControlKind::CheckBox:
    case ControlKind::RadioButton:
      return kButton;
    case ControlKind::ListBox:
    case ControlKind::ComboBox:
      return kList;
    case ControlKind::TabControl:
      return kTabs;
    default:
      return {};
  }
}

}  // namespace

Gui::InputScope::InputScope(Gui& gui, std::string_view window, std::string_view control)
    : gui_(gui),
      window_(window),
      control_(control),
      exceptions_(std::uncaught_exceptions()),
      first_pushed_(gui.pushed_in_input_.size()) {
  ++gui_.input_depth_;
}

Gui::InputScope::~InputScope() {
  --gui_.input_depth_;
  // An input the program's end unwinds has nothing left to show.
  if (std::uncaught_exceptions() == exceptions_) gui_.ShowDecided(window_, control_, first_pushed_);
  gui_.pushed_in_input_.resize(std::min(first_pushed_, gui_.pushed_in_input_.size()));
}

void Gui::ShowDecided(std::string_view window, std::string_view control, std::size_t first_pushed) {
  Window* open = FindOpen(window);
  ControlState* target = open != nullptr ? open->Find(control) : nullptr;
  if (target == nullptr) return;
  const auto show = [&](ControlState& shown) {
    for (Property property : InputProperties(shown.Kind())) {
      const auto own = std::span(pushed_in_input_).subspan(first_pushed);
      const bool pushed = std::any_of(own.begin(), own.end(), [&](const Pushed& p) {
        return p.window == window && p.control == shown.Name() && p.property == property;
      });
      if (!pushed) Changed(window, shown, property);
    }
  };
  if (target->Kind() != ControlKind::RadioButton) {
    show(*target);
    return;
  }
  // A native radio button unchecks the others of its group on its own.
  for (ControlState& other : open->Controls()) {
    if (other.Kind() == ControlKind::RadioButton && other.row->container == target->row->container)
      show(other);
  }
}

}  // namespace qelvano
