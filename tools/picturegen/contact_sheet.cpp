/*
 * Lays out a titled block of frames for each picture and writes them all to one PNG. A first pass
 * measures every block and gives it a place, which also settles the height of the sheet; a second
 * pass draws the blocks at those places. Measuring and drawing share the title text, the title
 * font and the spacing constants, so a change to one pass has to be made in the other as well.
 */
#include "contact_sheet.h"

#include "cartoon.h"

#include <algorithm>
#include <cstdio>

namespace
{
constexpr int gSheetWidth = 1720, gMargin = 12, gGap = 8, gTitleHeight = 26, gIndexHeight = 15;

// A cairo surface holding the strip's pixels.
cairo_surface_t* gStripSurface(const cStrip& strip)
{
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, strip.m_Width, strip.m_Height);
    unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < strip.m_Height; ++y)
        for (int x = 0; x < strip.m_Width; ++x)
        {
            const uint8_t* p = &strip.m_Rgb[(size_t(y) * strip.m_Width + x) * 3];
            reinterpret_cast<uint32_t*>(data + y * stride)[x] = uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
        }
    // The pixels were written behind cairo's back, so it has to be told before the surface is used
    // as a source.
    cairo_surface_mark_dirty(s);
    return s;
}

void gTitle(const cPicture& picture, char* title, size_t size)
{
    char key[24] = "opaque";
    if (picture.IsKeyed())
        std::snprintf(key, sizeof key, "key 0x%06x", unsigned(picture.m_Key));
    std::snprintf(title, size, "%s   %d frame%s of %d x %d   %s", picture.m_File, picture.m_Frames,
                  picture.m_Frames == 1 ? "" : "s", picture.m_Frame.m_W, picture.m_Frame.m_H, key);
}

// One picture's block: its title above its frames, wrapped into rows.
struct cBlock
{
    int m_PerRow, m_W, m_H;
};

cBlock gMeasure(cairo_t* cr, const cPicture& picture)
{
    char title[160];
    gTitle(picture, title, sizeof title);
    gSelectFont(cr, cFontLibrary::fcSansBold, 15);
    const int fw = picture.m_Frame.m_W, fh = picture.m_Frame.m_H;
    // The last frame in a row needs no gap after it, hence the extra gGap: frames 100 wide give
    // 1704 / 108 = 15 in a row. A frame wider than the sheet still gets a row to itself. m_Frames
    // must be at least 1, because perRow is a divisor below.
    const int perRow = std::min(picture.m_Frames, std::max(1, (gSheetWidth - 2 * gMargin + gGap) / (fw + gGap)));
    // Rounds up, so 40 frames at 15 in a row take 54 / 15 = 3 rows.
    const int rows = (picture.m_Frames + perRow - 1) / perRow;
    const int width = std::max(int(gTextWidth(cr, title)) + gGap, perRow * (fw + gGap));
    return {perRow, width, gTitleHeight + rows * (fh + gIndexHeight + gGap) + gGap};
}

void gDrawBlock(cairo_t* cr, const cPicture& picture, const cStrip& strip, const cBlock& block, int x0, int y0)
{
    char title[160];
    gTitle(picture, title, sizeof title);
    gSelectFont(cr, cFontLibrary::fcSansBold, 15);
    gColour(cr, 0xffffff);
    cairo_move_to(cr, x0, y0 + 18);
    cairo_show_text(cr, title);
    const int fw = picture.m_Frame.m_W, fh = picture.m_Frame.m_H;
    cairo_surface_t* source = gStripSurface(strip);
    for (int frame = 0; frame < picture.m_Frames; ++frame)
    {
        // The remainder is the column and the quotient the row: with 15 in a row, frame 17 lands
        // in column 2 of row 1.
        const int x = x0 + frame % block.m_PerRow * (fw + gGap);
        const int top = y0 + gTitleHeight + frame / block.m_PerRow * (fh + gIndexHeight + gGap);
        char index[16];
        std::snprintf(index, sizeof index, "%d", frame);
        gSelectFont(cr, cFontLibrary::fcSans, 12);
        gColour(cr, 0xe8e8e8);
        cairo_move_to(cr, x, top + 11);
        cairo_show_text(cr, index);
        cairo_save(cr);
        cairo_rectangle(cr, x, top + gIndexHeight, fw, fh);
        cairo_clip(cr);
        // The strip holds its frames side by side, so it is shifted left until the wanted frame
        // starts at x. The clip hides its neighbours.
        cairo_set_source_surface(cr, source, x - frame * fw, top + gIndexHeight);
        cairo_paint(cr);
        cairo_restore(cr);
        // The half-pixel offset puts the one-pixel border on whole pixels just outside the art, so
        // it stays sharp and covers none of it.
        cairo_rectangle(cr, x - 0.5, top + gIndexHeight - 0.5, fw + 1, fh + 1);
        gColour(cr, 0x202020);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    }
    cairo_surface_destroy(source);
}
}

bool gWriteContactSheet(const std::string& path, const std::vector<cStrip>& strips)
{
    // Blocks are placed left to right on shelves, a new shelf when one is full.
    cCanvas scratch(1, 1);
    std::vector<cBlock> blocks;
    std::vector<cSpot> at;
    int x = gMargin, y = gMargin, shelf = 0;
    for (int i = 0; i < gPictureCount; ++i)
    {
        blocks.push_back(gMeasure(scratch.Cr(), gPictures[i]));
        // The first block on a shelf is never moved down, so one wider than the sheet does not
        // leave an empty shelf behind.
        if (x > gMargin && x + blocks.back().m_W > gSheetWidth - gMargin)
        {
            x = gMargin;
            y += shelf;
            shelf = 0;
        }
        at.push_back({x, y});
        x += blocks.back().m_W + 3 * gGap;
        // A shelf is as tall as its tallest block, and the next shelf starts below that.
        shelf = std::max(shelf, blocks.back().m_H);
    }
    cCanvas sheet(gSheetWidth, y + shelf + gMargin);
    cairo_t* cr = sheet.Cr();
    gColour(cr, 0x6b6b6b);
    cairo_paint(cr);
    for (int i = 0; i < gPictureCount; ++i)
        gDrawBlock(cr, gPictures[i], strips[i], blocks[i], at[i].m_X, at[i].m_Y);
    cairo_surface_flush(sheet.Surface());
    return cairo_surface_write_to_png(sheet.Surface(), path.c_str()) == CAIRO_STATUS_SUCCESS;
}
