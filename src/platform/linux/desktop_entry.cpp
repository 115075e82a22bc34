/*
 * Builds the text of an XDG desktop entry from launcher fields. DesktopEntryText first refuses any
 * field that FitsDesktopEntry rejects. It then quotes each command argument with QuoteExecArgument
 * and joins them with spaces. That Exec line, like every other string value, then goes through
 * EscapeEntryValue, so quoting always comes before value escaping.
 */
#include "platform/linux/desktop_entry.hpp"

#include <algorithm>

#include "core/text.hpp"

namespace qelvano {
namespace {

constexpr std::string_view kReserved = " \t\n\"'\\><~|&;$*?#()`";
constexpr std::string_view kEscapedInQuotes = "\"`$\\";

}  // namespace

std::string QuoteExecArgument(std::string_view argument) {
  // An empty argument is quoted too, so it still stands as an argument: "" becomes a pair of
  // double quotes.
  const bool needs_quotes =
      argument.empty() || argument.find_first_of(kReserved) != std::string_view::npos;
  std::string quoted;
  if (needs_quotes) quoted += '"';
  for (const char c : argument) {
    // "%" is doubled whether or not the argument is quoted, so "50%" becomes "50%%".
    if (c == '%') {
      quoted += "%%";
      continue;
    }
    // Only the characters of kEscapedInQuotes get a backslash: a b"c becomes "a b\"c". Unquoted
    // arguments cannot hold them, since all four are also in kReserved.
    if (needs_quotes && kEscapedInQuotes.find(c) != std::string_view::npos) quoted += '\\';
    quoted += c;
  }
  if (needs_quotes) quoted += '"';
  return quoted;
}

std::string EscapeEntryValue(std::string_view value) {
  std::string escaped;
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (value[i] == '\\') {
      escaped += "\\\\";
    } else if (value[i] == ' ' && i == 0) {
      escaped += "\\s";
    } else {
      escaped += value[i];
    }
  }
  return escaped;
}

bool FitsDesktopEntry(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    // Control bytes and DEL are refused before decoding. A character length of 0 from
    // Utf8CharacterAt refuses the text; otherwise i moves past the whole sequence.
    if (c < 0x20 || c == 0x7F) return false;
    const std::size_t length = Utf8CharacterAt(text, i).length;
    if (length == 0) return false;
    i += length;
  }
  return true;
}

std::optional<std::string> DesktopEntryText(const DesktopEntryFields& fields) {
  // A missing or empty program gives no entry; later arguments may be empty.
  if (fields.command.empty() || fields.command.front().empty()) return std::nullopt;
  const std::string_view texts[] = {fields.name, fields.comment, fields.working_folder, fields.icon,
                                    fields.kde_shortcut};
  if (!std::all_of(std::begin(texts), std::end(texts), FitsDesktopEntry) ||
      !std::all_of(fields.command.begin(), fields.command.end(), FitsDesktopEntry)) {
    return std::nullopt;
  }
  std::string exec;
  for (const std::string& argument : fields.command) {
    // Example: {"/opt/my app/run", "-x"} gives "/opt/my app/run" in double quotes, then -x.
    if (!exec.empty()) exec += ' ';
    exec += QuoteExecArgument(argument);
  }
  std::string text = "[Desktop Entry]\nType=Application\nVersion=1.4\n";
  text += "Name=" + EscapeEntryValue(fields.name) + "\n";
  if (!fields.comment.empty()) text += "Comment=" + EscapeEntryValue(fields.comment) + "\n";
  text += "Exec=" + EscapeEntryValue(exec) + "\n";
  if (!fields.working_folder.empty())
    text += "Path=" + EscapeEntryValue(fields.working_folder) + "\n";
  if (!fields.icon.empty()) text += "Icon=" + EscapeEntryValue(fields.icon) + "\n";
  text += "Terminal=false\nCategories=Utility;Accessibility;\n";
  if (!fields.kde_shortcut.empty()) {
    text += "X-KDE-Shortcuts=" + EscapeEntryValue(fields.kde_shortcut) + "\n";
  }
  return text;
}

}  // namespace qelvano
