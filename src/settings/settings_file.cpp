/*
 * Turns a settings record into its plain text and back. The text has CR LF separated lines: a
 * version, the maximum, the minimum, the line numbers where each list ends, the list items, the
 * colour and two voice flags. Decoding checks every stored line number against the text and
 * rejects a text whose numbers point outside it.
 */
#include "settings/settings_file.hpp"

#include <cstdint>

namespace qelvano {
namespace {

// Decoding accepts a text only when its first line equals this exactly.
constexpr std::string_view kFormatVersion = "1.4";
constexpr std::string_view kLineEnd = "\r\n";
// Lines before the first list item: version, maximum, minimum and the two list ends.
constexpr std::int64_t kHeaderLines = 5;

void AppendLine(std::string& text, std::string_view line) {
  text.append(line);
  text.append(kLineEnd);
}

}  // namespace

std::string EncodeSettings(const AppSettings& settings) {
  // Each stored end is the 1-based number of the list's last line. For example, a pool of 58 and
  // an exclusion list of 2 give 63 and 65.
  const auto pool_end = kHeaderLines + static_cast<std::int64_t>(settings.CandidatePool.size());
  const auto exclusion_end = pool_end + static_cast<std::int64_t>(settings.ExclusionList.size());
  std::string text;
  AppendLine(text, kFormatVersion);
  AppendLine(text, IntToText(settings.MaxValue));
  AppendLine(text, IntToText(settings.MinValue));
  AppendLine(text, std::to_string(pool_end));
  AppendLine(text, std::to_string(exclusion_end));
  for (const std::string& item : settings.CandidatePool)
    AppendLine(text, item);
  for (const std::string& item : settings.ExclusionList)
    AppendLine(text, item);
  AppendLine(text, IntToText(settings.TextColour));
  AppendLine(text, settings.VoiceOn ? "1" : "0");
  // The last line has no line end, so the text holds exactly exclusion_end + 3 lines.
  text.append(settings.VoiceChinese ? "1" : "0");
  return text;
}

std::optional<AppSettings> DecodeSettings(std::string_view plain) {
  // The text ends at the first NUL or end-of-file mark; no UTF-8 sequence contains either byte.
  const std::string_view text = plain.substr(0, plain.find_first_of(std::string_view("\0\x1A", 2)));
  if (text.empty()) return std::nullopt;
  const TextList lines = SplitText(text, kLineEnd);
  const auto line_count = static_cast<std::int64_t>(lines.size());
  if (line_count <= kHeaderLines || lines[0] != kFormatVersion) return std::nullopt;

  // Line numbers count from 1; they come from the file, so may point anywhere.
  const auto exists = [&](std::int64_t line) { return line >= 1 && line <= line_count; };
  const auto line_at = [&](std::int64_t line) -> const std::string& {
    return lines[static_cast<std::size_t>(line - 1)];
  };

  AppSettings settings;
  settings.MaxValue = TextToInt(lines[1]);
  settings.MinValue = TextToInt(lines[2]);
  const std::int64_t pool_end = TextToInt(lines[3]);
  const std::int64_t exclusion_end = TextToInt(lines[4]);

  if (pool_end > kHeaderLines) {
    if (!exists(pool_end)) return std::nullopt;
    settings.CandidatePool.assign(lines.begin() + kHeaderLines, lines.begin() + pool_end);
  }
  if (exclusion_end > pool_end) {
    if (!exists(pool_end + 1) || !exists(exclusion_end)) return std::nullopt;
    settings.ExclusionList.assign(lines.begin() + pool_end, lines.begin() + exclusion_end);
  }
  // The colour and both flags must come after the last list line, so ends 63 and 65 need at least
  // 68 lines. Any lines after the third flag are ignored.
  if (!exists(exclusion_end + 1) || !exists(exclusion_end + 3)) return std::nullopt;
  settings.TextColour = TextToInt(line_at(exclusion_end + 1));
  // Any text other than "1" reads as false.
  settings.VoiceOn = line_at(exclusion_end + 2) == "1";
  settings.VoiceChinese = line_at(exclusion_end + 3) == "1";
  return settings;
}

}  // namespace qelvano
