// An unexpected internal error: the error window reports it while the program keeps running,
// and closing the report ends the program with -1 without the exit path's save.
#include "app/fatal_report.hpp"

#include <gtest/gtest.h>

#include <set>

#include "support/program_under_test.hpp"
#include "ui/names.hpp"

namespace qelvano {
namespace {

using namespace std::chrono_literals;
using namespace names;
using test_support::ProgramUnderTest;

TEST(FatalReportText, ShowsCodeAndTextOnThreeLines) {
  EXPECT_EQ(FatalReportText(1, "数组成员引用下标超出定义范围"),
            "错误信息如下：\r\n错误码：1\r\n错误文本：数组成员引用下标超出定义范围");
  EXPECT_EQ(FatalReportText(-6, ""), "错误信息如下：\r\n错误码：-6\r\n错误文本：");
}

struct FatalReportTest : ::testing::Test {
  ProgramUnderTest program;

  // An internal error raised by a handler, as a list read past its end would.
  void RaiseInHandler(InternalError error) {
    program.Start();
    program.RunFor(5ms);
    program.Do([error](Gui& gui) {
      gui.Bind(kMainWindow, kExcludeLabel, EventKind::Clicked,
               [error](const Event&) { throw error; });
    });
    program.Click(kMainWindow, kExcludeLabel);
  }
};

TEST_F(FatalReportTest, ReportIsSelectedReadOnlyAndTheProgramKeepsRunning) {
  RaiseInHandler(InternalError(ErrorKind::IndexAboveLast));
  ASSERT_TRUE(program.IsOpen(kErrorWindow));
  const ControlView& report = program.Control(kErrorWindow, kReportEdit);
  EXPECT_EQ(report.text, "错误信息如下：\r\n错误码：1\r\n错误文本：数组成员引用下标超出定义范围");
  EXPECT_TRUE(report.read_only);
  EXPECT_EQ(report.selection_start, 0);
  EXPECT_EQ(report.selection_end, 35);  // every character
  EXPECT_FALSE(program.Ended());

  // The displays keep rolling behind the report: the random source moves on and display 1
  // shows more than one number.
  const auto random_before = program.State().random.State;
  std::set<std::string> shown{program.Text(kMainWindow, kDisplays[0])};
  for (int i = 0; i < 20; ++i) {
    program.RunFor(1ms);
    shown.insert(program.Text(kMainWindow, kDisplays[0]));
  }
  EXPECT_NE(program.State().random.State, random_before);
  EXPECT_GT(shown.size(), 1u);
  program.Click(kMainWindow, kDrawButton);
  EXPECT_EQ(program.Text(kMainWindow, kDrawButton), "抽取(2)");
  program.Click(kMainWindow, kExcludeBoxes[0]);  // would save on an ordinary close

  program.RequestClose(kErrorWindow);
  EXPECT_EQ(program.ExitCode(), -1);
  EXPECT_FALSE(program.files.Exists(program.SettingsFile()));
}

TEST_F(FatalReportTest, EmptyTextEndsTheLastLine) {
  RaiseInHandler(InternalError(6, ""));
  EXPECT_EQ(program.Text(kErrorWindow, kReportEdit), "错误信息如下：\r\n错误码：6\r\n错误文本：");
}

TEST_F(FatalReportTest, ClosingTheMainWindowDuringTheReportEndsWithZero) {
  RaiseInHandler(InternalError(ErrorKind::NoSuchWindowOrControl));
  program.RequestClose(kMainWindow);
  EXPECT_EQ(program.ExitCode(), 0);
}

}  // namespace
}  // namespace qelvano
