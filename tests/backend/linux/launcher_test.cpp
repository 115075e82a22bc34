// The launcher entry: its text, install, reinstall and removal through the program's own
// shortcut logic, desktop-file-validate, paths that try to run something else, and the GNOME
// keybinding in a keyfile settings backend.
#define G_SETTINGS_ENABLE_BACKEND
#include <gio/gio.h>
#include <gio/gsettingsbackend.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "child_process.hpp"
#include "desktop/shortcut.hpp"
#include "platform/linux/desktop_entry.hpp"
#include "platform/linux/desktop_launcher.hpp"
#include "platform/linux/gnome_keybinding.hpp"
#include "unit/temp_folder.hpp"

namespace qelvano {
namespace {

using test_support::ReadBytes;
using test_support::RunCommand;
using test_support::TempFolder;

// The file name the launcher writes in the applications folder; EntryFile and the switches test
// build their paths from it.
constexpr const char* kEntryName = "请勿删除本快捷方式-Qelvano.desktop";

// Reports a fixed executable path and no environment variables, so the written entry depends only
// on the path given.
class ProgramAt final : public ProcessInfo {
 public:
  explicit ProgramAt(std::string path) : path_(std::move(path)) {}
  std::string ExecutablePath() override { return path_; }
  std::optional<std::string> Environment(const std::string&) override { return std::nullopt; }
  std::string_view PathSeparator() override { return "/"; }

 private:
  std::string path_;
};

// GNOME's settings as a keyfile, read back the way GNOME reads them.
class KeyfileSettings {
 public:
  explicit KeyfileSettings(std::string path) : path_(std::move(path)) {}
  // The second field stays empty; NoGnome instead names an empty folder there.
  GnomeSettingsPlace Place() const { return {path_, std::nullopt}; }

  std::vector<std::string> Listed() const {
    GSettings* settings = Open("org.gnome.settings-daemon.plugins.media-keys", nullptr);
    gchar** listed = g_settings_get_strv(settings, "custom-keybindings");
    // g_strv_length counts up to the terminating null; the strings are copied before the array is
    // freed.
    std::vector<std::string> paths(listed, listed + g_strv_length(listed));
    g_strfreev(listed);
    g_object_unref(settings);
    return paths;
  }
  std::string Key(const std::string& path, const char* key) const {
    GSettings* settings =
        Open("org.gnome.settings-daemon.plugins.media-keys.custom-keybinding", path.c_str());
    gchar* value = g_settings_get_string(settings, key);
    // The value is copied into the string before g_free releases it.
    std::string text = value;
    g_free(value);
    g_object_unref(settings);
    return text;
  }
  void List(const std::vector<std::string>& paths) const {
    GSettings* settings = Open("org.gnome.settings-daemon.plugins.media-keys", nullptr);
    std::vector<const gchar*> strings;
    for (const std::string& path : paths)
      strings.push_back(path.c_str());
    // g_settings_set_strv needs a null-terminated array; the call replaces the whole list.
    strings.push_back(nullptr);
    g_settings_set_strv(settings, "custom-keybindings", strings.data());
    g_object_unref(settings);
  }
  void SetKey(const std::string& path, const char* key, const char* value) const {
    GSettings* settings =
        Open("org.gnome.settings-daemon.plugins.media-keys.custom-keybinding", path.c_str());
    g_settings_set_string(settings, key, value);
    g_object_unref(settings);
  }

