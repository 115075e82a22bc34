// The platform's own dialogs and the clipboard, called with the program's texts in UTF-8.
#pragma once

#include <optional>
#include <string>

#include "platform/ending.hpp"
#include "platform/win32/win32_api.hpp"
#include "ui/toolkit.hpp"

namespace qelvano {

// Modal for the whole task, with no owner window.
MessageAnswer ShowTaskModalMessage(const MessageRequest& box, const Ending& ending);
// The chosen item's index, or -1 when the menu was dismissed.
int TrackMenu(HWND window, const MenuItems& menu, POINT screen, MenuOpening opening);
std::optional<std::string> ChooseSaveFile(HWND window, const SaveDialogRequest& request);
std::optional<Colour> ChooseColour(HWND window, Colour initial);

bool WriteClipboardText(HWND owner, const std::string& text);
std::optional<std::string> ReadClipboardText(HWND owner);

}  // namespace qelvano
