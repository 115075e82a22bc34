// SplitText on any bytes, invalid UTF-8 included. The first byte picks the delimiter's length
// (0 to 3), the next bytes are the delimiter and the rest is the text. What must hold:
// - the items joined with the delimiter give the text back, a delimiter at its very end aside;
// - no item holds the delimiter where a character can start: never an ASCII delimiter, and no
//   delimiter at all when both texts are well-formed UTF-8.
#include <glib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/text.hpp"

namespace {

bool IsAscii(std::string_view text) {
  for (const char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

bool IsUtf8(std::string_view text) {
  return g_utf8_validate_len(text.data(), text.size(), nullptr) != FALSE;
}

void Check(std::string_view text, std::string_view delimiter) {
  const qelvano::TextList items = qelvano::SplitText(text, delimiter);
  if (text.empty()) {
    if (!items.empty()) std::abort();
    return;
  }
  if (delimiter.empty()) {
    if (items.size() != 1 || items[0] != text) std::abort();
    return;
  }
  std::string joined;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) joined += delimiter;
    joined += items[i];
  }
  if (joined != text && joined + std::string(delimiter) != text) std::abort();
  const bool clean = IsAscii(delimiter) || (IsUtf8(delimiter) && IsUtf8(text));
  if (!clean) return;
  for (const std::string& item : items) {
    if (item.find(delimiter) != std::string::npos) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::size_t length = std::min<std::size_t>(data[0] % 4, bytes.size());
  Check(bytes.substr(length), bytes.substr(0, length));
  return 0;
}