 private:
  GSettings* Open(const char* schema_id, const char* path) const {
    // Every call opens a new keyfile backend on the same file, with "/" as its root. The GSettings
    // keeps its own references, so the schema and backend are released right after.
    GSettingsBackend* backend = g_keyfile_settings_backend_new(path_.c_str(), "/", nullptr);
    GSettingsSchema* schema =
        g_settings_schema_source_lookup(g_settings_schema_source_get_default(), schema_id, TRUE);
    // The path is null for the media-keys schema. For the custom-keybinding schema it is the
    // keybinding's path.
    GSettings* settings = g_settings_new_full(schema, backend, path);
    g_settings_schema_unref(schema);
    g_object_unref(backend);
    return settings;
  }
  std::string path_;
};

bool GnomeSchemaInstalled() {
  GSettingsSchemaSource* source = g_settings_schema_source_get_default();
  // The default source is null when no schemas are installed at all; the GNOME tests then skip
  // instead of failing.
  if (source == nullptr) return false;
  GSettingsSchema* schema =
      g_settings_schema_source_lookup(source, "org.gnome.settings-daemon.plugins.media-keys", TRUE);
  if (schema != nullptr) g_settings_schema_unref(schema);
  return schema != nullptr;
}

std::string Validate(const std::string& path) {
  const test_support::CommandResult result = RunCommand({DESKTOP_FILE_VALIDATE, path});
  // Any output makes the comparison with "" fail, even with exit 0. A nonzero exit is shown with
  // its code so the failure message tells both.
  return result.exit_code == 0 ? result.output
                               : "exit " + std::to_string(result.exit_code) + ": " + result.output;
}

TEST(DesktopEntryTest, QuotesExecArgumentsOnlyWhereNeeded) {
  // Quotes only when a character needs it: spaces, quotes, backticks, dollars, backslashes and
  // shell-reserved characters. Inside quotes, a quote, backtick, dollar or backslash gets a
  // backslash. "%" is doubled whether quoted or not: "/a b%c" becomes "\"/a b%%c\"". Non-ASCII
  // text alone needs no quotes.
  const std::pair<std::string, std::string> cases[] = {
      {"/usr/bin/qelvano", "/usr/bin/qelvano"},
      {"/min", "/min"},
      {"", "\"\""},
      {"/opt/my tools/qelvano", "\"/opt/my tools/qelvano\""},
      {"/a\"b", "\"/a\\\"b\""},
      {"/a`b$c\\d", "\"/a\\`b\\$c\\\\d\""},
      {"/100%", "/100%%"},
      {"/a b%c", "\"/a b%%c\""},
      {"/it's;(x)|&<>~*?#", "\"/it's;(x)|&<>~*?#\""},
      {"/工具/qelvano", "/工具/qelvano"},
  };
  for (const auto& [argument, quoted] : cases) {
    EXPECT_EQ(QuoteExecArgument(argument), quoted) << argument;
  }
  // A leading space becomes "\s" and a backslash becomes "\\".
  EXPECT_EQ(EscapeEntryValue(" a\\b"), "\\sa\\\\b");
}

TEST(DesktopEntryTest, RefusesTextsThatCannotStandInAnEntry) {
  for (const std::string& text :
       {std::string("/a\nExec=evil"), std::string("/a\rb"), std::string("/a\tb"),
        std::string("/\xff"), std::string("/\xe5\xb7"), std::string("/\xc0\xaf")}) {
    // Control characters that would split a line or a field are refused, and so are byte sequences
    // that are not valid UTF-8. Non-ASCII text, spaces and quotes pass.
    EXPECT_FALSE(FitsDesktopEntry(text)) << text;
  }
  EXPECT_TRUE(FitsDesktopEntry("/工具/ a'b\"c"));
}

TEST(GnomeKeybindingTest, WritesTheHotkeyAndCommandAsGnomeReadsThem) {
  // Modifiers keep their given order in GNOME's "<Name>" form, and a letter key is made lowercase;
  // whatever cannot be mapped gives "".
  EXPECT_EQ(GnomeAccelerator("Ctrl+Alt+R"), "<Control><Alt>r");
  EXPECT_EQ(GnomeAccelerator("Shift+Ctrl+7"), "<Shift><Control>7");
  for (const char* unknown : {"", "Ctrl+Alt+", "Hyper+R", "Ctrl+Alt+F12", "R+"}) {
    EXPECT_EQ(GnomeAccelerator(unknown), "") << unknown;
  }
  const std::vector<std::string> command = {"/opt/a b/it's $HOME `x` \\ %/qelvano", "/min"};
  gint argc = 0;
  gchar** argv = nullptr;
  // A round trip: GLib's shell parser must give back exactly the arguments, with spaces, quotes,
  // dollars, backticks, backslashes and "%" unchanged.
  ASSERT_TRUE(g_shell_parse_argv(GnomeCommandLine(command).c_str(), &argc, &argv, nullptr));
  EXPECT_EQ(std::vector<std::string>(argv, argv + argc), command);
  g_strfreev(argv);
}

class LauncherTest : public ::testing::Test {
 protected:
  // Members are built in declaration order, so home_ exists before keyfile_ takes a path inside
  // it. keyfile_ and NoGnome name the same file, which lets the install test check that nothing
  // was written there.
  LauncherTest() : keyfile_(home_.Path("keyfile")) {}

