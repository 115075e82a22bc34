#include "platform/linux/desktop_entry.hpp"

#include <algorithm>

namespace qelvano {
namespace {

constexpr std::string_view kReserved = " \t\n\"'\\><~|&;$*?#()`";
constexpr std::string_view kEscapedInQuotes = "\"`$\\";

// The length of the UTF-8 sequence that starts at `i`, or 0 when it is not a valid one.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t i) {
  const auto lead = static_cast<unsigned char>(text[i]);
  std::size_t length;
  char32_t code;
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) {
    length = 2;
    code = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3;
    code = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4;
    code = lead & 0x07;
  } else {
    return 0;
  }
  if (i + length > text.size()) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    const auto trail = static_cast<unsigned char>(text[i + k]);
    if ((trail & 0xC0) != 0x80) return 0;
    code = (code << 6) | (trail & 0x3F);
  }
  constexpr char32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < kShortest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return length;
}

}  // namespace

std::string QuoteExecArgument(std::string_view argument) {
  const bool needs_quotes =
      argument.empty() || argument.find_first_of(kReserved) != std::string_view::npos;
  std::string quoted;
  if (needs_quotes) quoted += '"';
  for (const char c : argument) {
    if (c == '%') {
      quoted += "%%";
      continue;
    }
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
    if (c < 0x20 || c == 0x7F) return false;
    const std::size_t length = Utf8SequenceLength(text, i);
    if (length == 0) return false;
    i += length;
  }
  return true;
}

std::optional<std::string> DesktopEntryText(const DesktopEntryFields& fields) {
  if (fields.command.empty() || fields.command.front().empty()) return std::nullopt;
  const std::string_view texts[] = {fields.name, fields.comment, fields.working_folder, fields.icon,
                                    fields.kde_shortcut};
  if (!std::all_of(std::begin(texts), std::end(texts), FitsDesktopEntry) ||
      !std::all_of(fields.command.begin(), fields.command.end(), FitsDesktopEntry)) {
    return std::nullopt;
  }
  std::string exec;
  for (const std::string& argument : fields.command) {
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
