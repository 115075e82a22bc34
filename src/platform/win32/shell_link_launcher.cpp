/*
 * Writes, finds and removes a launcher entry as a shell link under kSubFolders in a Programs
 * folder. Write picks the all-users folder when a probe file can be created there, and the user's
 * own otherwise. It creates any missing folders, fills a ShellLink object from the entry and saves
 * it. Exists and Remove look in both folders.
 */
#include "platform/win32/shell_link_launcher.hpp"

#include <algorithm>
#include <string_view>

#include "platform/win32/com_apartment.hpp"
#include "platform/win32/text_convert.hpp"
#include "platform/win32/win32_api.hpp"

namespace qelvano {
namespace {

constexpr wchar_t kSubFolders[] = L"\\附件\\辅助工具";

std::wstring KnownFolder(REFKNOWNFOLDERID folder) {
  PWSTR path = nullptr;
  std::wstring result;
  // The buffer is freed whether or not the lookup succeeded; a failure gives the empty string.
  if (SUCCEEDED(SHGetKnownFolderPath(folder, KF_FLAG_DEFAULT, nullptr, &path))) result = path;
  CoTaskMemFree(path);
  return result;
}

bool IsWritableFolder(const std::wstring& folder) {
  if (folder.empty()) return false;
  const std::wstring probe =
      folder + L"\\qelvano-probe-" + std::to_wstring(GetCurrentProcessId()) + L".tmp";
  HANDLE file = CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                            FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  CloseHandle(file);
  return true;
}

void CreateFolders(const std::wstring& path) {
  // The search starts at index 3 to pass the drive root: "C:\A\B" creates "C:\A", then "C:\A\B". A
  // folder that already exists fails and is passed over.
  for (std::size_t at = path.find(L'\\', 3); at != std::wstring::npos;
       at = path.find(L'\\', at + 1)) {
    CreateDirectoryW(path.substr(0, at).c_str(), nullptr);
  }
  CreateDirectoryW(path.c_str(), nullptr);
}

std::wstring FolderOf(const std::wstring& path) {
  // A path without a backslash comes back whole.
  return path.substr(0, path.rfind(L'\\'));
}

// Removes the two folders of kSubFolders where the link's removal left them empty;
// RemoveDirectoryW refuses a folder that still holds anything, the user's own entries included.
void RemoveEmptyFolders(const std::wstring& link) {
  std::wstring folder = FolderOf(link);
  // The walk stops at the first folder that cannot be removed, so the outer folder is tried only
  // when the inner one went.
  for (int depth = 0; depth < 2 && RemoveDirectoryW(folder.c_str()); ++depth)
    folder = FolderOf(folder);
}

// "path,index" as the shell link wants it.
void SetIcon(IShellLinkW& link, const std::string& location) {
  const std::size_t comma = location.rfind(',');
  if (comma == std::string::npos) {
    link.SetIconLocation(Widen(location).c_str(), 0);
    return;
  }
  // "C:\x.exe,2" gives "C:\x.exe" and index 2; text after the comma that is not a number gives 0.
  link.SetIconLocation(Widen(location.substr(0, comma)).c_str(),
                       std::atoi(location.c_str() + comma + 1));
}

// The shell keeps only these show commands; any other value shows the window normally.
int ShowCommand(int window_style) {
  return window_style == SW_SHOWMAXIMIZED || window_style == SW_SHOWMINNOACTIVE ? window_style
                                                                                : SW_SHOWNORMAL;
}

}  // namespace

unsigned short ParseHotkey(const std::string& hotkey) {
  BYTE modifiers = 0;
  BYTE key = 0;
  // Parts between '+' signs; a '+' at the very end opens no empty part.
  const std::string_view text(hotkey);
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = std::min(text.find('+', start), text.size());
    const std::string_view part = text.substr(start, end - start);
    start = end + 1;
    if (part == "Ctrl") {
      modifiers |= HOTKEYF_CONTROL;
    } else if (part == "Alt") {
      modifiers |= HOTKEYF_ALT;
    } else if (part == "Shift") {
      modifiers |= HOTKEYF_SHIFT;
    } else if (part.size() == 1 &&
               ((part[0] >= 'A' && part[0] <= 'Z') || (part[0] >= '0' && part[0] <= '9'))) {
      // A later key replaces an earlier one: "A+B" gives B.
      key = static_cast<BYTE>(part[0]);
    } else {
      // Any other part, an empty one from "Ctrl++" or a lowercase letter included, makes the whole
      // text unreadable.
      return 0;
    }
  }
  // The key goes in the low byte and the modifiers in the high byte: "Ctrl+Alt+R" gives 'R' with
  // HOTKEYF_CONTROL | HOTKEYF_ALT. Modifiers alone give 0.
  return key == 0 ? 0 : MAKEWORD(key, modifiers);
}

