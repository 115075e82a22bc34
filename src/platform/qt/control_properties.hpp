// Shows the model's view of a control on its widget: the whole of it once the widget is made, and
// then each property and item change as the model pushes it. What is shown is the model's
// decision; this only draws it, and leaves alone what the widget shows already.
#pragma once

#include <QWidget>

#include "ui/toolkit.hpp"
#include "ui/view.hpp"

namespace qelvano {

class QtWindow;

// Everything the model holds for the control, on its new widget.
void ShowControl(QtWindow& window, QWidget* widget, const ControlView& control);

void ShowProperty(QtWindow& window, const WindowView& model, const ControlView& control,
                  Property property);

// Shown at once: the one row inserted or removed, or all of them anew.
void ShowItemChange(QtWindow& window, const ControlView& control, ItemChange change);

// Shows and hides every control as the model says: a hidden tab page hides its controls.
void ShowVisibility(QtWindow& window, const WindowView& model);

}  // namespace qelvano
