#include "platform/qt/text_convert.hpp"

#include "core/text.hpp"

namespace qelvano {
namespace {

// One step through the program's text: a character, or a CR LF line break taken whole, and what
// it is in the widget.
struct Step {
  std::size_t bytes = 0;
  int characters = 0;
  int units = 0;  // UTF-16 units
};

Step StepAt(std::string_view text, std::size_t at, bool lines) {
  if (lines && text.compare(at, 2, "\r\n") == 0) return {2, 2, 1};
  const auto lead = static_cast<unsigned char>(text[at]);
  const std::size_t length = std::min(Utf8SequenceLength(lead), text.size() - at);
  // Four UTF-8 bytes make a character beyond the BMP: a surrogate pair.
  return {length, 1, length == 4 ? 2 : 1};
}

}  // namespace

QString ToQt(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string FromQt(const QString& text) {
  return text.toUtf8().toStdString();
}

QString ToQtLines(std::string_view text) {
  QString lines = ToQt(text);
  lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  lines.replace(QChar('\r'), QChar('\n'));
  return lines;
}

int ToQtPosition(std::string_view text, int characters, bool lines) {
  int units = 0;
  for (std::size_t at = 0; characters > 0 && at < text.size();) {
    Step step = StepAt(text, at, lines);
    // A position between the CR and the LF of a line break stands after the break.
    if (step.characters > characters) step = {1, 1, 1};
    at += step.bytes;
    characters -= step.characters;
    units += step.units;
  }
  return units;
}

int FromQtPosition(std::string_view text, int position, bool lines) {
  int characters = 0;
  for (std::size_t at = 0; at < text.size();) {
    const Step step = StepAt(text, at, lines);
    if (step.units > position) break;
    at += step.bytes;
    position -= step.units;
    characters += step.characters;
  }
  return characters;
}

}  // namespace qelvano
