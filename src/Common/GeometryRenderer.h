// Debug shapes drawn into the debug interface's background draw list:
// lines, circles, selection and highlight boxes, labelled text and crosses.
// Positions are in the draw list's units divided by `ratio`. Without a
// debug interface (no current context) every call does nothing.
#pragma once

#include "Common/Vector2.h"

#include <string>

namespace GeometryRenderer {

// Positions are divided by this; 1 from the start.
extern float ratio;

// A line from a to b, 2 units thick.
void line(Vector2 a, Vector2 b, Color color);
// A circle outline of radius r around the centre, 2 units thick.
void radius(Vector2 centre, float r, Color color);
// The box filled at a quarter of the colour's alpha, then outlined; corners
// rounded by 2.
void select(Box box, Color color);
// The box's outline, square corners.
void highlight(Box box, Color color);
// The text at p on a rounded rectangle of the background colour.
void text(Vector2 p, const std::string& text, Color textColor, Color backgroundColor);
// A cross of two lines 16 units long through p.
void point(Vector2 p, Color color);

} // namespace GeometryRenderer
