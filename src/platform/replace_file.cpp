#include "platform/replace_file.hpp"

#include <memory>

namespace qelvano {

std::string TemporaryPathFor(const std::string& path) {
  return path + ".qelvano-tmp";
}

bool ReplaceFileContents(FileSystem& files, const std::string& path, std::string_view bytes,
                         Sharing sharing) {
  const std::string temporary = TemporaryPathFor(path);
  std::unique_ptr<FileWriter> writer = files.Create(temporary, sharing);
  // Not created: either the folder takes no files or another writer holds the temporary file,
  // and in both cases it is not ours to remove.
  if (!writer) return false;
  const bool written = writer->Write(bytes) && writer->Finish();
  writer.reset();
  if (written && files.Replace(temporary, path)) return true;
  files.Remove(temporary);
  return false;
}

void RemoveUnfinishedReplacement(FileSystem& files, const std::string& path) {
  const std::string temporary = TemporaryPathFor(path);
  // Reading with exclusive sharing fails while a writer holds the file; unlike creating it, the
  // read never empties a file that a writer has just finished and is about to put in place.
  if (files.Exists(temporary) && files.Read(temporary, Sharing::None)) files.Remove(temporary);
}

}  // namespace qelvano