  LinuxLauncher Launcher(GnomeSettingsPlace gnome) {
    return LinuxLauncher({home_.Path("applications"), std::move(gnome)});
  }
  // A place where GNOME is not installed.
  GnomeSettingsPlace NoGnome() {
    // An existing but empty schema folder: the launcher finds no media-keys schema and must leave
    // the keyfile alone.
    std::filesystem::create_directories(home_.Path("no-schemas"));
    return {home_.Path("keyfile"), home_.Path("no-schemas")};
  }
  std::string EntryFile() const { return home_.Path("applications/") + kEntryName; }

  TempFolder home_;
  KeyfileSettings keyfile_;
};

TEST_F(LauncherTest, InstallReinstallAndRemove) {
  LinuxLauncher launcher = Launcher(NoGnome());
  ProgramAt program("/opt/qelvano/bin/qelvano");

  InstallShortcut(nullptr, launcher, program);
  const std::string expected =
      "[Desktop Entry]\n"
      "Type=Application\n"
      "Version=1.4\n"
      "Name=请勿删除本快捷方式-Qelvano\n"
      "Comment=本为Qelvano快捷键的实现！\n"
      "Exec=/opt/qelvano/bin/qelvano /min\n"
      "Path=/opt/qelvano/bin/\n"
      "Icon=qelvano\n"
      "Terminal=false\n"
      "Categories=Utility;Accessibility;\n"
      "X-KDE-Shortcuts=Ctrl+Alt+R\n";
  EXPECT_EQ(ReadBytes(EntryFile()), expected);
  EXPECT_EQ(Validate(EntryFile()), "");

  // A second install must write identical bytes and leave only the entry in the folder.
  InstallShortcut(nullptr, launcher, program);
  EXPECT_EQ(ReadBytes(EntryFile()), expected);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(home_.Path("applications")),
                          std::filesystem::directory_iterator()),
            1)
      << "one entry, and no temporary file left";

  RemoveShortcut(nullptr, launcher, program);
  EXPECT_FALSE(std::filesystem::exists(EntryFile()));
  // Removing an entry that is already gone keeps it gone.
  RemoveShortcut(nullptr, launcher, program);
  EXPECT_FALSE(std::filesystem::exists(EntryFile()));
  EXPECT_FALSE(std::filesystem::exists(home_.Path("keyfile"))) << "no GNOME, no GNOME settings";
}

TEST_F(LauncherTest, WriteIsTrueOnlyWhenTheEntryWasWritten) {
  LinuxLauncher launcher = Launcher(NoGnome());
  ProgramAt program("/opt/q/qelvano");
  LauncherEntry entry = HotkeyShortcut(program, "Ctrl+Alt+R");
  EXPECT_TRUE(launcher.Write(entry));
  // Write fills in `entry.path` when it succeeds.
  EXPECT_EQ(entry.path, EntryFile());

  ProgramAt broken("/opt/q\nExec=x/qelvano");
  LauncherEntry line_break = HotkeyShortcut(broken, "");
  // A line break in the program path would put a second key into the entry, so Write refuses it.
  EXPECT_FALSE(launcher.Write(line_break));

  // The applications folder cannot be made: a file stands in its way.
  TempFolder other;
  // A regular file called "applications" makes creating that folder fail.
  test_support::WriteBytes(other.Path("applications"), "");
  LinuxLauncher blocked({other.Path("applications"), NoGnome()});
  LauncherEntry again = HotkeyShortcut(program, "Ctrl+Alt+R");
  EXPECT_FALSE(blocked.Write(again));
}

