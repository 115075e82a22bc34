// The child-window id of each control: its index in the window's layout, after the ids that
// dialogs reserve (IDOK, IDCANCEL, ...). Tests find a control's native window by it.
#pragma once

namespace qelvano {

inline constexpr int kFirstControlId = 1000;

}  // namespace qelvano
