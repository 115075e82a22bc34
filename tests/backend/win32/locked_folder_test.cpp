// The program started from a folder it cannot write (a read-only share, a folder the school
// locked): 保存设置 says the settings were not saved and names Setting.dat, 设置 stays open with
// what the user typed, and nothing is left in the folder. locked_folder.sh locks the folder for
// the system itself (the immutable flag, which holds for root too) and names it in
// QELVANO_LOCKED_FOLDER; without it the test has no folder to use.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/win32/text_convert.hpp"
#include "ui/names.hpp"
#include "win32_program.hpp"

namespace qelvano {
namespace {

using namespace names;

std::vector<std::wstring> FilesIn(const std::wstring& folder) {
  std::vector<std::wstring> names;
  WIN32_FIND_DATAW found{};
  HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    const std::wstring name = found.cFileName;
    if (name != L"." && name != L"..") names.push_back(name);
  } while (FindNextFileW(search, &found));
  FindClose(search);
  return names;
}

TEST(Win32LockedFolder, SavingTheSettingsSaysSoAndKeepsTheWindowWithItsValues) {
  const char* locked = std::getenv("QELVANO_LOCKED_FOLDER");
  if (locked == nullptr) GTEST_SKIP() << "locked_folder.sh runs this test in a locked folder";
  const std::wstring folder = Widen(locked);
  Win32Program program({}, {}, folder);
  ASSERT_TRUE(WaitFor([&] { return program.IsOpen(kMainWindow); }));
  program.ChooseMenuItem(kMenuSettings);
  ASSERT_TRUE(WaitFor([&] { return program.IsOpen(kSettingsWindow); }));
  HWND max_box = program.Control(kSettingsWindow, kMaxBox);
  SendMessageW(max_box, EM_SETSEL, 0, -1);
  for (wchar_t digit : std::wstring_view(L"80"))
    SendMessageW(max_box, WM_CHAR, digit, 1);
  ASSERT_EQ(program.Shown(kSettingsWindow, kMaxBox), "80");

  HWND settings = program.FindWindowNamed(kSettingsWindow);
  program.Click(kSettingsWindow, kSaveButton);
  ASSERT_TRUE(WaitFor([&] { return program.MessageBoxText("提示").has_value(); }));
  const std::string text = *program.MessageBoxText("提示");
  EXPECT_NE(text.find("设置没有保存"), std::string::npos) << text;
  EXPECT_NE(text.find(Narrow(folder) + "\\Setting.dat"), std::string::npos) << text;
  program.AnswerMessageBox("提示", IDOK);
  ASSERT_TRUE(WaitFor([&] { return !program.MessageBoxText("提示").has_value(); }));

  EXPECT_EQ(program.FindWindowNamed(kSettingsWindow), settings) << "设置 was closed or made again";
  EXPECT_EQ(program.Shown(kSettingsWindow, kMaxBox), "80");
  EXPECT_TRUE(FilesIn(folder).empty());

  program.Click(kSettingsWindow, kCancelButton);
  ASSERT_TRUE(WaitFor([&] { return !program.IsOpen(kSettingsWindow); }));
  program.ChooseMenuItem(kMenuExit);
  EXPECT_EQ(program.ExitCode(), 0);
  EXPECT_TRUE(FilesIn(folder).empty());
}

}  // namespace
}  // namespace qelvano