// The command line of an entry as a launcher reads it: the value unescaped, "%%" made "%", then
// split by the quoting rules.
std::vector<std::string> LaunchedCommand(const std::string& entry_path) {
  GKeyFile* file = g_key_file_new();
  std::vector<std::string> command;
  // A file that cannot be loaded, or an Exec that does not parse, gives an empty command, and the
  // comparison then fails.
  if (g_key_file_load_from_file(file, entry_path.c_str(), G_KEY_FILE_NONE, nullptr)) {
    gchar* exec = g_key_file_get_string(file, "Desktop Entry", "Exec", nullptr);
    std::string expanded;
    for (const gchar* c = exec; c != nullptr && *c != '\0'; ++c) {
      // For "%%" the first "%" is skipped: "100%% x" becomes "100% x". A single "%" is kept as it
      // is.
      if (*c == '%' && c[1] == '%') ++c;
      expanded += *c;
    }
    g_free(exec);
    gint argc = 0;
    gchar** argv = nullptr;
    if (g_shell_parse_argv(expanded.c_str(), &argc, &argv, nullptr)) {
      command.assign(argv, argv + argc);
      g_strfreev(argv);
    }
  }
  g_key_file_unref(file);
  return command;
}

TEST_F(LauncherTest, NoProgramPathCanMakeTheEntryRunAnythingElse) {
  // The skip message ties an empty GIO_TOOL to gio not being installed.
  if (std::string(GIO_TOOL).empty()) GTEST_SKIP() << "gio is not installed";
  // Names with spaces, quotes, expansions, command substitution, separators, glob and redirection
  // characters, edge spaces and field codes. Each must run just the script with "/min" and create
  // no "pwned" file.
  const std::string folders[] = {
      "my tools",         "it's \"quoted\"", "100% $HOME ${PATH}", "back\\slash",
      "`touch pwned`",    "$(touch pwned)",  "a;touch pwned;b",    "&|<>~*?#()",
      " lead and trail ", "工具 %f %u %%",
  };
  for (const std::string& name : folders) {
    SCOPED_TRACE(name);
    TempFolder root;
    const std::string folder = root.Path(name);
    std::filesystem::create_directories(folder);
    const std::string program = folder + "/qelvano";
    // The script writes $0 and each argument on its own line into the file that PROBE_OUT names.
    test_support::WriteBytes(program, "#!/bin/sh\nprintf '%s\\n' \"$0\" \"$@\" > \"$PROBE_OUT\"\n");
    ::chmod(program.c_str(), 0755);

    LinuxLauncher launcher({root.Path("applications"), NoGnome()});
    ProgramAt at(program);
    LauncherEntry entry = HotkeyShortcut(at, "Ctrl+Alt+R");
    ASSERT_TRUE(launcher.Write(entry));
    EXPECT_EQ(Validate(entry.path), "");
    EXPECT_EQ(LaunchedCommand(entry.path), (std::vector<std::string>{program, "/min"}));

    // GLib itself launches it. It looks for the program before it turns "%%" into "%", so it
    // refuses a program path with "%" in it: that runs nothing at all.
    const std::string out = root.Path("argv");
    const test_support::CommandResult launched =
        RunCommand({GIO_TOOL, "launch", entry.path},
                   {{"PROBE_OUT", out}, {"DBUS_SESSION_BUS_ADDRESS", "disabled:"}});
    // Only the last name contains "%", so that case alone expects gio to exit with 1.
    const bool refused = program.find('%') != std::string::npos;
    EXPECT_EQ(launched.exit_code, refused ? 1 : 0) << launched.output;
    // GLib starts the program and returns: wait, for at most 30 s, until it has written both lines.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // Polls every 10 ms until both lines are there, for at most 30 s. The loop is skipped when the
    // launch was refused.
    while (!refused && std::chrono::steady_clock::now() < deadline &&
           std::ranges::count(ReadBytes(out).value_or(""), '\n') < 2) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // A refused launch never creates the file, so reading it gives nothing.
    EXPECT_EQ(ReadBytes(out), refused ? std::nullopt : std::optional(program + "\n/min\n"));
    EXPECT_FALSE(std::filesystem::exists(folder + "/pwned"));
    // Looks for the file both in the program's folder and in the current directory.
    EXPECT_FALSE(std::filesystem::exists("pwned"));
  }
}

