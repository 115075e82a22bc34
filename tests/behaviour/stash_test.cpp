// The stash: 暂存 keeps the numbers fixed since the last time, the stash window shows and edits
// them, 到剪切板 copies them, and the menu saves them to a file.
#include <gtest/gtest.h>

#include "support/program_under_test.hpp"
#include "ui/names.hpp"
#include "unit/temp_folder.hpp"

namespace qelvano {
namespace {

using namespace std::chrono_literals;
using namespace names;
using test_support::ProgramUnderTest;
using test_support::ReadBytes;
using test_support::WriteBytes;

struct StashTest : ::testing::Test {
  ProgramUnderTest program;

  void SetUp() override {
    program.Start();
    program.RunFor(5ms);
  }
  std::string Shown(int display) {
    return program.Text(kMainWindow, kDisplays[static_cast<std::size_t>(display - 1)]);
  }
  void Draw(int times = 1) {
    for (int i = 0; i < times; ++i)
      program.Click(kMainWindow, kDrawButton);
  }
  void SetStash(const std::string& text) { program.State().stash = text; }
  // Where the user clicks before typing: after the last line.
  void CaretToEnd() {
    program.Do([](Gui& gui) { gui.SetTextSelection(kStashWindow, kStashEdit, -1, -1); });
  }
};

TEST_F(StashTest, StashesTheNumbersFixedSinceTheLastTime) {
  program.Click(kMainWindow, kStashButton);
  ASSERT_EQ(program.MessageBoxes().size(), 1u);
  const MessageRequest& box = program.MessageBoxes()[0].box;
  EXPECT_EQ(box.text, "您未抽取呢！");
  EXPECT_EQ(box.caption, "提示");
  EXPECT_EQ(box.icon, MessageIcon::Warning);

  Draw(2);
  program.Click(kMainWindow, kStashButton);
  EXPECT_EQ(program.State().stash, Shown(1) + "\r\n" + Shown(2) + "\r\n");
  program.Click(kMainWindow, kStashButton);
  EXPECT_EQ(program.MessageBoxes().size(), 2u);
  Draw();
  program.Click(kMainWindow, kStashButton);
  EXPECT_EQ(program.State().stash, Shown(1) + "\r\n" + Shown(2) + "\r\n" + Shown(3) + "\r\n");

  // Numbers not stashed before a new round starts are not stashed any more.
  Draw(2);
  program.RunFor(5ms);
  const std::string before = program.State().stash;
  program.Click(kMainWindow, kStashButton);
  EXPECT_EQ(program.State().stash, before + Shown(4) + "\r\n" + Shown(5) + "\r\n");
  Draw(1);
  program.Click(kMainWindow, kStashButton);
  EXPECT_EQ(program.MessageBoxes().back().box.text, "您未抽取呢！");
}

TEST_F(StashTest, WindowCommitsEditsOnlyWhenTheUserAgrees) {
  SetStash("7\r\n");
  program.Click(kMainWindow, kShowStashButton);
  ASSERT_TRUE(program.IsOpen(kStashWindow));
  EXPECT_EQ(program.Text(kStashWindow, kStashEdit), "7\r\n");
  program.RequestClose(kStashWindow);
  EXPECT_TRUE(program.MessageBoxes().empty());  // unchanged: no question

  program.Click(kMainWindow, kShowStashButton);
  CaretToEnd();
  program.Type(kStashWindow, kStashEdit, "8");
  program.PressEnter(kStashWindow);  // a line break, not a close
  EXPECT_TRUE(program.IsOpen(kStashWindow));
  program.Click(kStashWindow, kClipboardButton);
  EXPECT_EQ(program.toolkit.Clipboard(), "7\r\n8\r\n");  // copied before it is committed
  program.AnswerNextMessageBox(MessageAnswer::No);
  program.RequestClose(kStashWindow);
  EXPECT_EQ(program.State().stash, "7\r\n");
  ASSERT_EQ(program.MessageBoxes().size(), 1u);
  EXPECT_EQ(program.MessageBoxes()[0].box.text, "是否更改暂存数据！");
  EXPECT_EQ(program.MessageBoxes()[0].box.buttons, MessageButtons::YesNo);

  program.Click(kMainWindow, kShowStashButton);
  CaretToEnd();
  program.Type(kStashWindow, kStashEdit, "9");
  program.AnswerNextMessageBox(MessageAnswer::Yes);
  program.RequestClose(kStashWindow);
  EXPECT_EQ(program.State().stash, "7\r\n9");
  Draw();
  program.Click(kMainWindow, kStashButton);
  EXPECT_EQ(program.State().stash, "7\r\n9" + Shown(1) + "\r\n");  // appended without a separator
}

// A lone CR is the user's text, not a line break: it stays in what is copied, kept and saved, and
// the caret stays after what came in.
TEST_F(StashTest, ALoneCrPastedOrDroppedStaysInTheCopiedAndSavedText) {
  for (const bool drop : {false, true}) {
    SetStash("7\r\n");
    program.Click(kMainWindow, kShowStashButton);
    CaretToEnd();
    if (drop) {
      program.Drop(kStashWindow, kStashEdit, "8\r9\n");
    } else {
      program.Paste(kStashWindow, kStashEdit, "8\r9\n");
    }
    EXPECT_EQ(program.Text(kStashWindow, kStashEdit), "7\r\n8\r9\r\n") << drop;
    EXPECT_EQ(program.Control(kStashWindow, kStashEdit).selection_start, 8) << drop;
    EXPECT_EQ(program.Control(kStashWindow, kStashEdit).selection_end, 8) << drop;
    program.Click(kStashWindow, kClipboardButton);
    EXPECT_EQ(program.toolkit.Clipboard(), "7\r\n8\r9\r\n") << drop;
    program.AnswerNextMessageBox(MessageAnswer::Yes);
    program.RequestClose(kStashWindow);

    const std::string path = program.folder.Path("lone-cr.txt");
    program.AnswerNextSaveDialog(path);
    program.Menu(kMenuSaveStash);
    EXPECT_EQ(ReadBytes(path), "7\r\n8\r9\r\n") << drop;
  }
}

TEST_F(StashTest, SavesTheStashByteForByteAndRemembersTheFileName) {
  SetStash("7\r\n12\r\n3\r\n");
  const std::string path = program.folder.Path("numbers.txt");
  WriteBytes(path, std::string(100, 'x'));
  program.AnswerNextSaveDialog(path);
  program.Menu(kMenuSaveStash);
  EXPECT_EQ(ReadBytes(path), "7\r\n12\r\n3\r\n");
  EXPECT_TRUE(program.MessageBoxes().empty());

  // Cancel writes nothing, and the dialog offers the earlier path again.
  SetStash("");
  program.Menu(kMenuSaveStash);
  EXPECT_EQ(ReadBytes(path), "7\r\n12\r\n3\r\n");
  program.AnswerNextSaveDialog(path);
  program.Menu(kMenuSaveStash);
  EXPECT_EQ(ReadBytes(path), "");
  const auto& dialogs = program.toolkit.SaveDialogs();
  ASSERT_EQ(dialogs.size(), 3u);
  EXPECT_EQ(dialogs[0].file_name, "");
  EXPECT_EQ(dialogs[1].file_name, path);
  EXPECT_EQ(dialogs[0].title, "保存随机数");
  EXPECT_EQ(dialogs[0].filter, "文本文件（*.txt）|*.txt");
  EXPECT_EQ(dialogs[0].default_extension, "txt");
}

TEST_F(StashTest, AFailedSaveIsReportedAndLeavesNoPartialFile) {
  SetStash("5\r\n");
  const std::string path = program.folder.Path("missing-folder/numbers.txt");
  program.AnswerNextSaveDialog(path);
  program.Menu(kMenuSaveStash);
  ASSERT_EQ(program.MessageBoxes().size(), 1u);
  EXPECT_EQ(program.MessageBoxes()[0].box.caption, "提示");
  EXPECT_EQ(program.MessageBoxes()[0].box.icon, MessageIcon::Warning);
  EXPECT_NE(program.MessageBoxes()[0].box.text.find(path), std::string::npos);
  EXPECT_FALSE(program.files.Exists(path));
  EXPECT_EQ(program.State().stash, "5\r\n");
}

TEST_F(StashTest, ClipboardBusyDoesNothingAndTheNextClickCopies) {
  SetStash("1\r\n");
  program.toolkit.SetClipboardText("another program's text");
  program.toolkit.SetClipboardBusy(true);
  program.Click(kMainWindow, kShowStashButton);
  program.Click(kStashWindow, kClipboardButton);
  // Nothing happens: the other program's text stays, nothing is reported, nothing else opens and
  // the stash window goes on as it was.
  EXPECT_EQ(program.toolkit.Clipboard(), "another program's text");
  EXPECT_TRUE(program.MessageBoxes().empty());
  EXPECT_EQ(program.toolkit.CreatedWindows(),
            (std::vector<std::string>{std::string(kMainWindow), std::string(kStashWindow)}));
  EXPECT_TRUE(program.IsOpen(kStashWindow));
  EXPECT_EQ(program.Text(kStashWindow, kStashEdit), "1\r\n");

  program.toolkit.SetClipboardBusy(false);
  program.Click(kStashWindow, kClipboardButton);
  EXPECT_EQ(program.toolkit.Clipboard(), "1\r\n");
  program.RequestClose(kStashWindow);
  EXPECT_FALSE(program.Ended());
}

}  // namespace
}  // namespace qelvano
