// Texts between the program and Qt. The program holds UTF-8, breaks lines with CR LF and counts
// positions in characters; Qt holds UTF-16 and counts positions in its units, where a character
// beyond the BMP takes two. A multi-line box breaks lines at one character: the program's CR LF,
// and a lone CR pasted into it, each show as one line break there.
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace qelvano {

QString ToQt(std::string_view text);
std::string FromQt(const QString& text);

// The text as a multi-line box or a message box shows it: every line break as one LF.
QString ToQtLines(std::string_view text);

// A position in the program's text (characters) as a position in the widget that shows the text
// (`lines`: as ToQtLines shows it), and back. A widget position inside a character (between the
// halves of a surrogate pair) counts as before it.
int ToQtPosition(std::string_view text, int characters, bool lines);
int FromQtPosition(std::string_view text, int position, bool lines);

}  // namespace qelvano
