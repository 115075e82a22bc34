// The settings window: which handler each of its events runs.
#include "app/program_context.hpp"
#include "settings/settings_window.hpp"
#include "ui/names.hpp"

namespace qelvano {
namespace {

using namespace names;

// The context is built anew at each close or save event, from the program's members as they are at
// that moment.
SettingsWindowContext ContextOf(Program& program) {
  return {program.gui, program.settings, program.settings_window, program.platform.files,
          program.settings_path};
}

}  // namespace

// The handlers keep only a pointer to the program, so the program must outlive these bindings. The
// `on` helper drops the Event argument, because no handler here reads it. It also copies each
// action into the bound callback.
void BindSettingsWindow(Program& program) {
  Gui& gui = program.gui;
  Program* p = &program;
  const auto on = [&gui](std::string_view control, EventKind kind, auto action) {
    gui.Bind(kSettingsWindow, control, kind, [action](const Event&) { action(); });
  };
  // Created and CloseRequested have an empty control name, so they are the window's own events.
  // Created fills the controls from the current settings.
  on({}, EventKind::Created, [p] { FillSettingsWindow(p->gui, p->settings, p->settings_window); });
  on({}, EventKind::CloseRequested, [p] { RequestCloseSettingsWindow(ContextOf(*p)); });
  on(kMaxBox, EventKind::ContentChanged,
     [p] { MaxBoxChanged(p->gui, p->settings, p->settings_window); });
  on(kMinBox, EventKind::ContentChanged,
     [p] { MinBoxChanged(p->gui, p->settings, p->settings_window); });
  on(kColourPicker, EventKind::ColourPicked,
     [p] { ColourPicked(p->gui, p->settings, p->settings_window); });
  on(kVoiceBox, EventKind::Clicked,
     [p] { VoiceBoxClicked(p->gui, p->settings, p->settings_window); });
  // The two voice choices change only the settings and the window state, so they take no gui.
  on(kChineseVoice, EventKind::Clicked,
     [p] { ChineseVoiceClicked(p->settings, p->settings_window); });
  on(kEnglishVoice, EventKind::Clicked,
     [p] { EnglishVoiceClicked(p->settings, p->settings_window); });
  on(kExcludeButton, EventKind::Clicked, [p] { ExcludeSelected(p->gui, p->settings_window); });
  on(kExcludedBox, EventKind::ItemDoubleClicked,
     [p] { RestoreSelected(p->gui, p->settings_window); });
  // Save-and-close and close-request take the full context, which includes the file port and
  // settings path. Cancel needs only the gui.
  on(kSaveButton, EventKind::Clicked, [p] { SaveAndCloseSettingsWindow(ContextOf(*p)); });
  on(kCancelButton, EventKind::Clicked, [p] { CancelSettingsWindow(p->gui); });
}

}  // namespace qelvano
