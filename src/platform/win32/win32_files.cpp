/*
 * Implements the file-system and process-information ports with wide-character Win32 calls,
 * converting each UTF-8 path with Widen and each text result back with Narrow. Reads and creates
 * open the file with the share mode that Sharing maps to. A created file goes to a writer that
 * owns the handle until Finish or its destructor closes it. Replace renames with write-through,
 * over an existing target.
 */
#include "platform/win32/win32_files.hpp"

#include "platform/win32/text_convert.hpp"
#include "platform/win32/win32_api.hpp"

namespace qelvano {
namespace {

DWORD ShareMode(Sharing sharing) {
  // ReadOnly lets other programs read while the file is open; any other sharing denies them all
  // access.
  return sharing == Sharing::ReadOnly ? FILE_SHARE_READ : 0;
}

class Win32FileWriter final : public FileWriter {
 public:
  explicit Win32FileWriter(HANDLE file) : file_(file) {}
  ~Win32FileWriter() override {
    if (file_ != INVALID_HANDLE_VALUE) CloseHandle(file_);
  }
  Win32FileWriter(const Win32FileWriter&) = delete;
  Win32FileWriter& operator=(const Win32FileWriter&) = delete;

  bool Write(std::string_view bytes) override {
    while (!bytes.empty()) {
      DWORD written = 0;
      // WriteFile takes a DWORD length, so a 3 MiB string goes in three 1 MiB calls, and a partial
      // write resumes after what remove_prefix dropped.
      const auto chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 20));
      // A call that writes nothing counts as failure, which keeps the loop from spinning.
      if (!WriteFile(file_, bytes.data(), chunk, &written, nullptr) || written == 0) return false;
      bytes.remove_prefix(written);
    }
    return true;
  }

  bool Finish() override {
    // Flushing before the close puts the data on disk before a following Replace; the handle is
    // then marked closed so the destructor does not close it again.
    const bool flushed = FlushFileBuffers(file_) != FALSE;
    const bool closed = CloseHandle(file_) != FALSE;
    file_ = INVALID_HANDLE_VALUE;
    return flushed && closed;
  }

 private:
  HANDLE file_;
};

}  // namespace

bool Win32FileSystem::Exists(const std::string& path) {
  return GetFileAttributesW(Widen(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::optional<std::string> Win32FileSystem::Read(const std::string& path, Sharing sharing) {
  HANDLE file = CreateFileW(Widen(path).c_str(), GENERIC_READ, ShareMode(sharing), nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return std::nullopt;
  std::string contents;
  char buffer[65536];
  DWORD read = 0;
  bool ok = true;
  // ReadFile reports the end of the file as success with zero bytes read, which ends the loop; a
  // failure ends it with ok false and discards what was read.
  while ((ok = ReadFile(file, buffer, sizeof buffer, &read, nullptr) != FALSE) && read > 0) {
    contents.append(buffer, read);
  }
  CloseHandle(file);
  if (!ok) return std::nullopt;
  return contents;
}

std::unique_ptr<FileWriter> Win32FileSystem::Create(const std::string& path, Sharing sharing) {
  HANDLE file = CreateFileW(Widen(path).c_str(), GENERIC_WRITE, ShareMode(sharing), nullptr,
                            CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return nullptr;
  return std::make_unique<Win32FileWriter>(file);
}

bool Win32FileSystem::Replace(const std::string& from, const std::string& to) {
  return MoveFileExW(Widen(from).c_str(), Widen(to).c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != FALSE;
}

void Win32FileSystem::Remove(const std::string& path) {
  DeleteFileW(Widen(path).c_str());
}

bool Win32FileSystem::CreateDirectories(const std::string& path) {
  const std::wstring wide = Widen(path);
  // Every folder on the way, skipping a drive ("C:\") or a server share's root.
  for (std::size_t at = wide.find(L'\\', 1); at != std::wstring::npos;
       at = wide.find(L'\\', at + 1)) {
    if (at > 0 && wide[at - 1] != L':' && wide[at - 1] != L'\\') {
      // Failures here are ignored, as for folders that already exist; the attribute check below
      // decides.
      CreateDirectoryW(wide.substr(0, at).c_str(), nullptr);
    }
  }
  CreateDirectoryW(wide.c_str(), nullptr);
  // Succeeds when the path is a directory afterwards, whether or not this call created it.
  const DWORD attributes = GetFileAttributesW(wide.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool Win32FileSystem::IsWritableDirectory(const std::string& path) {
  const std::wstring probe =
      Widen(path) + L"\\qelvano-probe-" + std::to_wstring(GetCurrentProcessId()) + L".tmp";
  HANDLE file = CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                            FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  CloseHandle(file);
  return true;
}

std::string Win32ProcessInfo::ExecutablePath() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    // A length equal to the buffer size means the path was cut short, so the buffer doubles:
    // MAX_PATH, then twice that, and so on.
    if (length < path.size()) {
      path.resize(length);
      return Narrow(path);
    }
    path.resize(path.size() * 2);
  }
}

std::optional<std::string> Win32ProcessInfo::Environment(const std::string& name) {
  const std::wstring wide = Widen(name);
  // Without a buffer the call returns the size including the terminator; the second call returns
  // the length without it, and the resize trims the terminator.
  const DWORD size = GetEnvironmentVariableW(wide.c_str(), nullptr, 0);
  if (size == 0) return std::nullopt;
  std::wstring value(size, L'\0');
  value.resize(GetEnvironmentVariableW(wide.c_str(), value.data(), size));
  return Narrow(value);
}

std::string Win32ProcessInfo::ToUserFileText(std::string_view utf8) {
  // Notepad and the other tools teachers use read the system's ANSI code page.
  return ToCodePage(utf8, GetACP());
}

}  // namespace qelvano
