// The widget of each control kind: built at its layout rectangle, showing the model's view of the
// control, and wired so that the user's input on it goes to the model.
#pragma once

#include <QWidget>

#include "ui/view.hpp"

namespace qelvano {

class QtWindow;

// Builds the control's widget in `parent` (its container or the window) in the state the model
// holds; nothing for timers and dialogs, which have no widget.
QWidget* CreateControl(QtWindow& window, const ControlView& control, QWidget* parent);
// Once every control exists: each label that names a control on screen names it to screen
// readers too.
void LinkLabels(QtWindow& window);

}  // namespace qelvano
