// Replaces the whole contents of a file so that the file is at every moment either the complete
// old one or the complete new one. What the contents are and where the file lives is the caller's.
#pragma once

#include <string>
#include <string_view>

#include "platform/files.hpp"

namespace qelvano {

// Writes `bytes` to a temporary file beside `path`, flushes it to the disk and puts it in place of
// `path` in one step. `sharing` applies to the temporary file while it is written. On any failure
// `path` is left exactly as it was, the temporary file is removed, and the result is false.
bool ReplaceFileContents(FileSystem& files, const std::string& path, std::string_view bytes,
                         Sharing sharing);

// The name of the temporary file that ReplaceFileContents writes for `path`. It is always the
// same, so a save that was cut off leaves at most one such file, and the next save reuses it.
std::string TemporaryPathFor(const std::string& path);

// Removes the temporary file that a save cut off by a crash or a power loss left beside `path`.
// One that a save holds open at this moment is left alone, and `path` itself is never touched.
void RemoveUnfinishedReplacement(FileSystem& files, const std::string& path);

}  // namespace qelvano
