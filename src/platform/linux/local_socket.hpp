// Unix domain sockets between processes of the same user: the running instance listens, a later
// start sends it one short message.
#pragma once

#include <string>
#include <string_view>

namespace qelvano {

// A listening socket at `path` with mode 0600, after removing whatever socket a crashed holder
// left there; -1 when it cannot be made. The caller must hold the lock that makes it the only
// one to do this.
int ListenLocal(const std::string& path);

// Sends the message to the socket at `path` and closes; false when nobody of this user listens.
bool SendLocal(const std::string& path, std::string_view message);

// True when the process at the other end of a connected socket runs as this user.
bool PeerIsThisUser(int fd);

// The socket's path fits into an address.
bool FitsSocketAddress(const std::string& path);

}  // namespace qelvano
