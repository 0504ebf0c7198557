/*
 * Draws a PNG sheet of screen panels that show sprites where the game puts them, with hit boxes
 * outlined on top. gPanels lists what each panel holds, and gWriteBoxSheet lays the panels out in
 * a grid of three columns. It works in two passes over one cairo surface: gBlit first writes
 * sprite pixels straight into the surface's memory, then cairo draws titles, outlines and crosses.
 * The flush and mark-dirty calls between the passes keep cairo and the direct writes in step.
 */
#include "box_sheet.h"

#include "cartoon.h"

#include <cstring>

namespace
{
// A sprite frame at a screen position, as the game draws it: keyed pixels
// left out.
struct cPlacing
{
    const char* m_File;
    int m_Frame;
    cSpot m_At;
};

// A box and the colour it is outlined in.
struct cMark
{
    cBox m_Box;
    uint32_t m_Colour;
};

// Sprites are drawn in list order, so the background has to come first; marks and then points go
// over them.
struct cPanel
{
    const char* m_Title;
    std::vector<cPlacing> m_Sprites;
    std::vector<cMark> m_Marks;
    std::vector<cSpot> m_Points; // pointers, drawn as crosses
};

constexpr uint32_t gPlaceInk = 0x00e0ff, gDogInk = 0xffffff, gLiveInk = 0xff2020, gSafeInk = 0xffe000,
                   gWaterInk = 0xff40ff, gOtherInk = 0x40ff40;

// The index serves both gPictures and the caller's strips, so the strips must be in the order of
// gPictures. The search is by exact file name, and -1 means the name is not in the table.
int gFind(const char* file)
{
    for (int i = 0; i < gPictureCount; ++i)
        if (std::strcmp(gPictures[i].m_File, file) == 0)
            return i;
    return -1;
}

// Copies a frame of a strip onto the sheet's pixels at (x0 + at, y0 + at).
void gBlit(uint32_t* pixels, int stride, int x0, int y0, const cStrip& strip, const cPicture& picture, int frame,
           cSpot at)
{
    const int fw = picture.m_Frame.m_W, fh = picture.m_Frame.m_H;
    for (int y = 0; y < fh; ++y)
        for (int x = 0; x < fw; ++x)
        {
            // Clipped against the panel's own screen, not the sheet, so a sprite that hangs over
            // an edge does not spill into the next panel.
            const int sx = at.m_X + x, sy = at.m_Y + y;
            if (sx < 0 || sy < 0 || sx >= gScreen.m_W || sy >= gScreen.m_H)
                continue;
            // Frames lie side by side in the strip: with frames 100 wide, frame 2 starts at column
            // 200 of each row. A pixel is three bytes, red first.
            const uint8_t* p = &strip.m_Rgb[(size_t(y) * strip.m_Width + frame * fw + x) * 3];
            const uint32_t c = uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
            if (picture.IsKeyed() && c == picture.m_Key)
                continue;
            // The top byte is still zero here; gWriteBoxSheet sets it once all sprites are down.
            pixels[(y0 + sy) * stride + x0 + sx] = c;
        }
}

std::vector<cPanel> gPanels()
{
    std::vector<cPanel> panels;
    // Both arrays are indexed by tool, as gToolLying is, so their order must follow cToolLook's.
    const char* tools[cToolLook::tlCount] = {"shaver.bmp", "kanne.bmp", "swatter.bmp", "flacon.bmp"};
    const char* names[cToolLook::tlCount] = {"razor on every place", "watering can on every place",
                                             "swatter on every place", "perfume on every place"};
    for (int tool = 0; tool < cToolLook::tlCount; ++tool)
    {
        cPanel p{names[tool], {{"playback.jpg", 0, {0, 0}}}, {}, {}};
        for (int place = 0; place < 3; ++place)
        {
            p.m_Sprites.push_back({tools[tool], 0, gToolLying[tool][place]});
            p.m_Marks.push_back({*gToolPlaces[place], gPlaceInk});
        }
        panels.push_back(p);
    }
    panels.push_back({"dog: body, face, painting, live ring, table top, bow",
                      {{"playback.jpg", 0, {0, 0}},
                       {"poodle_tailfull.bmp", 2, gDogAt},
                       {"poodle_body_base.bmp", 0, gDogAt},
                       {"poodle_head_base.bmp", 0, gDogAt},
                       {"schleife.bmp", 0, gBowOnDogAt}},
                      {{gDogBody, gDogInk},
                       {gDogFace, gOtherInk},
                       {gPaintingBox, gOtherInk},
                       {gTableLive, gLiveInk},
                       {gTableTop, gSafeInk},
                       {gBowOnDog, gWaterInk}},
                      {}});
    const cSpot pour{100, 150};
    // Subtracting the hot spot puts that point of the can exactly on the pointer, which the panel
    // marks with a cross.
    const cSpot canAt{pour.m_X - gCanLook.m_HotSpot.m_X, pour.m_Y - gCanLook.m_HotSpot.m_Y};
    panels.push_back(
        {"a pour at the pointer; radio, flowers and fuse watering boxes",
         {{"playback.jpg", 0, {0, 0}}, {"kanne.bmp", 5, canAt}},
         {{gRadioBox, gWaterInk}, {gFlowersWater, gWaterInk}, {gFuseBoxArea, gLiveInk}, {gRadioSwitch, gOtherInk}},
         {pour}});
    return panels;
}

// The half pixel centres the line on whole pixels: a box at x = 10 with width 20 colours columns
// 10 and 30.
void gOutline(cairo_t* cr, int x0, int y0, const cBox& b, uint32_t colour)
{
    // Bounds included, as the game's hit test has them.
    cairo_rectangle(cr, x0 + b.m_X + 0.5, y0 + b.m_Y + 0.5, b.m_W, b.m_H);
    gColour(cr, colour);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}
}

