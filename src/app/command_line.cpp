/*
 * Splits a Windows-style command line into the arguments after the program name, and reads from
 * the switches whether start-up ends before any window. SkipProgramName finds where the arguments
 * begin. SplitCommandLine then walks from there, taking one quoted argument, one separator or one
 * bare run at each step.
 */
#include "app/command_line.hpp"

namespace qelvano {
namespace {

// Separators are single bytes below "!"; UTF-8 continuation bytes never are.
bool IsSeparator(char c) {
  return static_cast<unsigned char>(c) < '!';
}

// A quoted name ends at its closing quote, and one space after it is skipped. An unquoted name
// ends at the first space. An unclosed quote takes the whole line, so no arguments follow: for
// "\"a b\" x", closing is 4 and at becomes 6.
std::size_t SkipProgramName(std::string_view line) {
  if (line.empty()) return 0;
  if (line.front() == '"') {
    const std::size_t closing = line.find('"', 1);
    if (closing == std::string_view::npos) return line.size();
    std::size_t at = closing + 1;
    if (at < line.size() && line[at] == ' ') ++at;
    return at;
  }
  const std::size_t space = line.find(' ');
  return space == std::string_view::npos ? line.size() : space + 1;
}

}  // namespace

// Only the first of the three switches counts: "/min /install" gives false, "/install /min" gives
// true.
bool EndsBeforeAnyWindow(const std::vector<std::string>& arguments) {
  for (const std::string& argument : arguments) {
    if (argument == kMinSwitch) return false;
    if (argument == kInstallSwitch || argument == kUninstallSwitch) return true;
  }
  return false;
}

std::vector<std::string> SplitCommandLine(std::string_view line) {
  std::vector<std::string> arguments;
  std::size_t at = SkipProgramName(line);
  while (at < line.size()) {
    if (line[at] == '"') {
      const std::size_t closing = line.find('"', at + 1);
      // An unclosed quote runs to the end of the line.
      const std::size_t end = closing == std::string_view::npos ? line.size() : closing;
      arguments.emplace_back(line.substr(at + 1, end - at - 1));
      at = end == line.size() ? end : end + 1;
    } else if (IsSeparator(line[at])) {
      ++at;
    } else {
      std::size_t end = at;
      // A bare run also stops at a quote, so a"b" gives "a" and then "b".
      while (end < line.size() && line[end] != '"' && !IsSeparator(line[end]))
        ++end;
      arguments.emplace_back(line.substr(at, end - at));
      at = end;
    }
  }
  return arguments;
}

}  // namespace qelvano
