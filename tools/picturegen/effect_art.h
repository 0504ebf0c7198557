// Small sprites: the fly, cut hair flakes and electric sparks. Drawn in the
// sprite's own coordinates.
#pragma once

#include <cairo.h>

// 0 to 2 wings facing right, 3 dead, 4 to 7 the same facing left.
void gDrawFly(cairo_t* cr, int frame);
void gDrawFlake(cairo_t* cr, int frame);
void gDrawSpark(cairo_t* cr, int frame);
