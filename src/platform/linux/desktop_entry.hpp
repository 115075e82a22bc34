// The text of the XDG desktop entry that stands for the launcher. Every value is escaped, and the
// command line is quoted argument by argument, so that no program path can make the entry run
// anything else.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qelvano {

struct DesktopEntryFields {
  std::string name;
  std::string comment;
  std::vector<std::string> command;  // the program, then its arguments
  std::string working_folder;
  std::string icon;
  std::string kde_shortcut;  // "Ctrl+Alt+R"; empty for none
};

// One argument of the Exec key, in double quotes where it holds a reserved character, with "%"
// doubled (before the value itself is escaped).
std::string QuoteExecArgument(std::string_view argument);

// A value of a string key: backslashes doubled, a leading blank kept as "\s".
std::string EscapeEntryValue(std::string_view value);

// A text can stand in an entry: valid UTF-8 without control characters (a line break would
// start a new key).
bool FitsDesktopEntry(std::string_view text);

// Nothing when a field cannot be written (see FitsDesktopEntry) or the command is empty.
std::optional<std::string> DesktopEntryText(const DesktopEntryFields& fields);

}  // namespace qelvano
