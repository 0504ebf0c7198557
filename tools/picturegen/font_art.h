// The bitmap font of the game: 49 glyphs in the game's order, one per frame.
#pragma once

#include <cairo.h>

// The character each frame shows (frame 41 also stands for "/", 43 for "<",
// and so on: the game maps several characters to one glyph).
char gGlyphChar(int frame);
void gDrawGlyph(cairo_t* cr, int frame);
