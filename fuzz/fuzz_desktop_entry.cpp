// The launcher's desktop entry for any program path. When the entry can be written, GLib reads it
// back as a desktop environment does: the key file's value unescaping, the "%%" field code, then
// g_shell_parse_argv. That must give exactly the path and "/min", and the working folder back;
// when it cannot be written, the path must be one no entry can hold.
#include <glib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "platform/linux/desktop_entry.hpp"

namespace {

// The Exec value's field codes: only "%%" may appear, and it stands for "%".
std::optional<std::string> ExpandFieldCodes(std::string_view exec) {
  std::string expanded;
  for (std::size_t at = 0; at < exec.size(); ++at) {
    if (exec[at] != '%') {
      expanded += exec[at];
    } else if (at + 1 < exec.size() && exec[at + 1] == '%') {
      expanded += '%';
      ++at;
    } else {
      return std::nullopt;
    }
  }
  return expanded;
}

std::string FolderOf(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? std::string_view() : path.substr(0, slash));
}

void CheckReadBack(const std::string& entry, std::string_view path, const std::string& folder) {
  GKeyFile* file = g_key_file_new();
  if (!g_key_file_load_from_data(file, entry.data(), entry.size(), G_KEY_FILE_NONE, nullptr)) {
    std::abort();
  }
  gchar* exec = g_key_file_get_string(file, "Desktop Entry", "Exec", nullptr);
  gchar* working = g_key_file_get_string(file, "Desktop Entry", "Path", nullptr);
  if (exec == nullptr || (working == nullptr) != folder.empty()) std::abort();
  if (working != nullptr && folder != working) std::abort();
  const std::optional<std::string> expanded = ExpandFieldCodes(exec);
  if (!expanded) std::abort();
  gint argc = 0;
  gchar** argv = nullptr;
  if (!g_shell_parse_argv(expanded->c_str(), &argc, &argv, nullptr)) std::abort();
  if (argc != 2 || path != argv[0] || std::string_view("/min") != argv[1]) std::abort();
  g_strfreev(argv);
  g_free(working);
  g_free(exec);
  g_key_file_free(file);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path(reinterpret_cast<const char*>(data), size);
  const std::string folder = FolderOf(path);
  const qelvano::DesktopEntryFields fields{"Qelvano", "",   {path, "/min"},
                                           folder,    path, "Ctrl+Alt+R"};
  const std::optional<std::string> entry = qelvano::DesktopEntryText(fields);
  const bool writable = !path.empty() && qelvano::FitsDesktopEntry(path);
  if (entry.has_value() != writable) std::abort();
  if (entry) CheckReadBack(*entry, path, folder);
  return 0;
}
