// The widget of each control kind: built at its layout rectangle, wired so that the user's input
// goes to the model, and showing the model's properties.
#pragma once

#include <QWidget>

#include "ui/toolkit.hpp"
#include "ui/window.hpp"

namespace qelvano {

class QtWindow;

// Builds the control's widget in `parent` (its container or the window) in the state the model
// holds; nothing for timers and dialogs, which have no widget.
QWidget* CreateControl(QtWindow& window, const ControlView& control, QWidget* parent);

// Shows one property of the model's control on its widget.
void ShowProperty(QtWindow& window, const WindowView& model, const ControlView& control,
                  Property property);

// Shows one changed item of a list or combo box. A reset is shown later, whole, once the program
// has refilled the list (QtWindow::MarkItemsStale).
void ShowItemChange(QtWindow& window, const ControlView& control, ItemChange change);

// Fills a list or combo box with the model's items and shows its selection.
void ShowItems(QWidget* widget, const ControlView& control);

// Shows and hides every control as the model says: a hidden tab page hides its controls.
void ShowVisibility(QtWindow& window, const WindowView& model);

}  // namespace qelvano
