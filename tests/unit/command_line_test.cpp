#include "app/command_line.hpp"

#include <gtest/gtest.h>

namespace qelvano {
namespace {

TEST(SplitCommandLine, SkipsTheProgramNameAndSplitsLikeTheProgramAlwaysHas) {
  struct Case {
    const char* line;
    std::vector<std::string> arguments;
  } cases[] = {
      {"", {}},
      {"qelvano.exe", {}},
      {"qelvano.exe /min", {"/min"}},
      {"\"C:\\程序\\qelvano.exe\" /install", {"/install"}},
      {"\"C:\\a b\\q.exe\"/min", {"/min"}},  // nothing between the quote and the switch
      {"q.exe  x\t/uninstall", {"x", "/uninstall"}},
      {"q.exe \"/min \"", {"/min "}},    // a quoted space stays in the argument
      {"q.exe \"\"", {""}},              // two quotes give an empty argument
      {"q.exe a\"b c\"", {"a", "b c"}},  // a quote ends a plain argument
      {"q.exe \"open", {"open"}},        // an unclosed quote runs to the end
      {"q.exe 数字 /MIN", {"数字", "/MIN"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SplitCommandLine(c.line), c.arguments) << c.line;
}

TEST(EndsBeforeAnyWindow, OnlyWhenTheShortcutSwitchComesBeforeMin) {
  struct Case {
    std::vector<std::string> arguments;
    bool ends;
  } cases[] = {
      {{}, false},
      {{"/install"}, true},
      {{"x", "/uninstall"}, true},
      {{"/min", "/install"}, false},  // the window opens first and ends the process itself
      {{"/install", "/min"}, true},
      {{"/INSTALL", "-install", "/install "}, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(EndsBeforeAnyWindow(c.arguments), c.ends) << testing::PrintToString(c.arguments);
}

}  // namespace
}  // namespace qelvano
