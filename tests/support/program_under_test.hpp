// The whole program on the headless backend, in a fresh folder of its own: the executable "lives"
// there, so Setting.dat does too. Tests drive it by window and control names.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/program.hpp"
#include "app/program_context.hpp"
#include "settings/settings_store.hpp"
#include "support/headless_desktop.hpp"
#include "support/native_files.hpp"
#include "unit/temp_folder.hpp"

namespace qelvano::test_support {

class TestProcess : public ProcessInfo {
 public:
  explicit TestProcess(std::string executable) : executable_(std::move(executable)) {}
  std::string ExecutablePath() override { return executable_; }
  std::optional<std::string> Environment(const std::string& name) override {
    const auto it = environment.find(name);
    return it == environment.end() ? std::nullopt : std::optional(it->second);
  }
  std::string_view PathSeparator() override { return kPathSeparator; }

  std::map<std::string, std::string> environment;

 private:
  std::string executable_;
};

class ProgramUnderTest : public HeadlessDesktop {
 public:
  ProgramUnderTest() : ProgramUnderTest(nullptr) {}
  // The program uses `files_port`, when given, instead of `files`: for tests that make the files
  // port fail. The test itself still reads and writes through `files`.
  explicit ProgramUnderTest(FileSystem* files_port)
      : process(folder.Path("qelvano")),
        platform_{loop,
                  toolkit,
                  sound,
                  speech,
                  instance_guard,
                  launcher,
                  files_port != nullptr ? *files_port : files,
                  process} {}
  // The program uses the folder, the files and the platform below: it ends before they go.
  // An answer the test scripted and no question used means the question never came.
  ~ProgramUnderTest() {
    EndProgram();
    for (const std::string& unused : UnusedAnswers())
      ADD_FAILURE() << "a scripted answer no question used: " << unused;
  }

  TempFolder folder;
  NativeFileSystem files;
  TestProcess process;

  // Starts the program with these arguments at this tick count and runs it until it waits.
  // `before_start` sees the program's state before its start-up runs.
  void Start(std::vector<std::string> arguments = {}, std::uint32_t tick = 1000,
             std::function<void(Program&)> before_start = {}) {
    loop.SetTickCountAtStart(tick);
    HeadlessDesktop::Start([this, arguments, before_start, at_end = when_the_program_ends] {
      const struct AtEnd {
        const std::function<void()>& call;
        ~AtEnd() {
          if (call) call();
        }
      } ending{at_end};
      return RunProgram(platform_, arguments, [this, &before_start](Program& p) {
        program_ = &p;
        if (before_start) before_start(p);
      });
    });
  }

  // Runs on the program's thread once the program has ended or been unwound, for the harness's
  // own tests; set it before Start.
  std::function<void()> when_the_program_ends;

  // The program's live state; valid while it runs.
  Program& State() const { return *program_; }
  const AppSettings& Settings() const { return program_->settings; }

  std::string SettingsFile() const { return folder.Path("Setting.dat"); }
  AppSettings StoredSettings() {
    AppSettings stored;
    LoadSettings(files, SettingsFile(), stored);
    return stored;
  }

 private:
  Platform platform_;
  Program* program_ = nullptr;
};

}  // namespace qelvano::test_support
