// The widget of each control kind: built at its layout rectangle, wired so that the user's input
// goes to the model, and showing the model's view of the control as the model pushes it.
#pragma once

#include <QWidget>

#include "ui/toolkit.hpp"
#include "ui/view.hpp"

namespace qelvano {

class QtWindow;

// Builds the control's widget in `parent` (its container or the window) in the state the model
// holds; nothing for timers and dialogs, which have no widget.
QWidget* CreateControl(QtWindow& window, const ControlView& control, QWidget* parent);

// Shows one property of the model's control on its widget.
void ShowProperty(QtWindow& window, const WindowView& model, const ControlView& control,
                  Property property);

// Shows at once what changed in the items of a list or combo box: the one row inserted or
// removed, or all of them anew.
void ShowItemChange(QtWindow& window, const ControlView& control, ItemChange change);

// Shows and hides every control as the model says: a hidden tab page hides its controls.
void ShowVisibility(QtWindow& window, const WindowView& model);

}  // namespace qelvano
