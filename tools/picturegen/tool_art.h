// The tools the pointer becomes, and the hair bow. Drawn in the sprite's own
// coordinates; the hot spots and frame sizes are in gamegeometry.h.
#pragma once

#include <cairo.h>

void gDrawShaver(cairo_t* cr, int frame);
// Frames 0 to 5: tipping forward, pouring fully at 5.
void gDrawCan(cairo_t* cr, int frame);
// Frames 0 to 4: raised, swung, striking at 4.
void gDrawSwatter(cairo_t* cr, int frame);
void gDrawFlacon(cairo_t* cr, int frame);
// The perfume cloud around the bottle's nozzle, 10 frames.
void gDrawScent(cairo_t* cr, int frame);
void gDrawBow(cairo_t* cr, int frame);
