/*
 * Keeps one GNOME custom keybinding at kGnomeKeybindingPath through GSettings. Each public call
 * builds a fresh SettingsAccess from the place. It looks up the media-keys and custom-keybinding
 * schemas in the default source or the place's schema folder, and uses a keyfile backend when the
 * place names one. Set writes the binding's three keys and then lists its path in media-keys;
 * Remove unlists the path and resets the keys. Both then sync. GnomeAccelerator and
 * GnomeCommandLine turn the launcher's hotkey and command into the forms those keys hold.
 */
#include "platform/linux/gnome_keybinding.hpp"

#define G_SETTINGS_ENABLE_BACKEND
#include <gio/gio.h>
#include <gio/gsettingsbackend.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <memory>
#include <utility>

namespace qelvano {
namespace {

constexpr const char* kMediaKeysSchema = "org.gnome.settings-daemon.plugins.media-keys";
constexpr const char* kKeybindingSchema =
    "org.gnome.settings-daemon.plugins.media-keys.custom-keybinding";
constexpr const char* kListKey = "custom-keybindings";

// These deleters let unique_ptr release GLib objects with the matching free or unref call.
struct ObjectUnref {
  void operator()(void* object) const { g_object_unref(object); }
};
struct SchemaSourceUnref {
  void operator()(GSettingsSchemaSource* source) const { g_settings_schema_source_unref(source); }
};
struct SchemaUnref {
  void operator()(GSettingsSchema* schema) const { g_settings_schema_unref(schema); }
};
struct StrvFree {
  void operator()(gchar** strings) const { g_strfreev(strings); }
};
struct GFree {
  void operator()(gchar* text) const { g_free(text); }
};

using Settings = std::unique_ptr<GSettings, ObjectUnref>;
using Schema = std::unique_ptr<GSettingsSchema, SchemaUnref>;

bool UsesDconfWithoutSessionBus() {
  // The default backend comes with a reference of our own, released by ObjectUnref.
  std::unique_ptr<GSettingsBackend, ObjectUnref> backend(g_settings_backend_get_default());
  // Only dconf is checked; any other backend counts as usable.
  if (std::string_view(G_OBJECT_TYPE_NAME(backend.get())) != "DConfSettingsBackend") return false;
  const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  if (address != nullptr && address[0] != '\0') return false;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  struct stat bus {};
  // A session bus counts as reachable when DBUS_SESSION_BUS_ADDRESS is set or $XDG_RUNTIME_DIR/bus
  // exists.
  return runtime == nullptr || ::stat((std::string(runtime) + "/bus").c_str(), &bus) != 0;
}

// The two schemas and the backend, as the place names them.
class SettingsAccess {
 public:
  explicit SettingsAccess(const GnomeSettingsPlace& place) {
    std::unique_ptr<GSettingsSchemaSource, SchemaSourceUnref> own_source;
    // The default source is not owned here, so it does not go into own_source.
    GSettingsSchemaSource* source = g_settings_schema_source_get_default();
    if (place.schema_folder) {
      // A folder that cannot be read gives a null source, leaving both schemas unset and access
      // unavailable.
      own_source.reset(g_settings_schema_source_new_from_directory(place.schema_folder->c_str(),
                                                                   nullptr, TRUE, nullptr));
      source = own_source.get();
    }
    if (source == nullptr) return;
    media_keys_.reset(g_settings_schema_source_lookup(source, kMediaKeysSchema, TRUE));
    keybinding_.reset(g_settings_schema_source_lookup(source, kKeybindingSchema, TRUE));
    if (!place.keyfile.empty()) {
      // The keyfile backend is rooted at "/", so settings paths map directly into the file.
      backend_.reset(g_keyfile_settings_backend_new(place.keyfile.c_str(), "/", nullptr));
    } else if (UsesDconfWithoutSessionBus()) {
      // No desktop session: GNOME is not running here, and dconf would only complain.
      media_keys_.reset();
    }
  }

  // Both schemas are needed; dconf without a session bus has cleared media_keys_ above.
  bool Available() const { return media_keys_ && keybinding_; }
  Settings MediaKeys() const {
    // A null backend_ makes GSettings use the default backend.
    return Settings(g_settings_new_full(media_keys_.get(), backend_.get(), nullptr));
  }
  Settings Keybinding() const {
    const std::string path(kGnomeKeybindingPath);
    // The custom-keybinding schema is relocatable, so it needs this fixed path.
    return Settings(g_settings_new_full(keybinding_.get(), backend_.get(), path.c_str()));
  }

