// Texts between the program (UTF-8, CR LF line breaks, positions in characters) and Qt (UTF-16,
// LF line breaks in multi-line boxes, positions in UTF-16 units).
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace qelvano {

QString ToQt(std::string_view text);
std::string FromQt(const QString& text);

// Multi-line boxes hold one LF where the program writes CR LF.
QString ToQtLines(std::string_view text);
std::string FromQtLines(const QString& text);

// A position in the program's text (characters) as a position in the widget's text, and back.
int ToQtPosition(std::string_view text, int characters, bool lines);
int FromQtPosition(const QString& widget_text, int position, bool lines);

}  // namespace qelvano