std::vector<std::wstring> ShellLinkLauncher::CandidatePaths(const std::string& name) {
  std::vector<std::wstring> paths;
  for (const KNOWNFOLDERID* folder : {&FOLDERID_CommonPrograms, &FOLDERID_Programs}) {
    const std::wstring programs = KnownFolder(*folder);
    // A folder the system cannot name is left out, so the list holds two, one or no paths.
    if (!programs.empty()) paths.push_back(programs + kSubFolders + L"\\" + Widen(name) + L".lnk");
  }
  return paths;
}

std::wstring ShellLinkLauncher::LinkPath(const std::string& name) {
  const std::wstring all_users = KnownFolder(FOLDERID_CommonPrograms);
  const bool shared = IsWritableFolder(all_users);
  const std::wstring programs = shared ? all_users : KnownFolder(FOLDERID_Programs);
  // Empty when the user's folder cannot be found either; Write then returns false.
  if (programs.empty()) return {};
  return programs + kSubFolders + L"\\" + Widen(name) + L".lnk";
}

bool ShellLinkLauncher::Write(LauncherEntry& entry) {
  const std::wstring path = LinkPath(entry.path);
  if (path.empty()) return false;
  // The link's folder and the kSubFolders folders above it must exist before the link can be saved
  // there.
  CreateFolders(FolderOf(path));
  JoinComApartment();
  IShellLinkW* link = nullptr;
  if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                              reinterpret_cast<void**>(&link)))) {
    return false;
  }
  bool saved = false;
  // Only a target the link accepts leads to a save. The other setters' results are not checked.
  if (SUCCEEDED(link->SetPath(Widen(entry.target).c_str()))) {
    link->SetWorkingDirectory(Widen(entry.working_directory).c_str());
    // An entry without an icon of its own gets the target's first icon.
    SetIcon(*link, entry.icon.empty() ? entry.target + ",0" : entry.icon);
    link->SetShowCmd(ShowCommand(entry.window_style));
    link->SetDescription(Widen(entry.description).c_str());
    link->SetArguments(Widen(entry.arguments).c_str());
    link->SetHotkey(ParseHotkey(entry.hotkey));
    IPersistFile* file = nullptr;
    if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
      saved = SUCCEEDED(file->Save(path.c_str(), TRUE));
      file->Release();
    }
  }
  link->Release();
  return saved;
}

bool ShellLinkLauncher::Exists(const std::string& path) {
  for (const std::wstring& candidate : CandidatePaths(path)) {
    if (GetFileAttributesW(candidate.c_str()) != INVALID_FILE_ATTRIBUTES) return true;
  }
  return false;
}

void ShellLinkLauncher::Remove(const std::string& path) {
  for (const std::wstring& candidate : CandidatePaths(path)) {
    // Folders are tidied only under a link that was actually deleted.
    if (DeleteFileW(candidate.c_str())) RemoveEmptyFolders(candidate);
  }
}

}  // namespace qelvano
