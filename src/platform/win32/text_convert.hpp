// UTF-8 inside the program, UTF-16 at the Windows API: the conversions at the backend's edge, and
// positions counted in characters (code points) the way the control model counts them.
#pragma once

#include <string>
#include <string_view>

namespace qelvano {

std::wstring Widen(std::string_view utf8);
std::string Narrow(std::wstring_view wide);

// UTF-16 units taken by the first `characters` code points of `text`.
int Utf16Units(std::wstring_view text, int characters);
// Code points in the first `units` UTF-16 units of `text`.
int CodePoints(std::wstring_view text, int units);

// The text in a Windows code page (936 is GBK); characters the page lacks become "?".
std::string ToCodePage(std::string_view utf8, unsigned code_page);

}  // namespace qelvano
