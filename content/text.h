// Text in the pack's font (the same Comfortaa Bold file that ships as "ARLRDBD.ttf"), drawn
// through FreeType so the result does not depend on the fonts installed on the build machine.
#pragma once

#include <cairo.h>

#include <string>

namespace content {

// Sets the pack's font at the given pixel size on a y-up context (glyphs stand upright).
void useFont(cairo_t* cr, double size);

// Width of a text in the current font.
double textWidth(cairo_t* cr, const std::string& text);

// Adds the outline of a text whose baseline starts at (x, y) to the current path.
void textPath(cairo_t* cr, const std::string& text, double x, double y);

}  // namespace content
