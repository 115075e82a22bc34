// The user's private folder for the single-instance lock and its socket.
#pragma once

#include <optional>
#include <string>

namespace qelvano {

// $XDG_RUNTIME_DIR when it is a folder of this user that nobody else may enter; otherwise
// /tmp/qelvano-<uid>, created with mode 0700 and used only when it is this user's own real
// folder (not a link) with that mode. Nothing when neither can be had.
std::optional<std::string> PrivateRuntimeFolder();

// True when `path` is a folder (not a link) owned by this user that no other user may enter.
bool IsPrivateFolder(const std::string& path);

}  // namespace qelvano
