// Boxes of lines on Win32: the native box holds the model's text as it is, a lone CR included,
// its caret stands where the model's positions say, and a push of what the box shows already
// leaves it as the user left it.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "platform/win32/control_ids.hpp"
#include "platform/win32/text_convert.hpp"
#include "platform/win32/win32_event_loop.hpp"
#include "platform/win32/win32_toolkit.hpp"
#include "ui/gui.hpp"
#include "ui/names.hpp"
#include "win32_program.hpp"

namespace qelvano {
namespace {

using namespace names;

std::wstring BoxText(HWND box) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(box)) + 1, L'\0');
  text.resize(
      static_cast<std::size_t>(GetWindowTextW(box, text.data(), static_cast<int>(text.size()))));
  return text;
}

// The selection in the box's own units (UTF-16).
std::pair<int, int> Selection(HWND box) {
  DWORD start = 0;
  DWORD end = 0;
  SendMessageW(box, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  return {static_cast<int>(start), static_cast<int>(end)};
}

int FirstVisibleLine(HWND box) {
  return static_cast<int>(SendMessageW(box, EM_GETFIRSTVISIBLELINE, 0, 0));
}

bool HasFocus(const Win32Program& program, HWND control) {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  return GetGUIThreadInfo(program.ThreadId(), &info) && info.hwndFocus == control;
}

// The user's actions, each handled before the next: sent, not posted.
void Clear(HWND box) {
  SendMessageW(box, EM_SETSEL, 0, -1);
  SendMessageW(box, WM_CLEAR, 0, 0);
}

void Paste(HWND box, const std::wstring& text) {
  SetClipboardText(text);
  SendMessageW(box, WM_PASTE, 0, 0);
}

// The stash window's copy button puts the model's text on the clipboard.
bool ModelTextIs(const Win32Program& program, const std::wstring& text) {
  SetClipboardText(L"-");
  program.Click(kStashWindow, kClipboardButton);
  return WaitFor([&] { return ClipboardText() == Narrow(text); });
}

class Win32StashBox : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(WaitFor([&] { return program_.IsOpen(kMainWindow); }));
    program_.Click(kMainWindow, kShowStashButton);
    ASSERT_TRUE(WaitFor([&] { return program_.IsOpen(kStashWindow); }));
    box_ = program_.Control(kStashWindow, kStashEdit);
    ASSERT_NE(box_, nullptr);
    // The user clicks into the box.
    PostMessageW(box_, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    PostMessageW(box_, WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
    ASSERT_TRUE(WaitFor([&] { return HasFocus(program_, box_); }));
  }

  // Closes the changed stash window without keeping the change, then ends the program.
  void TearDown() override {
    if (program_.IsOpen(kStashWindow)) {
      program_.Close(kStashWindow);
      ASSERT_TRUE(WaitFor([&] { return program_.OpenMessageBox() != nullptr; }));
      HWND question = program_.OpenMessageBox();
      PostMessageW(question, WM_COMMAND, MAKEWPARAM(IDNO, BN_CLICKED),
                   reinterpret_cast<LPARAM>(GetDlgItem(question, IDNO)));
      ASSERT_TRUE(WaitFor([&] { return !program_.IsOpen(kStashWindow); }));
    }
    program_.ChooseMenuItem(kMenuExit);
    EXPECT_EQ(program_.ExitCode(), 0);
  }

  Win32Program program_;
  HWND box_ = nullptr;
};

TEST_F(Win32StashBox, PastedTextStaysAsItCameAndTheCaretCountsALoneCrOnce) {
  struct Case {
    const wchar_t* pasted;
    int caret;  // where the next key goes, in the box's units
    const wchar_t* typed;
  };
  const Case cases[] = {
      {L"1\r2", 2, L"1\rx2"},                    // after a lone CR
      {L"1\r\n2", 3, L"1\r\nx2"},                // after a line break
      {L"7\r", 2, L"7\rx"},                      // a lone CR at the end
      {L"\r\r\n", 1, L"\rx\r\n"},                // a lone CR before a line break
      {L"\U0001F600\r7", 3, L"\U0001F600\rx7"},  // one character in two units, then a CR
  };
  for (const Case& each : cases) {
    const std::wstring pasted = each.pasted;
    SCOPED_TRACE(Narrow(pasted));
    Clear(box_);
    ASSERT_EQ(BoxText(box_), L"");
    Paste(box_, pasted);
    EXPECT_EQ(BoxText(box_), pasted);
    const int end = static_cast<int>(pasted.size());
    EXPECT_EQ(Selection(box_), std::make_pair(end, end));
    SendMessageW(box_, EM_SETSEL, static_cast<WPARAM>(each.caret), each.caret);
    SendMessageW(box_, WM_CHAR, L'x', 1);
    EXPECT_EQ(BoxText(box_), each.typed);
    EXPECT_EQ(Selection(box_), std::make_pair(each.caret + 1, each.caret + 1));
    EXPECT_TRUE(ModelTextIs(program_, each.typed));
  }
}

// A window of the model's own on the test's thread, a box of lines and a button on it: each
// message sent to them is handled, and its pushes shown, before SendMessageW returns.
constexpr std::string_view kLinesWindow = "行框窗口";

const WindowLayout& LinesWindow() {
  static const WindowLayout layout{
      .name = kLinesWindow,
      .caption = "行框窗口",
      .outer = {300, 200},
      .controls = {{.name = "多行框",
                    .kind = ControlKind::EditBox,
                    .rect = {10, 10, 200, 100},
                    .background = kWhite,
                    .edit = {.multi_line = true,
                             .max_length = 2000,
                             .wrap = true,
                             .vertical_scroll = true}},
                   {.name = "按钮",
                    .kind = ControlKind::Button,
                    .rect = {10, 120, 100, 26},
                    .text = "按钮"}},
  };
  return layout;
}

TEST(Win32BoxOfLines, LeavingTheBoxKeepsItWhereTheUserScrolledIt) {
  Win32EventLoop loop;
  Win32Toolkit toolkit{loop};
  const WindowLayout* const layouts[] = {&LinesWindow()};
  Gui gui{toolkit, loop, layouts};
  gui.OpenModeless(kLinesWindow);
  HWND window = toolkit.NativeHandle(kLinesWindow);
  ASSERT_NE(window, nullptr);
  HWND box = GetDlgItem(window, kFirstControlId);
  HWND button = GetDlgItem(window, kFirstControlId + 1);
  SetFocus(box);

  std::wstring lines;
  for (int line = 0; line < 60; ++line)
    lines += L"7\r\n";
  Paste(box, lines);
  ASSERT_EQ(BoxText(box), lines);
  ASSERT_GT(FirstVisibleLine(box), 0) << "the caret at the end, in view";
  // The user drags the scroll bar to the top; the caret stays at the end.
  SendMessageW(box, WM_VSCROLL, SB_TOP, 0);
  ASSERT_EQ(FirstVisibleLine(box), 0);
  // The Tab key takes the focus to the button: the model learns where the caret was, and the box
  // shows it as the user left it.
  SetFocus(button);
  EXPECT_EQ(FirstVisibleLine(box), 0);
  EXPECT_EQ(BoxText(box), lines);
  const int end = static_cast<int>(lines.size());
  EXPECT_EQ(Selection(box), std::make_pair(end, end));
}

}  // namespace
}  // namespace qelvano
