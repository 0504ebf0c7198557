// The living room the poodle is groomed in, and the room sprites: each is
// the room itself drawn with one object changed, so it matches the room
// picture around it. All drawn in screen coordinates.
#pragma once

#include <cairo.h>

void gDrawPlayBack(cairo_t* cr, int frame);
// Frames 0 to 4: fresh to wilted.
void gDrawFlowers(cairo_t* cr, int frame);
void gDrawPaintingCrooked(cairo_t* cr, int frame);
void gDrawRadioOn(cairo_t* cr, int frame);
// Frame 0: head cut off and lying on the floor; frame 1: knocked over.
void gDrawCat(cairo_t* cr, int frame);
// The blown fuse switch, as it shows in the dark room.
void gDrawFuseBlown(cairo_t* cr, int frame);
