// The stash: numbers the user keeps from successive rounds, shown and edited in the stash window,
// copied to the clipboard and saved to a text file. It lives in memory only.
#pragma once

#include <string>

#include "draw/draw_round.hpp"
#include "platform/files.hpp"
#include "ui/gui.hpp"

namespace qelvano {

// A click of 暂存: appends the numbers fixed since the last time, one CR LF-ended line each.
void AddToStash(Gui& gui, DrawRound& round, std::string& stash);

// The stash window's handlers.
void ShowStashInWindow(Gui& gui, const std::string& stash);
void CopyStashWindowToClipboard(Gui& gui);
// On closing: keeps the user's edits if they answer Yes to the question.
void CommitOrDropStashEdits(Gui& gui, std::string& stash);

// Writes the stash to the file at `path`, in the platform's text encoding, replacing the file in
// one step. False when nothing was changed.
bool WriteStashFile(FileSystem& files, ProcessInfo& process, const std::string& path,
                    const std::string& stash);

// The menu item 保存暂存数据: writes the stash, byte for byte, to the file chosen in the save
// dialog. The file is replaced in one step, and a failure is reported.
void SaveStashToFile(Gui& gui, FileSystem& files, ProcessInfo& process, const std::string& stash);

}  // namespace qelvano
