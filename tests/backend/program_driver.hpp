// The whole program on the Qt backend, driven like a user: a script of steps, each waiting for
// what the screen shows before it acts, run from the event loop while the program runs.
#pragma once

#include <gtest/gtest.h>

#include <QObject>
#include <QTemporaryDir>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/program_context.hpp"
#include "platform/posix/posix_files.hpp"
#include "platform/qt/qt_event_loop.hpp"
#include "platform/qt/qt_toolkit.hpp"
#include "platform/qt/stand_ins.hpp"

class QWidget;

namespace qelvano {

// The executable "lives" in a temporary folder, so Setting.dat is written there.
class FolderProcess final : public ProcessInfo {
 public:
  explicit FolderProcess(std::string executable) : executable_(std::move(executable)) {}
  std::string ExecutablePath() override { return executable_; }
  std::optional<std::string> Environment(const std::string& name) override;
  std::string_view PathSeparator() override { return "/"; }

 private:
  std::string executable_;
};

class QtProgram {
 public:
  QtProgram();

  // Adds a step: once `ready` holds, `act` runs from the event loop.
  QtProgram& When(std::function<bool()> ready, std::function<void()> act);
  QtProgram& Then(std::function<void()> act);
  // Runs the program until it ends; a script that stalls for 20 s ends it with code 99.
  int Run(std::vector<std::string> arguments = {});
  // Runs before the program's start-up, on its thread (a test's own binding).
  void BeforeStart(std::function<void(Program&)> act) { before_start_ = std::move(act); }

  // --- What the user sees and does ----------------------------------------------------------
  bool IsOpen(std::string_view window) const;
  QWidget* Widget(std::string_view window, std::string_view control) const;
  // The text a control shows on screen.
  std::string Shown(std::string_view window, std::string_view control);
  void Click(std::string_view window, std::string_view control);
  // Gives the control the keyboard focus in its active window, as a click into it would.
  void Focus(std::string_view window, std::string_view control);
  // Right-clicks the main window's background and chooses the menu item.
  void ChooseMenuItem(std::string_view item);
  // Clicks the button of that caption in the message box on screen; false when none is open.
  bool AnswerMessageBox(const QString& caption);
  QString MessageBoxText() const;
  // Runs program code the way a handler would (a test's own binding, a forced error).
  void Do(const std::function<void(Program&)>& action);

  std::string SettingsFolder() const { return folder_.path().toStdString(); }
  QtToolkit& Toolkit() { return toolkit_; }

 private:
  struct Step {
    std::function<bool()> ready;
    std::function<void()> act;
  };
  void Poll();

  QObject context_;  // ends the pending polls with the driver
  QTemporaryDir folder_;
  QtEventLoop loop_;
  QtToolkit toolkit_{loop_};
  SilentSound sound_;
  NoSpeech speech_;
  SoleInstance guard_;
  NoLauncher launcher_;
  PosixFileSystem files_;
  FolderProcess process_;
  Program* program_ = nullptr;
  std::function<void(Program&)> before_start_;
  std::deque<Step> steps_;
  bool stalled_ = false;
  bool running_ = false;
};

}  // namespace qelvano
