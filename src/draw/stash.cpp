/*
 * Moves the fixed numbers into an in-memory stash string, and between that string and the stash
 * window, the clipboard and a file. AddToStash reads the displays whose bits are set in FixedMask,
 * then clears the mask. A second click before another fix therefore warns instead of appending
 * twice. The window's edits replace the stash only when the user answers Yes at close.
 */
#include "draw/stash.hpp"

#include "platform/replace_file.hpp"
#include "ui/names.hpp"

namespace qelvano {

void AddToStash(Gui& gui, DrawRound& round, std::string& stash) {
  if (round.FixedMask == 0) {
    gui.ShowMessage({"您未抽取呢！", "提示", MessageButtons::Ok, MessageIcon::Warning});
    return;
  }
  for (int display = 1; display <= 5; ++display) {
    // Bit n stands for display n, and bit 0 is unused. For example, a mask of 6 appends displays 1
    // and 2.
    if ((round.FixedMask & (1 << display)) != 0) {
      stash +=
          gui.Text(names::kMainWindow, names::kDisplays[static_cast<std::size_t>(display - 1)]);
      stash += "\r\n";
    }
  }
  round.FixedMask = 0;
}

void ShowStashInWindow(Gui& gui, const std::string& stash) {
  gui.SetText(names::kStashWindow, names::kStashEdit, stash);
}

void CopyStashWindowToClipboard(Gui& gui) {
  gui.SetClipboardText(gui.Text(names::kStashWindow, names::kStashEdit));
}

void CommitOrDropStashEdits(Gui& gui, std::string& stash) {
  const std::string edited = gui.Text(names::kStashWindow, names::kStashEdit);
  // Unchanged text closes without asking.
  if (edited == stash) return;
  const MessageAnswer answer =
      gui.ShowMessage({"是否更改暂存数据！", "提示", MessageButtons::YesNo, MessageIcon::None});
  if (answer == MessageAnswer::Yes) stash = edited;
}

bool WriteStashFile(FileSystem& files, ProcessInfo& process, const std::string& path,
                    const std::string& stash) {
  // Others may read the file while it is written, as with any text file.
  return ReplaceFileContents(files, path, process.ToUserFileText(stash), Sharing::ReadOnly);
}

void SaveStashToFile(Gui& gui, FileSystem& files, ProcessInfo& process, const std::string& stash) {
  // If the dialog is cancelled, nothing is written. Otherwise the chosen path is read back from
  // the dialog control's text.
  if (!gui.ShowSaveDialog(names::kMainWindow, names::kSaveDialog)) return;
  const std::string path = gui.Text(names::kMainWindow, names::kSaveDialog);
  if (!WriteStashFile(files, process, path, stash)) {
    gui.ShowMessage(
        {"无法保存暂存数据到文件：\r\n" + path, "提示", MessageButtons::Ok, MessageIcon::Warning});
  }
}

}  // namespace qelvano
