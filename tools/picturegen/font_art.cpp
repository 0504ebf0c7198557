#include "font_art.h"

#include "cartoon.h"
#include "gamegeometry.h"

namespace
{
const char gGlyphs[gGlyphCount + 1] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890.;,:-!?()\"=+%";
}

char gGlyphChar(int frame)
{
    return gGlyphs[frame];
}

void gDrawGlyph(cairo_t* cr, int frame)
{
    // Cream letters with a dark outline read on the room, the boards and black.
    const char text[2] = {gGlyphChar(frame), 0};
    const double maxW = gGlyphFrame.m_W - 5;
    const cFontLibrary::EFace face = cFontLibrary::fcSansBold;
    gSelectFont(cr, face, 27);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text, &e);
    // Capitals and digits share one height; wide letters get narrower.
    const double sx = e.width > maxW ? maxW / e.width : 1.0;
    const double baseline = 24.5;
    cairo_save(cr);
    cairo_translate(cr, gGlyphFrame.m_W / 2.0, baseline);
    cairo_scale(cr, sx, 1.0);
    gOutlinedText(cr, text, -e.x_bearing - e.width / 2, 0, 0xfff6dc, 0x2a1a10, 2.0 / sx);
    cairo_restore(cr);
}