bool gWriteBoxSheet(const std::string& path, const std::vector<cStrip>& strips)
{
    constexpr int columns = 3, gap = 10, title = 24;
    const std::vector<cPanel> panels = gPanels();
    // Rounds up so that a part-filled row gets its space: six panels give 8 / 3 = 2 rows, seven
    // give 9 / 3 = 3.
    const int rows = (int(panels.size()) + columns - 1) / columns;
    const int cellW = gScreen.m_W + gap, cellH = gScreen.m_H + title + gap;
    cCanvas sheet(gap + columns * cellW, gap + rows * cellH);
    cairo_t* cr = sheet.Cr();
    gColour(cr, 0x303030);
    cairo_paint(cr);
    // Pending cairo drawing must reach the memory before gBlit writes there, or the background
    // could land over the sprites.
    cairo_surface_flush(sheet.Surface());
    uint32_t* pixels = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(sheet.Surface()));
    // Cairo counts the stride in bytes, while pixels is indexed in 32-bit units.
    const int stride = cairo_image_surface_get_stride(sheet.Surface()) / 4;
    for (size_t i = 0; i < panels.size(); ++i)
    {
        // The panel's top left corner, below its title band. With a 640 x 480 screen, panel 4 is
        // in column 1 of row 1 and starts at x = 10 + 650 = 660, y = 10 + 514 + 24 = 548.
        const int x0 = gap + int(i) % columns * cellW, y0 = gap + int(i) / columns * cellH + title;
        for (const cPlacing& s : panels[i].m_Sprites)
        {
            // A sprite whose file is not found is left out without an error; the rest of the panel
            // is still drawn.
            const int index = gFind(s.m_File);
            if (index >= 0)
                gBlit(pixels, stride, x0, y0, strips[index], gPictures[index], s.m_Frame, s.m_At);
        }
    }
    // The blitted pixels are opaque.
    for (int y = 0; y < sheet.Height(); ++y)
        for (int x = 0; x < sheet.Width(); ++x)
            pixels[y * stride + x] |= 0xff000000u;
    cairo_surface_mark_dirty(sheet.Surface());
    for (size_t i = 0; i < panels.size(); ++i)
    {
        const int x0 = gap + int(i) % columns * cellW, y0 = gap + int(i) / columns * cellH + title;
        gSelectFont(cr, cFontLibrary::fcSansBold, 15);
        gColour(cr, 0xffffff);
        cairo_move_to(cr, x0, y0 - 7);
        cairo_show_text(cr, panels[i].m_Title);
        for (const cMark& m : panels[i].m_Marks)
            gOutline(cr, x0, y0, m.m_Box, m.m_Colour);
        for (const cSpot& p : panels[i].m_Points)
        {
            // From -6 to +7 covers 13 pixels, six on either side of the pointer's own.
            cairo_move_to(cr, x0 + p.m_X - 6, y0 + p.m_Y + 0.5);
            cairo_line_to(cr, x0 + p.m_X + 7, y0 + p.m_Y + 0.5);
            cairo_move_to(cr, x0 + p.m_X + 0.5, y0 + p.m_Y - 6);
            cairo_line_to(cr, x0 + p.m_X + 0.5, y0 + p.m_Y + 7);
            gColour(cr, 0xff0000);
            cairo_set_line_width(cr, 1);
            cairo_stroke(cr);
        }
    }
    cairo_surface_flush(sheet.Surface());
    return cairo_surface_write_to_png(sheet.Surface(), path.c_str()) == CAIRO_STATUS_SUCCESS;
}
