// Pictures of single characters at display sizes. Qt draws glyphs above 64 pixels as outlines,
// which costs a share of a core when five displays roll, so the displays draw numbers from these.
// A picture is cropped to its ink and shared by every display with the same font and colour.
#pragma once

#include <QChar>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPointF>

namespace qelvano {

struct GlyphPicture {
  QImage image;    // empty for a character without ink
  QPointF offset;  // top left of the ink from the pen position on the baseline, in pixels
};

// `ratio` is the device pixel ratio of the widget that draws it.
const GlyphPicture& SharedGlyphPicture(QChar character, const QFont& font, const QColor& colour,
                                       qreal ratio);

}  // namespace qelvano
