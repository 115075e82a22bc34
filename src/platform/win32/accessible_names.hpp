// What a screen reader hears of the program's windows: each control by the name a sighted user
// gives it (the layout's, else its caption), with no description of the program's own, the colour
// picker's colour as its value, a picture as a graphic, and modal windows as dialogs.
#pragma once

#include "platform/win32/win32_api.hpp"
#include "ui/view.hpp"

namespace qelvano {

// Answers the screen reader's questions about the control's window; `view` outlives the window.
void ProvideAccessibleNames(HWND control, const ControlView& view);
// The window is announced as a dialog, by its caption.
void ProvideDialogRole(HWND window);

}  // namespace qelvano