TEST_F(LauncherTest, GnomeKeybindingJoinsTheUsersOthersAndLeavesExactlyWithTheEntry) {
  if (!GnomeSchemaInstalled()) GTEST_SKIP() << "GNOME's media-keys schema is not installed";
  // The user's own keybinding, listed alone before the install.
  const std::string users =
      "/org/gnome/settings-daemon/plugins/media-keys/custom-keybindings/custom0/";
  keyfile_.SetKey(users, "name", "Terminal");
  keyfile_.SetKey(users, "command", "xterm");
  keyfile_.SetKey(users, "binding", "<Super>t");
  keyfile_.List({users});

  LinuxLauncher launcher = Launcher(keyfile_.Place());
  ProgramAt program("/opt/my tools/qelvano");
  const std::string ours(kGnomeKeybindingPath);

  InstallShortcut(nullptr, launcher, program);
  // Installing twice must list ours once, after the user's entry.
  InstallShortcut(nullptr, launcher, program);
  EXPECT_EQ(keyfile_.Listed(), (std::vector<std::string>{users, ours}));
  EXPECT_EQ(keyfile_.Key(ours, "name"), "请勿删除本快捷方式-Qelvano");
  // Each argument is single-quoted and joined with a space.
  EXPECT_EQ(keyfile_.Key(ours, "command"), "'/opt/my tools/qelvano' '/min'");
  EXPECT_EQ(keyfile_.Key(ours, "binding"), "<Control><Alt>r");
  EXPECT_TRUE(std::filesystem::exists(EntryFile()));

  // Removal drops only our path from the list. Our binding reads "" afterwards, while the user's
  // keys keep their values.
  RemoveShortcut(nullptr, launcher, program);
  EXPECT_EQ(keyfile_.Listed(), (std::vector<std::string>{users}));
  EXPECT_EQ(keyfile_.Key(ours, "binding"), "");
  EXPECT_EQ(keyfile_.Key(users, "binding"), "<Super>t");
  EXPECT_EQ(keyfile_.Key(users, "command"), "xterm");
  EXPECT_FALSE(std::filesystem::exists(EntryFile()));
}

TEST_F(LauncherTest, TheSwitchesUseTheUsersFoldersAndGnomeSettings) {
  if (!GnomeSchemaInstalled()) GTEST_SKIP() << "GNOME's media-keys schema is not installed";
  // HOME points the entry at HOME/.local/share/applications. GSETTINGS_BACKEND=keyfile makes GLib
  // store settings under XDG_CONFIG_HOME/glib-2.0/settings/keyfile, the file read below.
  const std::map<std::string, std::string> environment = {
      {"HOME", home_.Path()},
      {"XDG_DATA_HOME", ""},
      {"XDG_CONFIG_HOME", home_.Path("config")},
      {"GSETTINGS_BACKEND", "keyfile"},
  };
  ASSERT_EQ(RunCommand({PORTS_PROBE, "install"}, environment).exit_code, 0);
  const std::string entry = home_.Path(".local/share/applications/") + kEntryName;
  EXPECT_EQ(Validate(entry), "");
  KeyfileSettings settings(home_.Path("config/glib-2.0/settings/keyfile"));
  EXPECT_EQ(settings.Listed(), std::vector<std::string>{std::string(kGnomeKeybindingPath)});
  // The command names the canonical path of the probe, quoted, followed by '/min'.
  EXPECT_EQ(settings.Key(std::string(kGnomeKeybindingPath), "command"),
            "'" + std::filesystem::canonical(PORTS_PROBE).string() + "' '/min'");

  ASSERT_EQ(RunCommand({PORTS_PROBE, "uninstall"}, environment).exit_code, 0);
  EXPECT_FALSE(std::filesystem::exists(entry));
  // Uninstalling leaves the keybinding list empty.
  EXPECT_EQ(settings.Listed(), std::vector<std::string>{});
}

}  // namespace
}  // namespace qelvano
