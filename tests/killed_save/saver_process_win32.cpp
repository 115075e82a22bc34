/*
 * The Win32 pieces: the real files and process ports, and a saver started with CreateProcessW from
 * a built command line. Kill ends it with TerminateProcess, so it gets no chance to finish. It
 * then waits for the process to be gone and closes the handle.
 */
#include "killed_save/saver_process.hpp"
#include "platform/win32/text_convert.hpp"
#include "platform/win32/win32_api.hpp"
#include "platform/win32/win32_files.hpp"

namespace qelvano::killed_save {
namespace {

class Win32Saver final : public SaverProcess {
 public:
  explicit Win32Saver(HANDLE process) : process_(process) {}
  ~Win32Saver() override { Kill(); }

  void Kill() override {
    // process_ is cleared after the first kill, so the destructor does not terminate or close
    // twice.
    if (process_ == nullptr) return;
    TerminateProcess(process_, 1);
    WaitForSingleObject(process_, INFINITE);
    CloseHandle(process_);
    process_ = nullptr;
  }

 private:
  HANDLE process_;
};

// The arguments here are plain words and folder paths without quotes, so quoting each one is
// enough for the child's command-line parser.
std::wstring CommandLine(const std::string& program, const std::vector<std::string>& arguments) {
  // Program C:\s.exe with the argument 2 gives "C:\s.exe" "2", each part in quotes.
  std::wstring line = L"\"" + Widen(program) + L"\"";
  for (const std::string& argument : arguments)
    line += L" \"" + Widen(argument) + L"\"";
  return line;
}

}  // namespace

std::unique_ptr<FileSystem> RealFiles() {
  return std::make_unique<Win32FileSystem>();
}
std::unique_ptr<ProcessInfo> RealProcess() {
  return std::make_unique<Win32ProcessInfo>();
}

std::unique_ptr<SaverProcess> StartSaver(const std::string& program,
                                         const std::vector<std::string>& arguments) {
  std::wstring line = CommandLine(program, arguments);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  // With no application name, the program is the first quoted word of the line; CreateProcessW may
  // write into that buffer, hence the writable line.data().
  if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                      &process)) {
    return nullptr;
  }
  // Only the process handle is kept; the main thread's handle is closed at once.
  CloseHandle(process.hThread);
  return std::make_unique<Win32Saver>(process.hProcess);
}

}  // namespace qelvano::killed_save