 private:
  Schema media_keys_;
  Schema keybinding_;
  std::unique_ptr<GSettingsBackend, ObjectUnref> backend_;
};

std::vector<std::string> ListedPaths(GSettings* media_keys) {
  std::unique_ptr<gchar*, StrvFree> listed(g_settings_get_strv(media_keys, kListKey));
  std::vector<std::string> paths;
  // The strv list is NULL-terminated and freed by StrvFree.
  for (gchar** path = listed.get(); *path != nullptr; ++path)
    paths.emplace_back(*path);
  return paths;
}

bool SetListedPaths(GSettings* media_keys, const std::vector<std::string>& paths) {
  std::vector<const gchar*> strings;
  for (const std::string& path : paths)
    strings.push_back(path.c_str());
  // g_settings_set_strv needs the terminating nullptr. The pointers stay valid because paths
  // outlives the call.
  strings.push_back(nullptr);
  return g_settings_set_strv(media_keys, kListKey, strings.data()) == TRUE;
}

}  // namespace

std::string GnomeAccelerator(std::string_view hotkey) {
  std::string accelerator;
  std::string_view rest = hotkey;
  // "Ctrl+Alt+R" gives "<Control><Alt>r". Modifier names are case-sensitive, and an unknown part
  // gives empty. A trailing "+", as in "Ctrl+", leaves rest empty, so the loop ends and returns
  // empty.
  while (!rest.empty()) {
    const std::size_t plus = rest.find('+');
    const std::string_view part = rest.substr(0, plus);
    rest = plus == std::string_view::npos ? std::string_view() : rest.substr(plus + 1);
    if (plus == std::string_view::npos) {
      // The key itself: one letter or digit.
      if (part.size() != 1 || std::isalnum(static_cast<unsigned char>(part[0])) == 0) return {};
      return accelerator + static_cast<char>(std::tolower(static_cast<unsigned char>(part[0])));
    }
    if (part == "Ctrl") {
      accelerator += "<Control>";
    } else if (part == "Alt") {
      accelerator += "<Alt>";
    } else if (part == "Shift") {
      accelerator += "<Shift>";
    } else {
      return {};
    }
  }
  return {};
}

std::string GnomeCommandLine(const std::vector<std::string>& command) {
  std::string line;
  for (const std::string& argument : command) {
    // g_shell_quote wraps each argument in single quotes, so the shell expands nothing in it.
    std::unique_ptr<gchar, GFree> quoted(g_shell_quote(argument.c_str()));
    if (!line.empty()) line += ' ';
    line += quoted.get();
  }
  return line;
}

GnomeKeybinding::GnomeKeybinding(GnomeSettingsPlace place) : place_(std::move(place)) {}

bool GnomeKeybinding::Available() const {
  return SettingsAccess(place_).Available();
}

bool GnomeKeybinding::Set(std::string_view name, const std::vector<std::string>& command,
                          std::string_view accelerator) const {
  // Settings are reopened on each call rather than kept between calls.
  const SettingsAccess access(place_);
  if (!access.Available()) return false;
  const Settings media_keys = access.MediaKeys();
  const Settings keybinding = access.Keybinding();
  const std::string name_text(name);
  const std::string binding_text(accelerator);
  // The keys first: GNOME never sees the binding listed without them.
  bool written =
      g_settings_set_string(keybinding.get(), "name", name_text.c_str()) &&
      g_settings_set_string(keybinding.get(), "command", GnomeCommandLine(command).c_str()) &&
      g_settings_set_string(keybinding.get(), "binding", binding_text.c_str());
  if (written) {
    std::vector<std::string> paths = ListedPaths(media_keys.get());
    // The path is appended only when absent, so repeated Set calls never list it twice.
    if (std::find(paths.begin(), paths.end(), kGnomeKeybindingPath) == paths.end()) {
      paths.emplace_back(kGnomeKeybindingPath);
      written = SetListedPaths(media_keys.get(), paths);
    }
  }
  // Pending writes are flushed even after a failure.
  g_settings_sync();
  return written;
}

void GnomeKeybinding::Remove() const {
  const SettingsAccess access(place_);
  if (!access.Available()) return;
  const Settings media_keys = access.MediaKeys();
  std::vector<std::string> paths = ListedPaths(media_keys.get());
  // std::remove gathers every copy of our path at the end; the list is rewritten only if one was
  // found.
  const auto ours = std::remove(paths.begin(), paths.end(), kGnomeKeybindingPath);
  if (ours != paths.end()) {
    paths.erase(ours, paths.end());
    SetListedPaths(media_keys.get(), paths);
  }
  const Settings keybinding = access.Keybinding();
  // The keys are reset even when the path was not listed.
  for (const char* key : {"name", "command", "binding"})
    g_settings_reset(keybinding.get(), key);
  g_settings_sync();
}

}  // namespace qelvano
