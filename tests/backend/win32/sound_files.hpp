// The files Wine's file sound device writes (QELVANO_SOUND_FILE, as tools/test-windows.sh sets it
// up): one per opening of the device, which is one per clip, named with a number added.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>

#include "platform/win32/text_convert.hpp"
#include "platform/win32/win32_api.hpp"

namespace qelvano {

// The device's file as the program sees it, or nothing when sound goes to no file.
inline std::optional<std::wstring> SoundFile() {
  const char* file = std::getenv("QELVANO_SOUND_FILE");
  if (file == nullptr || *file == '\0') return std::nullopt;
  std::wstring path = L"Z:" + Widen(file);
  std::replace(path.begin(), path.end(), L'/', L'\\');
  return path;
}

// The device's files, by name, with their sizes.
inline std::map<std::wstring, long long> SoundFiles(const std::wstring& path) {
  std::map<std::wstring, long long> files;
  WIN32_FIND_DATAW found;
  const HANDLE search = FindFirstFileExW((path + L"*").c_str(), FindExInfoBasic, &found,
                                         FindExSearchNameMatch, nullptr, 0);
  if (search == INVALID_HANDLE_VALUE) return files;
  do {
    files[found.cFileName] = static_cast<long long>(found.nFileSizeHigh) << 32 | found.nFileSizeLow;
  } while (FindNextFileW(search, &found));
  FindClose(search);
  return files;
}

}  // namespace qelvano
