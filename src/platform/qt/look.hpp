// How the layouts' fonts and colours look on a Linux desktop: the Song face, the default GUI
// font, point sizes by the screen's DPI, and the program's colour values as Qt colours.
#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>

#include "ui/layout.hpp"

namespace qelvano {

// The family of the Song face compiled into the program, a subset of AR PL UMing CN.
inline constexpr const char* kProgramSongFamily = "Qelvano Song";

// Makes the compiled-in face known to Qt; once is enough, later calls do nothing.
void RegisterSongFace();
// The default GUI font becomes the application's, for the widgets Qt makes itself.
void InstallApplicationFont();

// Characters of `points` on a screen of `dots_per_inch`, rounded to the nearest pixel.
int PointsToPixels(int points, double dots_per_inch);

// The layout's font; a size in points other than 0 replaces its pixel height.
QFont LayoutFont(const FontChoice& row, int points);

// kButtonFace becomes the palette's button colour.
QColor ToQColor(Colour colour, const QPalette& palette);
Colour FromQColor(const QColor& colour);

}  // namespace qelvano
