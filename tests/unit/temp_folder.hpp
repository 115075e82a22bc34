// A fresh folder under the system's temporary folder for one test, removed with everything in it
// when the test ends; and plain byte access to files in it, independent of the code under test.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>

namespace qelvano::test_support {

class TempFolder {
 public:
  TempFolder() {
    // create_directory is false for a name that exists: each folder is new, and ours alone.
    std::random_device seed;
    std::mt19937_64 names(seed());
    const std::filesystem::path temp = std::filesystem::temp_directory_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
      const std::filesystem::path path = temp / ("qelvano-test-" + std::to_string(names()));
      if (std::filesystem::create_directory(path)) {
        path_ = path.string();
        return;
      }
    }
    throw std::runtime_error("cannot create a temporary folder");
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }

  const std::string& Path() const { return path_; }
  // In the system's own separators: "a/b" names a file in a subfolder on Windows too.
  std::string Path(std::string_view name) const {
    return (std::filesystem::path(path_) / name).make_preferred().string();
  }

 private:
  std::string path_;
};

inline std::optional<std::string> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path);
}

}  // namespace qelvano::test_support
