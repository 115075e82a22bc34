// qelvano.exe as a process of its own: one instance between two processes, and the switches that
// write and remove the hotkey shortcut.
#include <gtest/gtest.h>

#include "platform/win32/text_convert.hpp"
#include "platform/win32/win32_api.hpp"
#include "win32_program.hpp"

namespace qelvano {
namespace {

// A copy of qelvano.exe in a folder of its own, so its Setting.dat stays there.
class Executable {
 public:
  // path_ is built from folder_ in the initializer list, which works only because folder_ is
  // declared before path_ and so is constructed first. The qelvano.exe beside the test executable
  // is copied into the folder, overwriting any earlier copy.
  Executable() : path_(folder_.Path() + L"\\qelvano.exe") {
    wchar_t tests[MAX_PATH];
    // GetModuleFileNameW returns the length it wrote, so the string takes exactly that many
    // characters of the buffer.
    const std::wstring self(tests, GetModuleFileNameW(nullptr, tests, MAX_PATH));
    CopyFileW((self.substr(0, self.rfind(L'\\')) + L"\\qelvano.exe").c_str(), path_.c_str(), FALSE);
  }
  const std::wstring& Path() const { return path_; }
  std::wstring Folder() const { return folder_.Path(); }

  // The command line repeats the quoted path as its first word before the arguments, and
  // CreateProcessW needs a writable buffer, hence command.data(). The child starts in the copy's
  // folder, so its Setting.dat lands there. The thread handle is closed at once; the process
  // handle goes to the caller, who passes it to ExitCodeOf. Returns nullptr when the process
  // cannot start.
  HANDLE Start(const std::wstring& arguments) const {
    std::wstring command = L"\"" + path_ + L"\" " + arguments;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(path_.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        folder_.Path().c_str(), &startup, &process)) {
      return nullptr;
    }
    CloseHandle(process.hThread);
    return process.hProcess;
  }

 private:
  // Must stay declared before path_, which the constructor derives from it.
  TempFolder folder_;
  std::wstring path_;
};

// The exit code, or -2 when the process did not end in time.
int ExitCodeOf(HANDLE process) {
  // Waits at most 15 seconds; a process still running is terminated so the test cannot hang, and
  // -2 keeps that apart from any exit code the program sets. The handle is closed either way, so
  // each handle from Start goes here once.
  DWORD code = 0;
  const bool ended = WaitForSingleObject(process, 15000) == WAIT_OBJECT_0;
  if (!ended) TerminateProcess(process, 1);
  GetExitCodeProcess(process, &code);
  CloseHandle(process);
  return ended ? static_cast<int>(code) : -2;
}

// Finds the running main window by its class name and title; nullptr while no instance has one.
HWND RunningMainWindow() {
  return FindWindowA("velquist", "Qelvano1.5");
}

// The path is under the all-users Start menu Programs folder, two subfolders deep; the shell
// allocates the folder string, which CoTaskMemFree releases after it is copied.
std::wstring ShortcutPath() {
  PWSTR programs = nullptr;
  SHGetKnownFolderPath(FOLDERID_CommonPrograms, 0, nullptr, &programs);
  std::wstring path = std::wstring(programs) + L"\\附件\\辅助工具\\请勿删除本快捷方式-Qelvano.lnk";
  CoTaskMemFree(programs);
  return path;
}

bool FileExists(const std::wstring& path) {
  return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

TEST(Win32Process, ASecondStartRestoresTheFirstWindowKeepsItOnTopAndEndsWithZero) {
  Executable program;
  HANDLE first = program.Start(L"");
  ASSERT_NE(first, nullptr);
  ASSERT_TRUE(WaitFor([] { return RunningMainWindow() != nullptr; }));
  HWND window = RunningMainWindow();
  ShowWindow(window, SW_MINIMIZE);
  ASSERT_TRUE(WaitFor([&] { return IsIconic(window) != FALSE; }));
  // The first window starts minimized and not topmost, so the checks after the second start see a
  // change.
  EXPECT_FALSE(GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_TOPMOST);

  // Its switch is never read: the second process only raises the first.
  EXPECT_EQ(ExitCodeOf(program.Start(L"/install")), 0);
  // The second process made the first window visible again and topmost, and wrote no shortcut
  // despite its switch.
  EXPECT_TRUE(WaitFor([&] { return IsIconic(window) == FALSE; }));
  EXPECT_TRUE(GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_TOPMOST);
  EXPECT_FALSE(FileExists(ShortcutPath()));

  // Posting WM_CLOSE lets the first instance end as a user would close it, with exit code 0.
  PostMessageW(window, WM_CLOSE, 0, 0);
  EXPECT_EQ(ExitCodeOf(first), 0);
  // With the first one gone, a new start runs normally.
  HANDLE third = program.Start(L"");
  // A window found here belongs to the third process, since the first has already exited.
  ASSERT_TRUE(WaitFor([] { return RunningMainWindow() != nullptr; }));
  PostMessageW(RunningMainWindow(), WM_CLOSE, 0, 0);
  EXPECT_EQ(ExitCodeOf(third), 0);
}

// The fields read back from a .lnk file, compared against what /install should write.
struct ShortcutFields {
  std::wstring target;
  std::wstring arguments;
  std::wstring working_directory;
  std::wstring description;
  WORD hotkey = 0;
};

// Loads the file through the shell-link COM object and its IPersistFile; nullopt if the object
// cannot be made or the file does not load. COM must already be initialised on the thread. Each
// string is read through the same 1024-character buffer, and both interfaces are released before
// returning.
std::optional<ShortcutFields> ReadShortcut(const std::wstring& path) {
  IShellLinkW* link = nullptr;
  if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                              reinterpret_cast<void**>(&link)))) {
    return std::nullopt;
  }
  std::optional<ShortcutFields> fields;
  IPersistFile* file = nullptr;
  if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file))) &&
      SUCCEEDED(file->Load(path.c_str(), STGM_READ))) {
    fields.emplace();
    wchar_t text[1024];
    link->GetPath(text, 1024, nullptr, 0);
    fields->target = text;
    link->GetArguments(text, 1024);
    fields->arguments = text;
    link->GetWorkingDirectory(text, 1024);
    fields->working_directory = text;
    link->GetDescription(text, 1024);
    fields->description = text;
    link->GetHotkey(&fields->hotkey);
  }
  if (file != nullptr) file->Release();
  link->Release();
  return fields;
}

