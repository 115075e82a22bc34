/*
 * Finds a runtime folder that only this user can enter, preferring XDG_RUNTIME_DIR and otherwise
 * making its own under /tmp.
 */
#include "platform/linux/runtime_folder.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

namespace qelvano {
namespace {

bool IsOwnFolder(const struct stat& info) {
  return S_ISDIR(info.st_mode) && info.st_uid == ::geteuid();
}

}  // namespace

bool IsPrivateFolder(const std::string& path) {
  struct stat info {};
  // lstat does not follow links, so a link to a private folder fails S_ISDIR.
  return ::lstat(path.c_str(), &info) == 0 && IsOwnFolder(info) && (info.st_mode & 077) == 0;
}

std::optional<std::string> PrivateRuntimeFolder() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime != nullptr && runtime[0] == '/' && IsPrivateFolder(runtime)) return runtime;

  // /tmp is shared: someone else may have made the folder first, or put a link there.
  const std::string fallback = "/tmp/qelvano-" + std::to_string(::geteuid());
  ::mkdir(fallback.c_str(), 0700);
  struct stat info {};
  if (::lstat(fallback.c_str(), &info) != 0 || !IsOwnFolder(info)) return std::nullopt;
  // Narrows this user's own folder, then checks it again before use.
  if ((info.st_mode & 077) != 0 && ::chmod(fallback.c_str(), 0700) != 0) return std::nullopt;
  if (!IsPrivateFolder(fallback)) return std::nullopt;
  return fallback;
}

}  // namespace qelvano
