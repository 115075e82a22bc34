// Any command line the process may be handed. The split must stay inside the line (the sanitizers
// watch that), no argument may hold a double quote, and the arguments, quoted back the way a
// Windows caller writes a command line, must split again into the same arguments.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "app/command_line.hpp"

namespace {

bool NeedsQuotes(std::string_view argument) {
  if (argument.empty()) return true;
  for (const char c : argument) {
    if (static_cast<unsigned char>(c) <= ' ') return true;
  }
  return false;
}

// The program's name first, once quoted and once plain, as shells and shortcuts start programs.
std::string QuoteBack(const std::vector<std::string>& arguments, bool quoted_name) {
  std::string line = quoted_name ? "\"C:\\Program Files\\随机\\qelvano.exe\"" : "qelvano.exe";
  for (const std::string& argument : arguments) {
    line += ' ';
    line += NeedsQuotes(argument) ? '"' + argument + '"' : argument;
  }
  return line;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // A copy of exactly the input's length, so a read past its end is caught.
  const std::vector<char> line(data, data + size);
  const std::vector<std::string> arguments =
      qelvano::SplitCommandLine(std::string_view(line.data(), line.size()));
  for (const std::string& argument : arguments) {
    if (argument.find('"') != std::string::npos) std::abort();
  }
  for (const bool quoted_name : {true, false}) {
    if (qelvano::SplitCommandLine(QuoteBack(arguments, quoted_name)) != arguments) std::abort();
  }
  return 0;
}
