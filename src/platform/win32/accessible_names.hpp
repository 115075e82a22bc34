// What a screen reader says for each control: its caption or shown text as the name, and the
// control's name as the description, which tells apart boxes that show no caption of their own.
#pragma once

#include "platform/win32/win32_api.hpp"
#include "ui/layout.hpp"

namespace qelvano {

// Answers the screen reader's questions about the control's window; `row` outlives the window.
void ProvideAccessibleNames(HWND control, const ControlRow& row);

}  // namespace qelvano
