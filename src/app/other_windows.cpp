// The stash and help windows: which handler each of their events runs.
#include "app/program_context.hpp"
#include "draw/stash.hpp"
#include "ui/names.hpp"

namespace qelvano {

// The stash window shows the stash when it is created. When it is destroyed,
// CommitOrDropStashEdits decides whether its edits are kept.
void BindStashWindow(Program& program) {
  Gui& gui = program.gui;
  Program* p = &program;
  gui.Bind(names::kStashWindow, {}, EventKind::Created,
           [p](const Event&) { ShowStashInWindow(p->gui, p->stash); });
  gui.Bind(names::kStashWindow, {}, EventKind::Destroying,
           [p](const Event&) { CommitOrDropStashEdits(p->gui, p->stash); });
  gui.Bind(names::kStashWindow, names::kClipboardButton, EventKind::Clicked,
           [p](const Event&) { CopyStashWindowToClipboard(p->gui); });
}

void BindHelpWindow(Program& program) {
  Gui& gui = program.gui;
  gui.Bind(names::kHelpWindow, names::kTopicList, EventKind::SelectionChanged,
           [&gui](const Event&) {
             // A negative index means no topic is selected, and then the page stays. Otherwise the
             // topic's index is used as the page index, so the list order must match the page
             // order.
             const int topic = gui.Selected(names::kHelpWindow, names::kTopicList);
             if (topic >= 0) gui.SetCurrentPage(names::kHelpWindow, names::kHelpPages, topic);
           });
  gui.Bind(names::kHelpWindow, names::kHelpOkButton, EventKind::Clicked,
           [&gui](const Event&) { gui.Close(names::kHelpWindow); });
}

}  // namespace qelvano
