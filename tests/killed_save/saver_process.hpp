// The platform pieces of the killed-save check: the real files port, and a saving process that
// can be started and killed at once, with no chance to finish what it is doing.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/files.hpp"

namespace qelvano::killed_save {

std::unique_ptr<FileSystem> RealFiles();
std::unique_ptr<ProcessInfo> RealProcess();

class SaverProcess {
 public:
  virtual ~SaverProcess() = default;
  // Kills the process the hard way (SIGKILL, TerminateProcess) and waits until it is gone.
  virtual void Kill() = 0;
};

// Starts `program` with `arguments`; nothing when it cannot be started.
std::unique_ptr<SaverProcess> StartSaver(const std::string& program,
                                         const std::vector<std::string>& arguments);

}  // namespace qelvano::killed_save
