// The main window: its start-up sequence, its close, the context menu, and which handler each of
// its events runs.
#include "app/program_context.hpp"
#include "desktop/shortcut.hpp"
#include "draw/stash.hpp"
#include "platform/replace_file.hpp"
#include "settings/display_style.hpp"
#include "settings/settings_path.hpp"
#include "settings/settings_store.hpp"
#include "ui/names.hpp"

namespace qelvano {
namespace {

using namespace names;

// Runs once the main window exists. The settings path is fixed before the leftover temporary file
// is removed and the settings are loaded. The lists are made canonical right after loading, and
// the colour, style and voice are applied only from the loaded values.
void OnMainWindowCreated(Program& program) {
  Gui& gui = program.gui;
  SeedFromTicks(program.random, program.platform.loop.TickCount());
  // Each run starts with no fixed numbers in the round.
  program.round.FixedMask = 0;
  FileSystem& files = program.platform.files;
  program.settings_path = InitSettingsPath(files, program.platform.process);
  // A save cut off by a crash leaves its temporary file; the one instance may clear it.
  RemoveUnfinishedReplacement(files, program.settings_path);
  LoadSettings(files, program.settings_path, program.settings);
  CanonicaliseLists(program.settings);
  // The help button is shown only when IsFirstRun reports a first run for this settings path.
  if (IsFirstRun(files, program.settings_path)) gui.SetVisible(kMainWindow, kHelpButton, true);
  ApplyDisplayColour(gui, static_cast<Colour>(program.settings.TextColour));
  ApplyDisplayStyle(gui, program.settings.MaxValue);
  program.PrepareVoice();
}

// Saves only when at least one exclude box is checked, and the break means it saves at most once.
// The instance guard is released before RuntimeExit.
void OnMainWindowDestroyed(Program& program) {
  Gui& gui = program.gui;
  for (std::string_view box : kExcludeBoxes) {
    if (gui.Checked(kMainWindow, box)) {
      // The numbers of the unfinished round belong in the stored pool.
      AppSettings stored = program.settings;
      // Only the copy gets the round's numbers, so program.settings stays as it was.
      stored.CandidatePool = PoolIncludingRound(program.settings, program.round);
      SaveSettings(program.platform.files, program.settings_path, stored);
      break;
    }
  }
  program.platform.instance_guard.Release();
  gui.RuntimeExit(0);
}

void OpenContextMenu(Program& program, const Event& event) {
  // The menu opens 3 pixels right of and below the event's screen point; for example, a click at
  // (100, 50) opens it at (103, 53).
  program.gui.PopupMenu(kMainWindow, kMainMenu,
                        {event.screen_point.x + 3, event.screen_point.y + 3});
}

// The menu key and Shift+F10 open the menu at the focused control, whichever it is.
void OpenContextMenuByKeyboard(Program& program, const Event& event) {
  program.gui.PopupMenu(kMainWindow, kMainMenu,
                        {event.screen_point.x + 3, event.screen_point.y + 3},
                        MenuOpening::ByKeyboard);
}

// A new round starts before the settings window opens. PrepareVoice follows because the window may
// have changed the chosen voice.
void OpenSettingsWindow(Program& program) {
  StartNewRound(program.gui, program.settings, program.round);
  program.gui.OpenModal(kSettingsWindow);
  program.PrepareVoice();
}

void BindMenu(Program& program) {
  Gui& gui = program.gui;
  // Handlers keep this pointer, so the Program must outlive every binding.
  Program* p = &program;
  // gui is used only while BindMenu runs. Each action is copied into its handler, which ignores
  // the event.
  const auto on_menu = [&gui](std::string_view item, auto action) {
    gui.Bind(kMainWindow, item, EventKind::MenuItemSelected, [action](const Event&) { action(); });
  };
  on_menu(kMenuSaveStash,
          [p] { SaveStashToFile(p->gui, p->platform.files, p->platform.process, p->stash); });
  on_menu(kMenuInstallHotkey,
          [p] { InstallShortcut(&p->gui, p->platform.launcher, p->platform.process); });
  on_menu(kMenuRemoveHotkey,
          [p] { RemoveShortcut(&p->gui, p->platform.launcher, p->platform.process); });
  on_menu(kMenuSettings, [p] { OpenSettingsWindow(*p); });
  on_menu(kMenuHelp, [p] { p->gui.OpenModal(kHelpWindow); });
  on_menu(kMenuExit, [p] { p->gui.RuntimeExit(0); });
}

}  // namespace

void BindMainWindow(Program& program) {
  Gui& gui = program.gui;
  Program* p = &program;
  gui.Bind(kMainWindow, {}, EventKind::Created, [p](const Event&) { OnMainWindowCreated(*p); });
  gui.Bind(kMainWindow, {}, EventKind::Destroying,
           [p](const Event&) { OnMainWindowDestroyed(*p); });
  const auto open_menu = [p](const Event& event) { OpenContextMenu(*p, event); };
  gui.Bind(kMainWindow, {}, EventKind::RightButtonDown, open_menu);
  gui.Bind(kMainWindow, kExcludeLabel, EventKind::RightButtonDown, open_menu);
  gui.Bind(kMainWindow, {}, EventKind::MenuKeyPressed,
           [p](const Event& event) { OpenContextMenuByKeyboard(*p, event); });
  // n is the display number, 1 to 5, that the handlers receive; i is its index in kDisplays,
  // kDrawTimers and kExcludeBoxes.
  for (int n = 1; n <= 5; ++n) {
    const std::size_t i = static_cast<std::size_t>(n - 1);
    gui.Bind(kMainWindow, kDisplays[i], EventKind::RightButtonDown, open_menu);
    // Each tick of timer i rolls display n from the current candidate pool.
    gui.Bind(kMainWindow, kDrawTimers[i], EventKind::TimerTick, [p, n](const Event&) {
      RollDisplay(p->gui, p->random, p->settings.CandidatePool, n);
    });
    gui.Bind(kMainWindow, kExcludeBoxes[i], EventKind::Clicked,
             [p, n](const Event&) { ClickExcludeBox(p->gui, p->settings, n); });
  }
  gui.Bind(kMainWindow, kDrawButton, EventKind::Clicked, [p](const Event&) {
    // Announcer() calls back into Program::AnnounceDisplay, which does nothing once the exit
    // cleanup has reset the announcer.
    ClickDraw(p->gui, p->settings, p->round, p->random, p->Announcer());
  });
  gui.Bind(kMainWindow, kStashButton, EventKind::Clicked,
           [p](const Event&) { AddToStash(p->gui, p->round, p->stash); });
  gui.Bind(kMainWindow, kShowStashButton, EventKind::Clicked,
           [p](const Event&) { p->gui.OpenModal(kStashWindow); });
  gui.Bind(kMainWindow, kHelpButton, EventKind::Clicked,
           [p](const Event&) { p->gui.OpenModal(kHelpWindow); });
  BindMenu(program);
}

}  // namespace qelvano
