// The child-window id of each control: its index in the window's layout, after the ids that
// dialogs reserve (IDOK, IDCANCEL, ...); tests find a control's native window by it, and read what
// it shows by the message below.
#pragma once

#include "platform/win32/win32_api.hpp"

namespace qelvano {

inline constexpr int kFirstControlId = 1000;

// Asks a control for the text it shows, which for a rolling display is drawn over it and is not
// its own text: as WM_GETTEXT, wParam the buffer's size in characters and lParam the buffer; with
// no buffer, the length. Tests read the displays by it.
inline constexpr UINT kShownTextMessage = WM_APP + 0x51;

}  // namespace qelvano
