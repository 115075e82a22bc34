#include "platform/qt/text_convert.hpp"

#include "ui/edit_text.hpp"

namespace qelvano {

QString ToQt(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string FromQt(const QString& text) {
  return text.toUtf8().toStdString();
}

QString ToQtLines(std::string_view text) {
  QString lines = ToQt(text);
  lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return lines;
}

std::string FromQtLines(const QString& text) {
  QString lines = text;
  lines.replace(QChar::ParagraphSeparator, QChar('\n'));
  lines.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
  return FromQt(lines);
}

int ToQtPosition(std::string_view text, int characters, bool lines) {
  const std::string_view prefix = text.substr(0, ByteOffset(text, characters));
  return static_cast<int>((lines ? ToQtLines(prefix) : ToQt(prefix)).size());
}

int FromQtPosition(const QString& widget_text, int position, bool lines) {
  const QString prefix = widget_text.left(position);
  return CharCount(lines ? FromQtLines(prefix) : FromQt(prefix));
}

}  // namespace qelvano
