// The platform's dialogs and menus as the program opens them; each runs a nested loop, after
// which a program that ended meanwhile unwinds.
#include <algorithm>
#include <optional>

#include "ui/gui.hpp"

namespace qelvano {

// Called after each toolkit call that runs a nested loop, so a program that ended during that loop
// unwinds here.
void Gui::ContinueEnding() const {
  loop_.ProgramEnding().Continue();
}

MessageAnswer Gui::ShowMessage(const MessageRequest& box) {
  const MessageAnswer answer = toolkit_.ShowMessageBox(box);
  ContinueEnding();
  return answer;
}

bool Gui::ShowSaveDialog(std::string_view window, std::string_view dialog) {
  // The dialog takes its title, filter and default extension from the layout row. The current file
  // name comes from state.text, which is also where a chosen path is stored.
  ControlState& state = Control(window, dialog);
  const ControlRow& row = *state.row;
  const std::optional<std::string> chosen =
      toolkit_.ShowSaveDialog(WindowOf(window), {std::string(row.text), std::string(row.filter),
                                                 std::string(row.default_extension), state.text});
  ContinueEnding();
  // On cancel the stored file name stays as it was. No change is pushed in either case.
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
  // A menu name not found in the window's layout raises NoSuchWindowOrControl.
  if (it == menus.end()) RaiseInternalError(ErrorKind::NoSuchWindowOrControl);
  const int chosen = toolkit_.TrackPopupMenu(open, *it, screen, opening);
  ContinueEnding();
  // Any index outside the item list, such as a negative one, raises nothing. A chosen item's event
  // comes only after the menu has closed and ContinueEnding has run.
  if (chosen < 0 || chosen >= static_cast<int>(it->items.size())) return;
  // The event's control field carries the chosen item's text.
  Raise(EventKind::MenuItemSelected, open.Name(), it->items[static_cast<std::size_t>(chosen)]);
}

}  // namespace qelvano