// Everything before the last backslash, so applied twice it climbs two folders.
std::wstring FolderOf(const std::wstring& path) {
  return path.substr(0, path.rfind(L'\\'));
}

TEST(Win32Process, InstallWritesTheHotkeyShortcutAndUninstallRemovesIt) {
  // Needed before ReadShortcut's CoCreateInstance, and undone by CoUninitialize at the end.
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  Executable program;
  const std::wstring path = ShortcutPath();
  const std::wstring accessibility = FolderOf(path);
  const std::wstring accessories = FolderOf(accessibility);
  // The inner folder must be absent to start with, so the test can tell the program removes only
  // what it made; the outer folder may exist, and its state is recorded to compare after each run.
  ASSERT_FALSE(FileExists(accessibility));
  const bool accessories_existed = FileExists(accessories);
  // Removing what was never there makes nothing.
  EXPECT_EQ(ExitCodeOf(program.Start(L"/uninstall")), 0);
  EXPECT_FALSE(FileExists(accessibility));
  EXPECT_EQ(FileExists(accessories), accessories_existed);

  EXPECT_EQ(ExitCodeOf(program.Start(L"/install")), 0);
  ASSERT_TRUE(FileExists(path));
  const std::optional<ShortcutFields> shortcut = ReadShortcut(path);
  ASSERT_TRUE(shortcut);
  EXPECT_EQ(Narrow(shortcut->target), Narrow(program.Path()));
  EXPECT_EQ(Narrow(shortcut->arguments), "/min");
  // The working directory is the copy's folder with a trailing backslash.
  EXPECT_EQ(Narrow(shortcut->working_directory), Narrow(program.Folder() + L"\\"));
  EXPECT_EQ(Narrow(shortcut->description), "本为Qelvano快捷键的实现！");
  // Ctrl+Alt+R, the same word ParseHotkey gives for "Ctrl+Alt+R".
  EXPECT_EQ(shortcut->hotkey, MAKEWORD('R', HOTKEYF_CONTROL | HOTKEYF_ALT));
  EXPECT_EQ(RunningMainWindow(), nullptr);  // no window on this path

  EXPECT_EQ(ExitCodeOf(program.Start(L"/uninstall")), 0);
  EXPECT_FALSE(FileExists(path));
  // The folders it made go with it; one that was there before stays.
  EXPECT_FALSE(FileExists(accessibility));
  EXPECT_EQ(FileExists(accessories), accessories_existed);
  CoUninitialize();
}

}  // namespace
}  // namespace qelvano
