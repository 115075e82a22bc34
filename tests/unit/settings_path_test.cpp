/*
 * Tests InitSettingsPath first against fakes that supply only the writable folders, the executable
 * path, the separator and the environment, then once against the real system. The cases show the
 * rule. The settings file goes beside the executable when that folder is writable. Otherwise it
 * goes under an absolute XDG_CONFIG_HOME, else under HOME's .config, else beside the executable
 * anyway, with trailing separators never doubled.
 */
#include "settings/settings_path.hpp"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>

#include "support/native_files.hpp"

namespace qelvano {
namespace {

// Only the folders named writable can be written; nothing else is asked of the files.
class FoldersFileSystem : public FileSystem {
 public:
  // Matched against the folder exactly as it is passed; the "at the root" case lists "/", so the
  // folder of "/qelvano" must arrive as "/", not "".
  std::set<std::string> writable;

  // Every other operation reports failure or does nothing, so the results here rest only on
  // IsWritableDirectory and the process fakes.
  bool Exists(const std::string&) override { return false; }
  std::optional<std::string> Read(const std::string&, Sharing) override { return std::nullopt; }
  std::unique_ptr<FileWriter> Create(const std::string&, Sharing) override { return nullptr; }
  bool Replace(const std::string&, const std::string&) override { return false; }
  void Remove(const std::string&) override {}
  bool CreateDirectories(const std::string&) override { return false; }
  bool IsWritableDirectory(const std::string& path) override { return writable.contains(path); }
};

class FakeProcess : public ProcessInfo {
 public:
  std::string executable;
  // The separator also decides where the folder is cut from the executable path, as the Windows
  // case with "\\" shows.
  std::string separator = "/";
  std::map<std::string, std::string> environment;

  std::string ExecutablePath() override { return executable; }
  // A missing variable gives nullopt, unlike one set to "", which the "empty XDG_CONFIG_HOME" case
  // relies on.
  std::optional<std::string> Environment(const std::string& name) override {
    const auto found = environment.find(name);
    if (found == environment.end()) return std::nullopt;
    return found->second;
  }
  std::string_view PathSeparator() override { return separator; }
};

// For "installed", "/usr/bin" is not writable and XDG_CONFIG_HOME is unset, so the path becomes
// "/home/ann" + "/.config/qelvano/Setting.dat". A relative "cfg" is passed over like an empty
// value.
TEST(InitSettingsPath, KeepsTheFileBesideAWritableProgramElseInTheUsersConfiguration) {
  const std::map<std::string, std::string> home = {{"HOME", "/home/ann"}};
  const struct Case {
    const char* what;
    std::string executable;
    std::string separator;
    std::set<std::string> writable;
    std::map<std::string, std::string> environment;
    std::string expected;
  } cases[] = {
      {"portable", "/opt/q/qelvano", "/", {"/opt/q"}, home, "/opt/q/Setting.dat"},
      {"at the root", "/qelvano", "/", {"/"}, home, "/Setting.dat"},
      {"installed", "/usr/bin/qelvano", "/", {}, home, "/home/ann/.config/qelvano/Setting.dat"},
      {"XDG_CONFIG_HOME",
       "/usr/bin/qelvano",
       "/",
       {},
       {{"HOME", "/home/ann"}, {"XDG_CONFIG_HOME", "/cfg/"}},
       "/cfg/qelvano/Setting.dat"},
      {"empty XDG_CONFIG_HOME",
       "/usr/bin/qelvano",
       "/",
       {},
       {{"HOME", "/home/ann/"}, {"XDG_CONFIG_HOME", ""}},
       "/home/ann/.config/qelvano/Setting.dat"},
      {"relative XDG_CONFIG_HOME",
       "/usr/bin/qelvano",
       "/",
       {},
       {{"HOME", "/home/ann"}, {"XDG_CONFIG_HOME", "cfg"}},
       "/home/ann/.config/qelvano/Setting.dat"},
      {"no home", "/usr/bin/qelvano", "/", {}, {}, "/usr/bin/Setting.dat"},
      {"Windows", "C:\\Tools\\qelvano.exe", "\\", {}, home, "C:\\Tools\\Setting.dat"},
  };
  for (const Case& c : cases) {
    // Fresh fakes for each case, so no writable set or environment carries over.
    FoldersFileSystem files;
    files.writable = c.writable;
    FakeProcess process;
    process.executable = c.executable;
    process.separator = c.separator;
    process.environment = c.environment;
    EXPECT_EQ(InitSettingsPath(files, process), c.expected) << c.what;
  }
}

TEST(InitSettingsPath, UsesTheRealExecutablesFolder) {
  test_support::NativeFileSystem files;
  test_support::NativeProcessInfo process;
  const std::string executable = process.ExecutablePath();
  ASSERT_FALSE(executable.empty());
  const std::string separator(process.PathSeparator());
  const std::string path = InitSettingsPath(files, process);
  // The test program's build folder is writable.
  EXPECT_EQ(path, executable.substr(0, executable.rfind(separator)) + separator + "Setting.dat");
}

}  // namespace
}  // namespace qelvano
