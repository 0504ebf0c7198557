/*
 * Paints a room with cairo as a stack of layers, back to front, and offers it in several states as
 * separate pictures. Each function that shows the lit room starts from a default cRoomView,
 * changes at most one field and passes it to gDrawRoom, which runs the helpers in a fixed order
 * and ends with a wash of light. Since the random seeds are fixed too, such a picture differs from
 * the plain one only where its state shows. The helpers share the cairo context, so a clip or dash
 * pattern is undone before the next shape. The blown fuse bypasses gDrawRoom and shows just the
 * switch on black. Positions come partly from named boxes such as gTableTop and partly from
 * literal numbers, which have to be moved together.
 */
#include "room_art.h"

#include "cartoon.h"
#include "gamegeometry.h"
#include "random.h"

#include <cmath>
#include <initializer_list>

using namespace gPalette;

namespace
{
// The y where wall meets floor. The skirting board, the radio's cabinet legs, the conduit, the
// rack and the plug are measured from it, but the rug, both tables' feet and the fallen cat use
// literal heights, so changing this value alone would pull the scene apart.
constexpr double gFloorY = 318;

// What can differ between two pictures of the lit room. The defaults give the plain room, so a
// caller sets just the field it wants to show.
struct cRoomView
{
    enum EPainting
    {
        ptStraight,
        ptCrooked
    };
    enum ECat
    {
        ctSitting,
        ctHeadOff,
        ctFallen,
        ctNone
    };
    EPainting m_Painting = ptStraight;
    ECat m_Cat = ctSitting;
    bool m_RadioOn = false;
    // Wilting in quarter steps: 0 is fresh and 4 fully wilted, because gFlowersOnShelf divides it
    // by 4 to get a weight from 0 to 1.
    int m_Wilt = 0;
};

void gWall(cairo_t* cr)
{
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, gFloorY);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.99, 0.88, 0.70);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.93, 0.78, 0.58);
    cairo_rectangle(cr, 0, 0, gScreen.m_W, gFloorY);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    // Drops the creator's reference only; the context holds its own for as long as the pattern is
    // its source.
    cairo_pattern_destroy(p);
    // Wallpaper: soft stripes with a row of small flowers between them.
    for (int x = 8; x < gScreen.m_W; x += 40)
    {
        cairo_rectangle(cr, x, 0, 14, gFloorY);
        gColour(cr, 0xd9a86a, 0.16);
        cairo_fill(cr);
    }
    // Rows are 46 apart from y = 24 and stop 30 above the floor line, clear of the 14 high
    // skirting: with the floor at 318 the last of the six rows is at 254. Even rows start at x =
    // 35, the middle of the gap between the stripes 8..22 and 48..62; odd rows shift by 20 to 55,
    // the middle of a stripe.
    for (int row = 0; row * 46 + 24 < gFloorY - 30; ++row)
        for (int x = 35 + (row % 2) * 20; x < gScreen.m_W; x += 40)
        {
            const double y = row * 46 + 24;
            // Four petals on the diagonals go into one path and are filled once. Their centres are
            // about 3.7 apart with a radius of 2.2, so they overlap, and separate fills at alpha
            // 0.45 would show darker patches there.
            for (int k = 0; k < 4; ++k)
            {
                const double a = k * M_PI / 2 + M_PI / 4;
                gEllipsePath(cr, x + std::cos(a) * 2.6, y + std::sin(a) * 2.6, 2.2, 2.2);
            }
            gColour(cr, 0xe29a77, 0.45);
            cairo_fill(cr);
        }
    // Wainscot rail and skirting board.
    cairo_rectangle(cr, 0, gFloorY - 14, gScreen.m_W, 14);
    gFillStroke(cr, 0xfbf1e2, 0xa98a68, 1.5, false);
    cairo_rectangle(cr, 0, gFloorY - 14, gScreen.m_W, 3);
    gColour(cr, 0xffffff, 0.6);
    cairo_fill(cr);
}

void gFloor(cairo_t* cr)
{
    cairo_pattern_t* p = cairo_pattern_create_linear(0, gFloorY, 0, gScreen.m_H);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.72, 0.47, 0.27);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.60, 0.37, 0.20);
    cairo_rectangle(cr, 0, gFloorY, gScreen.m_W, gScreen.m_H - gFloorY);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // Planks, wider toward the viewer.
    cRandom random(7);
    double y = gFloorY;
    for (int row = 0; y < gScreen.m_H; ++row)
    {
        // Row heights grow 14, 19, 24 and so on, which puts the plank edges at 318, 332, 351, 375;
        // the lengths grow by 10 per row in the same way. That growth alone gives the impression
        // of depth.
        const double h = 14 + row * 5;
        // The row starts up to 120 left of the screen to stagger the joints. The shortest plank is
        // 150 long, so even at -120 it still covers x = 0 to 30 and no gap opens at the left edge.
        for (double x = -random.Range(0, 120); x < gScreen.m_W; x += 150 + row * 10)
        {
            cairo_rectangle(cr, x, y, 150 + row * 10, h);
            gColour(cr, random.Below(2) ? 0xffffff : 0x4a2a10, random.Range(0.02, 0.07));
            cairo_fill_preserve(cr);
            gColour(cr, 0x5a3418, 0.55);
            cairo_set_line_width(cr, 1.2);
            cairo_stroke(cr);
        }
        y += h;
    }
}

// A soft elliptical shadow centred on (cx, cy). A unit circle and a unit gradient are drawn under
// a scaled matrix, so the fade from alpha 0.35 to 0 is stretched with the shape and ends exactly
// at its rim. The source has to be set before the restore for that. The arc joins whatever path is
// pending, so callers must have finished theirs.
void gShadow(cairo_t* cr, double cx, double cy, double rx, double ry)
{
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(p, 0, 0.2, 0.1, 0.05, 0.35);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.2, 0.1, 0.05, 0);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
}

void gRug(cairo_t* cr)
{
    gEllipsePath(cr, 300, 405, 215, 52);
    gFillStroke(cr, 0xc65a4c, 0x7e3027, 2);
    gEllipsePath(cr, 300, 405, 198, 44);
    gColour(cr, 0xf4d7a0);
    cairo_set_line_width(cr, 3);
    gDash(cr, 9, 6);
    cairo_stroke(cr);
    // Dashes are part of the context's state; without this the inner ring and the strokes after it
    // would be dashed too.
    gDash(cr, 0, 0);
    gEllipsePath(cr, 300, 405, 150, 30);
    gColour(cr, 0xa8443a);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

void gBowShelfArt(cairo_t* cr)
{
    const cBox& b = gBowShelf;
    // A pink peg board with a hook, and the shelf the bow rests on.
    gRoundRectPath(cr, b.m_X + 4, b.m_Y + 2, b.m_W - 8, b.m_H - 6, 6);
    gFillStroke(cr, 0xf6c9c4, 0xa0645c, 1.5);
    gCapsule(cr, b.CentreX(), b.m_Y + 8, b.CentreX(), b.m_Y + 14, 3, gMetal, gMetalDark, 1);
    cairo_rectangle(cr, b.m_X - 4, b.Bottom() - 4, b.m_W + 8, 7);
    gFillStroke(cr, gWood, gWoodDark, 1.5);
    for (int side = 0; side < 2; ++side)
    {
        // The two brackets mirror each other: the left one spans m_X + 2 to m_X + 6, the right one
        // Right() - 6 to Right() - 2. Their tips hang 13 below the box, so the art is larger than
        // gBowShelf.
        const double x = side ? b.Right() - 6 : b.m_X + 2;
        cairo_move_to(cr, x, b.Bottom() + 3);
        cairo_line_to(cr, x + 4, b.Bottom() + 3);
        cairo_line_to(cr, x + 2, b.Bottom() + 13);
        cairo_close_path(cr);
        gFillStroke(cr, gWoodDark, gWoodDark, 1, false);
    }
}

void gPaintingPicture(cairo_t* cr, double w, double h)
{
    // A sunny hill with a tree and a tiny poodle; centred on 0, 0.
    cairo_save(cr);
    cairo_rectangle(cr, -w / 2, -h / 2, w, h);
    // The hills are ellipses far larger than the picture. At the 124 x 92 that gPainting passes,
    // the first is centred at y = 50.6, below the lower edge at 46, and only its crest from about
    // 4.6 downward shows. The restore at the end lifts the clip again.
    cairo_clip(cr);
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, -h / 2, 0, h / 2);
    cairo_pattern_add_color_stop_rgb(sky, 0, 0.55, 0.78, 0.93);
    cairo_pattern_add_color_stop_rgb(sky, 1, 0.93, 0.95, 0.85);
    cairo_paint(cr);
    cairo_set_source(cr, sky);
    cairo_paint(cr);
    cairo_pattern_destroy(sky);
    gEllipsePath(cr, w * 0.28, -h * 0.22, 11, 11);
    gFillStroke(cr, 0xffd84a, 0xe49a2a, 1.2);
    gEllipsePath(cr, -w * 0.15, h * 0.55, w * 0.75, h * 0.5);
    gFillStroke(cr, 0x7cbd5a, 0x3f7a32, 1.5);
    gEllipsePath(cr, w * 0.45, h * 0.62, w * 0.5, h * 0.4);
    gFillStroke(cr, 0x68a84c, 0x3f7a32, 1.5);
    gCapsule(cr, -w * 0.22, h * 0.12, -w * 0.22, -h * 0.05, 5, 0x8a5a32, 0x4a2c14, 1);
    gPomPath(cr, -w * 0.22, -h * 0.16, 17, 15, 8, 0.3);
    gFillStroke(cr, 0x4f9a44, 0x2e5e28, 1.5);
    gPomPath(cr, w * 0.12, h * 0.08, 7, 6, 7, 0);
    gFillStroke(cr, 0xffffff, gInk, 1);
    gPomPath(cr, w * 0.06, h * 0.02, 4.5, 4.5, 7, 0.5);
    gFillStroke(cr, 0xffffff, gInk, 1);
    cairo_restore(cr);
}

// The frame turns about its own centre while the nail stays where it is, so the string cannot be
// drawn inside the rotated frame. It is drawn first in screen coordinates, with its two ends
// turned by hand, and the frame then covers those ends.
void gPainting(cairo_t* cr, const cRoomView& view)
{
    const double cx = gPaintingBox.CentreX(), cy = 76, w = 144, h = 112;
    const double nailX = cx, nailY = 5;
    const double angle = view.m_Painting == cRoomView::ptCrooked ? 9.0 * M_PI / 180 : 0.0;
    const double ca = std::cos(angle), sa = std::sin(angle);
    // The same rotation that cairo_rotate applies further down, for a point given relative to the
    // frame's centre. At 9 degrees the left end (-46, -52) lands near (cx - 37, 17) and the right
    // end near (cx + 54, 32), against y = 24 for both when straight: with y growing downward a
    // positive angle lowers the right side.
    auto at = [&](double x, double y, double& ox, double& oy) {
        ox = cx + x * ca - y * sa;
        oy = cy + x * sa + y * ca;
    };
    double lx, ly, rx, ry;
    at(-w * 0.32, -h / 2 + 4, lx, ly);
    at(w * 0.32, -h / 2 + 4, rx, ry);
    cairo_move_to(cr, lx, ly);
    cairo_line_to(cr, nailX, nailY);
    cairo_line_to(cr, rx, ry);
    gColour(cr, 0x6a4a30);
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    // A soft shadow on the wall, then the gilded frame and the picture.
    cairo_rectangle(cr, -w / 2 + 3, -h / 2 + 4, w, h);
    gColour(cr, 0x5a3a1a, 0.25);
    cairo_fill(cr);
    cairo_rectangle(cr, -w / 2, -h / 2, w, h);
    gFillStroke(cr, gGold, 0x7a5a18, 2);
    cairo_rectangle(cr, -w / 2 + 5, -h / 2 + 5, w - 10, h - 10);
    gColour(cr, 0xb5862a);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    gPaintingPicture(cr, w - 20, h - 20);
    cairo_rectangle(cr, -w / 2 + 10, -h / 2 + 10, w - 20, h - 20);
    gColour(cr, 0x6a4a12);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    cairo_restore(cr);
    // The nail comes last to cover the kink where the two halves of the string meet.
    gEllipsePath(cr, nailX, nailY, 2.5, 2.5);
    gFillStroke(cr, gMetal, gMetalDark, 1, false);
}

void gRadio(cairo_t* cr, const cRoomView& view)
{
    const cBox& b = gRadioBox;
    // The little cabinet it stands on.
    gShadow(cr, 85, gFloorY + 22, 70, 9);
    for (int side = 0; side < 2; ++side)
    {
        const double x = side ? 132 : 38;
        gCapsule(cr, x, 246, x + (side ? 4 : -4), gFloorY + 20, 6, gWoodDark, 0x3e220e, 1.2);
    }
    gRoundRectPath(cr, 14, b.Bottom() - 2, 142, 14, 3);
    gFillStroke(cr, gWood, gWoodDark, 1.8);
    // Wooden case with an arched top.
    const double x0 = b.m_X + 2, x1 = b.Right() - 2, y0 = b.m_Y + 2, y1 = b.Bottom() - 2;
    cairo_new_path(cr);
    cairo_move_to(cr, x0, y1 - 6);
    cairo_line_to(cr, x0, y0 + 40);
    // The curve stays below its control points: halfway it is at a quarter of y0 + 40 plus three
    // quarters of y0 - 8, which is y0 + 4. The arch therefore peaks inside gRadioBox although the
    // control points lie above it.
    cairo_curve_to(cr, x0, y0 - 8, x1, y0 - 8, x1, y0 + 40);
    cairo_line_to(cr, x1, y1 - 6);
    // With y pointing down, growing angles run clockwise: 0 to 90 degrees rounds the lower right
    // corner and 90 to 180 the lower left. cairo_arc itself adds the straight line to its start,
    // which here draws the bottom edge.
    cairo_arc(cr, x1 - 6, y1 - 6, 6, 0, M_PI / 2);
    cairo_arc(cr, x0 + 6, y1 - 6, 6, M_PI / 2, M_PI);
    cairo_close_path(cr);
    gFillStroke(cr, 0xc98446, gWoodDark, 2.5);
    // Speaker cloth.
    const double s0 = x0 + 12, s1 = x1 - 12, t0 = y0 + 14, t1 = gRadioSwitch.m_Y - 8;
    cairo_new_path(cr);
    cairo_move_to(cr, s0, t1);
    cairo_line_to(cr, s0, t0 + 28);
    cairo_curve_to(cr, s0, t0 - 6, s1, t0 - 6, s1, t0 + 28);
    cairo_line_to(cr, s1, t1);
    cairo_close_path(cr);
    gFillStroke(cr, 0xe9cf9e, gWoodDark, 2);
    for (double x = s0 + 8; x < s1 - 2; x += 8)
    {
        cairo_move_to(cr, x, t0 + 8);
        cairo_line_to(cr, x, t1 - 3);
    }
    gColour(cr, 0xb89a68);
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    // Side knobs.
    for (int side = 0; side < 2; ++side)
    {
        gEllipsePath(cr, side ? x1 - 11 : x0 + 11, y1 - 22, 6.5, 6.5);
        gFillStroke(cr, 0x6b3a1c, 0x3e220e, 1.5);
    }
    // The big switch with its lamp: dark while silent, glowing while playing.
    const double cx = gRadioSwitch.CentreX(), cy = gRadioSwitch.CentreY();
    gEllipsePath(cr, cx, cy, 28, 28);
    gFillStroke(cr, 0xe8e0d0, 0x5a3a20, 2.5);
    gEllipsePath(cr, cx, cy, 21, 21);
    if (view.m_RadioOn)
    {
        // The inner circle is shifted up and to the left of the lamp's centre, which makes the
        // glow look like a bulging lens instead of a flat disc.
        cairo_pattern_t* p = cairo_pattern_create_radial(cx - 4, cy - 5, 2, cx, cy, 21);
        cairo_pattern_add_color_stop_rgb(p, 0, 1.0, 1.0, 0.85);
        cairo_pattern_add_color_stop_rgb(p, 0.5, 1.0, 0.86, 0.30);
        cairo_pattern_add_color_stop_rgb(p, 1, 0.95, 0.55, 0.10);
        cairo_set_source(cr, p);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(p);
    }
    else
    {
        gShadeSource(cr, 0x6a4a3a);
        cairo_fill_preserve(cr);
    }
    gColour(cr, 0x4a2a18);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // Power sign on the lamp.
    cairo_new_path(cr);
    // The ring runs from 0.7 radians right of the top round to 0.7 left of it, leaving a gap of
    // 1.4 radians, about 80 degrees, through which the upright bar passes.
    cairo_arc(cr, cx, cy + 1, 9, -M_PI / 2 + 0.7, 1.5 * M_PI - 0.7);
    cairo_move_to(cr, cx, cy - 11);
    cairo_line_to(cr, cx, cy - 1);
    gColour(cr, view.m_RadioOn ? 0xa05a10 : 0x9a7a6a);
    cairo_set_line_width(cr, 3);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    if (view.m_RadioOn)
    {
        // Music notes dancing out of the lamp, kept inside the switch box.
        const double notes[2][3] = {{cx - 19, cy - 14, -0.2}, {cx + 17, cy - 16, 0.25}};
        for (const auto& n : notes)
        {
            gEllipsePath(cr, n[0], n[1] + 8, 4, 3);
            gColour(cr, 0x3a2a22);
            cairo_fill(cr);
            cairo_move_to(cr, n[0] + 3.5, n[1] + 8);
            cairo_line_to(cr, n[0] + 3.5, n[1] - 4);
            cairo_line_to(cr, n[0] + 8, n[1] - 1);
            cairo_set_line_width(cr, 1.8);
            cairo_stroke(cr);
        }
    }
}

// Draws the fuse box in two layers: conduit, case, fuses and sign, which are left out when dark is
// set, and the switch, which is drawn either way. The room uses it lit and whole, gDrawFuseBlown
// dark and blown.
void gFuseBoxArt(cairo_t* cr, bool blown, bool dark)
{
    const cBox& b = gFuseBoxArea;
    const cBox& s = gFuseSwitch;
    if (!dark)
    {
        // Conduit from the box down to the skirting board.
        cairo_rectangle(cr, b.Right() - 18, b.Bottom() - 4, 9, gFloorY - 14 - b.Bottom() + 4);
        gFillStroke(cr, 0xd8d8d2, 0x8a8a84, 1.2, false);
        gRoundRectPath(cr, b.m_X + 2, b.m_Y + 2, b.m_W - 4, b.m_H - 4, 7);
        gFillStroke(cr, gMetal, 0x4a4e54, 2.5);
        // Dark name plate across the top.
        gRoundRectPath(cr, b.m_X + 8, b.m_Y + 6, b.m_W - 16, 22, 4);
        gFillStroke(cr, 0x3c4248, 0x23272b, 1.5, false);
        // Fuses and a warning sign below the switch.
        for (int i = 0; i < 3; ++i)
        {
            gEllipsePath(cr, b.m_X + 22 + i * 24, b.Bottom() - 30, 8, 8);
            gFillStroke(cr, 0xe8e4d8, 0x5a5e64, 1.5);
            gEllipsePath(cr, b.m_X + 22 + i * 24, b.Bottom() - 30, 3.5, 3.5);
            gFillStroke(cr, 0xd84a3a, 0x7a2a20, 1);
        }
        // The sign takes its height from the switch, not from the fuses: its triangle spans from 2
        // above the switch's top edge to 18 below it.
        const double tx = b.m_X + 20, ty = s.m_Y + 8;
        cairo_move_to(cr, tx, ty - 10);
        cairo_line_to(cr, tx + 11, ty + 10);
        cairo_line_to(cr, tx - 11, ty + 10);
        cairo_close_path(cr);
        gFillStroke(cr, 0xffd43a, 0x3a2a10, 1.5, false);
        cairo_move_to(cr, tx + 1.5, ty - 4);
        cairo_line_to(cr, tx - 3, ty + 3);
        cairo_line_to(cr, tx + 1, ty + 3);
        cairo_line_to(cr, tx - 1.5, ty + 8);
        gColour(cr, 0x3a2a10);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
    // The switch: lever up and a green lamp, or down and red when blown.
    gRoundRectPath(cr, s.m_X + 3, s.m_Y + 3, s.m_W - 6, s.m_H - 6, 5);
    gFillStroke(cr, dark ? 0x2a2c30 : 0x4a5058, dark ? 0x101214 : 0x23272b, 2);
    gRoundRectPath(cr, s.m_X + 14, s.m_Y + 16, s.m_W - 28, s.m_H - 24, 3);
    gFillStroke(cr, dark ? 0x141518 : 0x23272b, 0x101214, 1.2, false);
    // The lever is 16 high and centred on ly. Up, it spans m_Y + 16 to m_Y + 32 and touches the
    // top of its slot; down, it sits 20 lower, at m_Y + 36 to m_Y + 52.
    const double lx = s.CentreX(), ly = blown ? s.m_Y + 44 : s.m_Y + 24;
    gRoundRectPath(cr, lx - 9, ly - 8, 18, 16, 4);
    gFillStroke(cr, dark ? 0x8a8a86 : 0xf4f2ea, dark ? 0x3a3a38 : 0x6a6a66, 1.5);
    // The lamp's outline is laid down once here and used by whichever branch runs. The red lamp
    // gets a glowing fill and no rim, the green one fill and rim.
    gEllipsePath(cr, lx, s.m_Y + 10, 4.5, 4.5);
    if (blown)
    {
        cairo_pattern_t* p = cairo_pattern_create_radial(lx, s.m_Y + 10, 0, lx, s.m_Y + 10, 5);
        cairo_pattern_add_color_stop_rgb(p, 0, 1, 0.9, 0.8);
        cairo_pattern_add_color_stop_rgb(p, 1, 0.95, 0.15, 0.1);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    }
    else
        gFillStroke(cr, 0x5ad25a, 0x1e5a1e, 1);
}

void gRack(cairo_t* cr)
{
    // A peg board for the tools, with hooks at the two places.
    const double x0 = 462, y0 = 150, x1 = 613, y1 = gFloorY - 10;
    gRoundRectPath(cr, x0 + 4, y0 + 5, x1 - x0, y1 - y0, 8);
    gColour(cr, 0x5a3a1a, 0.22);
    cairo_fill(cr);
    gRoundRectPath(cr, x0, y0, x1 - x0, y1 - y0, 8);
    gFillStroke(cr, 0xe1b27a, gWoodDark, 2.5);
    // Holes sit 14 apart, starting 12 inside the board. With these edges x runs 474 to 600 and y
    // 162 to 288, ten by ten, and the limits keep them at least 6 off the far edges.
    for (double y = y0 + 12; y < y1 - 6; y += 14)
        for (double x = x0 + 12; x < x1 - 6; x += 14)
        {
            gEllipsePath(cr, x, y, 1.8, 1.8);
            gColour(cr, 0x8a5a30);
            cairo_fill(cr);
        }
    // The two places are painted over the holes with a half transparent fill, so the holes still
    // show faintly, and each frame is 2 wider than its box on every side.
    for (const cBox* place : {&gRackPlace1, &gRackPlace2})
    {
        gRoundRectPath(cr, place->m_X - 2, place->m_Y - 2, place->m_W + 4, place->m_H + 4, 6);
        gColour(cr, 0xc8925a, 0.55);
        cairo_fill_preserve(cr);
        gColour(cr, 0x9a6a3a);
        cairo_set_line_width(cr, 1.2);
        gDash(cr, 4, 3);
        cairo_stroke(cr);
        gDash(cr, 0, 0);
        gCapsule(cr, place->CentreX(), place->m_Y + 6, place->CentreX(), place->m_Y + 12, 3, gMetal, gMetalDark, 1);
    }
}

// Only the height follows gPerfumePlace; the x values around 614 and the foot at 467 are fixed, so
// moving the box sideways needs changes here too. The post is drawn first, so that foot and top
// cover its ends.
void gPerfumeTable(cairo_t* cr)
{
    const cBox& p = gPerfumePlace;
    gShadow(cr, 615, 468, 36, 7);
    gCapsule(cr, 614, p.Bottom() + 6, 614, 466, 7, gWoodDark, 0x3e220e, 1.2);
    gEllipsePath(cr, 614, 467, 20, 5);
    gFillStroke(cr, gWoodDark, 0x3e220e, 1.2);
    gEllipsePath(cr, 614, p.Bottom() + 4, 34, 8);
    gFillStroke(cr, gWood, gWoodDark, 2);
    gEllipsePath(cr, 614, p.Bottom() + 2, 28, 5);
    gColour(cr, 0xffffff, 0.85);
    cairo_set_line_width(cr, 1.2);
    gDash(cr, 2, 2);
    cairo_stroke(cr);
    gDash(cr, 0, 0);
}

// Draws one blossom about (x, y), with wilt from 0 to 1. Wilting shrinks the petals by up to 35
// percent, so a radius of 16 becomes 10.4, while the heart keeps its size. Above 0.6 two petals
// drop out, which in quarter steps means from the third step on.
void gFlowerHead(cairo_t* cr, double x, double y, double r, uint32_t petal, uint32_t heart, double wilt, double angle)
{
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    const int petals = wilt > 0.6 ? 5 : 7;
    const double pr = r * (1 - wilt * 0.35);
    for (int i = 0; i < petals; ++i)
    {
        const double a = 2 * M_PI * i / petals;
        // Wilting petals hang down.
        const double droop = wilt * 0.9;
        const double px = std::cos(a) * pr * 0.62, py = std::sin(a) * pr * 0.62 + droop * pr * 0.4;
        cairo_save(cr);
        cairo_translate(cr, px, py);
        // The extra turn has the sign of cos(a): petals on the right turn clockwise and those on
        // the left counterclockwise, so the tips on both sides point downward. Petals straight
        // above or below stay as they are.
        cairo_rotate(cr, a + droop * std::cos(a) * 0.8);
        gEllipsePath(cr, 0, 0, pr * 0.52, pr * 0.3);
        // Cairo transforms points as they enter the path, so the petal keeps its place and angle
        // after the matrix is restored.
        cairo_restore(cr);
        gFillStroke(cr, petal, gMix(petal, 0x301810, 0.55), 1.3);
    }
    gEllipsePath(cr, 0, 0, r * 0.3, r * 0.3);
    gFillStroke(cr, heart, gMix(heart, 0x301810, 0.5), 1.2);
    cairo_restore(cr);
}

void gFlowersOnShelf(cairo_t* cr, int wilt)
{
    const cBox& b = gFlowersBox;
    const double w = wilt / 4.0;
    // Shelf.
    cairo_rectangle(cr, b.m_X + 12, b.Bottom() - 8, b.m_W - 14, 8);
    gFillStroke(cr, gWood, gWoodDark, 1.8);
    for (double x : {b.m_X + 40.0, b.Right() - 18.0})
    {
        cairo_move_to(cr, x - 3, b.Bottom());
        cairo_line_to(cr, x + 3, b.Bottom());
        cairo_line_to(cr, x, b.Bottom() + 12);
        cairo_close_path(cr);
        gFillStroke(cr, gWoodDark, 0x3e220e, 1, false);
    }
    const double vx = 456, vTop = 128, vBottom = b.Bottom() - 8;
    // Stems from the vase's neck; the heads droop and fade as the water runs out.
    struct cStem
    {
        double m_DX, m_Len, m_Lean;
        uint32_t m_Petal, m_Heart;
        double m_R;
    };
    const cStem stems[] = {
        {-8, 66, -0.62, 0xe8484a, 0xffd24a, 16}, {-2, 76, -0.2, 0xffc43a, 0xb5641e, 15},
        {5, 72, 0.24, 0xf08ab0, 0xffe27a, 15},   {10, 60, 0.62, 0xff8a3a, 0xffe07a, 15},
        {0, 50, 0.02, 0xfff2e0, 0xffc23a, 13},
    };
    const uint32_t brown = 0x8a6a3a;
    // The stems are drawn one after another, so the short one listed last stands in front, and the
    // vase painted later hides their lower ends.
    for (const cStem& s : stems)
    {
        // Wilting bends the stems over: the heads sink and hang to the side.
        const double side = s.m_Lean >= 0 ? 1 : -1, lean = s.m_Lean * (1 + w * 0.2), droop = w * 0.9;
        const double bx = vx + s.m_DX, by = vTop + 6;
        const double mx = bx + std::sin(lean) * s.m_Len * 0.55, my = by - std::cos(lean) * s.m_Len * 0.55;
        // Head position for the first stem (offset -8, length 66, lean -0.62): fresh, it is at
        // about (410, 80); at w = 1 the lean grows to -0.744, the upward reach is cut to 40
        // percent and 6 is added, giving about (406, 121). So the head sinks some 40 units and
        // moves just a little sideways.
        const double hx = bx + std::sin(lean) * s.m_Len * (1 - 0.2 * w) + side * w * 6;
        const double hy = by - std::cos(lean) * s.m_Len * (1 - 0.6 * w) + w * 6;
        cairo_move_to(cr, bx, by);
        // Both control points are the spot at 55 percent of the stem, which is not lowered with
        // the head. When wilted it lies higher than the head, so the stem arches up and over
        // instead of just getting shorter.
        cairo_curve_to(cr, mx, my, mx, my, hx, hy);
        gColour(cr, gMix(0x3f8a32, brown, w));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        // A leaf on the stem.
        cairo_save(cr);
        cairo_translate(cr, (bx + mx) / 2, (by + my) / 2);
        cairo_rotate(cr, lean + (s.m_DX < 0 ? -1.0 : 1.0) + w);
        // The ellipse is centred 9 out with a radius of 9, so the leaf's base touches the stem at
        // the translated origin.
        gEllipsePath(cr, 9, 0, 9, 3.5);
        cairo_restore(cr);
        gFillStroke(cr, gMix(0x5aaa3e, brown, w), gMix(0x2e5e20, 0x4a3010, w), 1.2);
        const double angle = side * droop * 0.9;
        gFlowerHead(cr, hx, hy, s.m_R, gMix(s.m_Petal, 0x9a7a4a, w * 0.85), gMix(s.m_Heart, 0x6a4a22, w * 0.7), w,
                    angle);
    }
    // Fallen petals on the shelf.
    cRandom random(31);
    for (int i = 0; i < wilt * 3; ++i)
    {
        const double x = vx - 60 + random.Range(0, 120), y = vBottom - 2;
        gEllipsePath(cr, x, y, 4, 1.8);
        gFillStroke(cr, 0xa8805a, 0x5a3a1a, 0.8, false);
    }
    // The vase.
    cairo_new_path(cr);
    cairo_move_to(cr, vx - 12, vTop);
    cairo_curve_to(cr, vx - 12, vTop + 16, vx - 34, vTop + 22, vx - 32, vBottom - 22);
    cairo_curve_to(cr, vx - 30, vBottom - 2, vx - 18, vBottom, vx, vBottom);
    cairo_curve_to(cr, vx + 18, vBottom, vx + 30, vBottom - 2, vx + 32, vBottom - 22);
    cairo_curve_to(cr, vx + 34, vTop + 22, vx + 12, vTop + 16, vx + 12, vTop);
    cairo_close_path(cr);
    gFillStroke(cr, 0x3aa0a0, 0x1c5050, 2.2);
    gEllipsePath(cr, vx, vTop, 14, 4);
    gFillStroke(cr, 0x2a7a7a, 0x1c5050, 1.8, false);
    cairo_move_to(cr, vx - 22, vBottom - 30);
    cairo_curve_to(cr, vx - 10, vBottom - 24, vx + 10, vBottom - 24, vx + 22, vBottom - 30);
    gColour(cr, 0xf6e27a);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    gEllipsePath(cr, vx - 16, vBottom - 42, 4, 8);
    gColour(cr, 0xffffff, 0.5);
    cairo_fill(cr);
}

// The head on its own, so that gCatDoll can put it on the neck or lay it elsewhere. For a turned
// head the caller moves and rotates the context and passes 0, 0. The ears come before the face,
// which covers their bases.
void gCatHeadArt(cairo_t* cr, double cx, double cy)
{
    // Centred on (cx, cy), about 56 x 38 with its ears.
    for (int side = -1; side <= 1; side += 2)
    {
        cairo_move_to(cr, cx + side * 26, cy - 2);
        cairo_line_to(cr, cx + side * 22, cy - 19);
        cairo_line_to(cr, cx + side * 9, cy - 11);
        cairo_close_path(cr);
        gFillStroke(cr, 0xf0a04a, 0x6a3a14, 1.8);
        cairo_move_to(cr, cx + side * 21, cy - 5);
        cairo_line_to(cr, cx + side * 20, cy - 14);
        cairo_line_to(cr, cx + side * 13, cy - 10);
        cairo_close_path(cr);
        gColour(cr, 0xf6b8a8);
        cairo_fill(cr);
    }
    gEllipsePath(cr, cx, cy + 3, 27, 15);
    gFillStroke(cr, 0xf0a04a, 0x6a3a14, 2);
    // Stripes, button eyes, a stitched mouth.
    for (int i = -1; i <= 1; ++i)
    {
        cairo_move_to(cr, cx + i * 7, cy - 11);
        cairo_line_to(cr, cx + i * 6, cy - 5);
    }
    gColour(cr, 0xc06a22);
    cairo_set_line_width(cr, 2.2);
    cairo_stroke(cr);
    for (int side = -1; side <= 1; side += 2)
    {
        gEllipsePath(cr, cx + side * 10, cy + 1, 4, 4);
        gFillStroke(cr, 0x2a2a2a, 0x101010, 1, false);
        // The glint is shifted to the left in both eyes, not mirrored, so that the light seems to
        // come from one side.
        gEllipsePath(cr, cx + side * 10 - 1, cy, 1.2, 1.2);
        gColour(cr, 0xffffff);
        cairo_fill(cr);
    }
    gEllipsePath(cr, cx, cy + 7, 2.5, 2);
    gFillStroke(cr, 0xe86a7a, 0x6a2a2a, 1, false);
    cairo_move_to(cr, cx - 6, cy + 11);
    cairo_curve_to(cr, cx - 3, cy + 14, cx, cy + 12, cx, cy + 10);
    cairo_curve_to(cr, cx, cy + 12, cx + 3, cy + 14, cx + 6, cy + 11);
    gColour(cr, 0x6a3a14);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    for (int side = -1; side <= 1; side += 2)
        for (int k = 0; k < 2; ++k)
        {
            cairo_move_to(cr, cx + side * 13, cy + 8 + k * 3);
            cairo_line_to(cr, cx + side * 24, cy + 6 + k * 5);
        }
    // The whiskers set no colour and take the brown of the mouth just drawn; keep the two together
    // or give the whiskers their own.
    cairo_set_line_width(cr, 0.9);
    cairo_stroke(cr);
}

void gCatBody(cairo_t* cr, double cx, double top)
{
    // A sitting stuffed cat: body below the neck at (cx, top).
    cairo_move_to(cr, cx + 18, top + 44);
    cairo_curve_to(cr, cx + 42, top + 48, cx + 44, top + 30, cx + 34, top + 24);
    gColour(cr, 0x6a3a14);
    cairo_set_line_width(cr, 8);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke_preserve(cr);
    gColour(cr, 0xf0a04a);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    gEllipsePath(cr, cx, top + 27, 21, 24);
    gFillStroke(cr, 0xf0a04a, 0x6a3a14, 2);
    gEllipsePath(cr, cx, top + 31, 11, 16);
    gFillStroke(cr, 0xfbe2c0, 0xc08a52, 1, false);
    for (int side = -1; side <= 1; side += 2)
    {
        gEllipsePath(cr, cx + side * 11, top + 49, 9, 5);
        gFillStroke(cr, 0xf0a04a, 0x6a3a14, 1.6);
    }
    // Stitches down the front.
    cairo_move_to(cr, cx, top + 6);
    cairo_line_to(cr, cx, top + 46);
    gColour(cr, 0xc06a22);
    cairo_set_line_width(cr, 1);
    gDash(cr, 2, 2);
    cairo_stroke(cr);
    gDash(cr, 0, 0);
}

// Puts the cat together from gCatBody and gCatHeadArt. While the body sits, it is placed from
// gCatHead, so neck and head stay matched; the lying head follows gCatHeadLying, and the fallen
// pose uses literal coordinates.
void gCatDoll(cairo_t* cr, cRoomView::ECat cat)
{
    const double cx = gCatHead.CentreX(), headY = gCatHead.m_Y + 20, neck = gCatHead.Bottom() - 2;
    switch (cat)
    {
    case cRoomView::ctSitting:
        gShadow(cr, cx + 8, neck + 52, 36, 7);
        gCatBody(cr, cx, neck);
        gCatHeadArt(cr, cx, headY);
        break;
    case cRoomView::ctHeadOff:
        gShadow(cr, cx + 8, neck + 52, 36, 7);
        gShadow(cr, gCatHeadLying.CentreX(), gCatHeadLying.Bottom() - 3, 26, 5);
        gCatBody(cr, cx, neck);
        // Stuffing pokes out of the neck.
        for (int i = 0; i < 4; ++i)
        {
            cairo_new_path(cr);
            // The tufts are 6 apart and every second one is 3 higher, and i is passed as the last
            // argument too, so the torn neck looks ragged instead of even.
            gPomPath(cr, cx - 9 + i * 6, neck + 1 - (i % 2) * 3, 5, 4, 7, i);
            gFillStroke(cr, 0xffffff, 0x9a8a7a, 1, false);
        }
        cairo_save(cr);
        cairo_translate(cr, gCatHeadLying.CentreX(), gCatHeadLying.CentreY() + 4);
        cairo_rotate(cr, -0.45);
        // Scaling brings the head from about 56 x 38 down to 43 x 29 before the tilt; its outlines
        // get thinner along with it.
        cairo_scale(cr, 0.76, 0.76);
        gCatHeadArt(cr, 0, 0);
        cairo_restore(cr);
        break;
    case cRoomView::ctFallen:
        gShadow(cr, 75, 385, 60, 6);
        cairo_save(cr);
        cairo_translate(cr, 84, 352);
        cairo_rotate(cr, M_PI / 2 + 0.15);
        // Starting the body 30 above the origin puts its middle near the pivot, so the turn of
        // about 99 degrees rolls it in place. The neck ends up on the right near x = 114, the feet
        // near x = 60, and the head lies beyond them at x = 40.
        gCatBody(cr, 0, -30);
        cairo_restore(cr);
        cairo_save(cr);
        cairo_translate(cr, 40, 360);
        cairo_rotate(cr, -M_PI / 2 + 0.35);
        gCatHeadArt(cr, 0, 0);
        cairo_restore(cr);
        break;
    case cRoomView::ctNone:
        break;
    }
}

void gGroomingTable(cairo_t* cr)
{
    const cBox& t = gTableTop;
    const double cx = t.CentreX();
    gShadow(cr, cx, 398, 80, 12);
    gEllipsePath(cr, cx, 392, 52, 11);
    gFillStroke(cr, gMetal, 0x4a4e54, 2);
    // The column starts 2 inside the table top's box and ends at y = 390, on the foot centred at
    // 392. It stretches with gTableTop, whereas the collar at 330 does not and has to stay between
    // the two.
    cairo_rectangle(cr, cx - 9, t.Bottom() - 2, 18, 392 - t.Bottom());
    cairo_pattern_t* chrome = cairo_pattern_create_linear(cx - 9, 0, cx + 9, 0);
    cairo_pattern_add_color_stop_rgb(chrome, 0, 0.45, 0.47, 0.5);
    cairo_pattern_add_color_stop_rgb(chrome, 0.4, 0.95, 0.96, 0.97);
    cairo_pattern_add_color_stop_rgb(chrome, 1, 0.5, 0.52, 0.55);
    cairo_set_source(cr, chrome);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(chrome);
    gColour(cr, 0x4a4e54);
    cairo_set_line_width(cr, 1.8);
    cairo_stroke(cr);
    gRoundRectPath(cr, cx - 14, 330, 28, 22, 4);
    gFillStroke(cr, 0x8a8e94, 0x4a4e54, 1.5);
    // The top: a rubber mat in a metal rim, seen a little from above.
    const double x0 = t.m_X + 2, x1 = t.Right() - 2, y0 = t.m_Y + 8, y1 = t.Bottom() - 12;
    // The far edge is 10 shorter at each end than the near one, which gives the view from above;
    // the extra 9 below y1 is the thickness of the rim.
    cairo_move_to(cr, x0 + 10, y0);
    cairo_line_to(cr, x1 - 10, y0);
    cairo_line_to(cr, x1, y1);
    cairo_line_to(cr, x1, y1 + 9);
    cairo_line_to(cr, x0, y1 + 9);
    cairo_line_to(cr, x0, y1);
    cairo_close_path(cr);
    gFillStroke(cr, gMetalDark, 0x2e3236, 2);
    cairo_move_to(cr, x0 + 13, y0 + 3);
    cairo_line_to(cr, x1 - 13, y0 + 3);
    cairo_line_to(cr, x1 - 4, y1 - 1);
    cairo_line_to(cr, x0 + 4, y1 - 1);
    cairo_close_path(cr);
    gFillStroke(cr, 0x3f8a78, 0x23504a, 1.5);
    for (double y = y0 + 8; y < y1 - 2; y += 6)
    {
        // k goes from 0 at the far edge to 1 at the near one and moves the ends of the grooves
        // from x0 + 16 to x0 + 7. The mat's own edge runs from x0 + 13 to x0 + 4, so the grooves
        // stay about 3 inside it on their way forward.
        const double k = (y - y0) / (y1 - y0);
        cairo_move_to(cr, x0 + 13 - 9 * k + 3, y);
        cairo_line_to(cr, x1 - 13 + 9 * k - 3, y);
    }
    gColour(cr, 0x2f6e60);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
}

// A star with four points: even corners lie at the full radius to the right, below, left and
// above, odd ones at 0.4 of it on the diagonals between them.
void gSpark(cairo_t* cr, double x, double y, double r)
{
    cairo_new_path(cr);
    for (int i = 0; i < 8; ++i)
    {
        const double a = i * M_PI / 4, rr = i % 2 ? r * 0.4 : r;
        const double px = x + std::cos(a) * rr, py = y + std::sin(a) * rr;
        i == 0 ? cairo_move_to(cr, px, py) : cairo_line_to(cr, px, py);
    }
    cairo_close_path(cr);
    gFillStroke(cr, 0xfff27a, 0xe07a10, 1.2, false);
}

// Runs of the cable up and down at the given x, joined by half turns at the
// top and the bottom; the first run starts at the current point's end.
void gCableRuns(cairo_t* cr, const double* xs, int n, bool down, double top, double bottom)
{
    for (int i = 0; i < n; ++i, down = !down)
    {
        cairo_line_to(cr, xs[i], down ? bottom : top);
        // The last run has no turn after it, and stopping here also keeps xs[i + 1] from reading
        // past the end of the array.
        if (i + 1 == n)
            break;
        const double cx = (xs[i] + xs[i + 1]) / 2, radius = std::abs(xs[i + 1] - xs[i]) / 2;
        const bool leftward = xs[i + 1] < xs[i];
        // Below the runs the turn bends downward, above them upward.
        if (down == leftward)
            cairo_arc(cr, cx, down ? bottom : top, radius, leftward ? 0 : M_PI, leftward ? M_PI : 2 * M_PI);
        else
            cairo_arc_negative(cr, cx, down ? bottom : top, radius, leftward ? 0 : M_PI, leftward ? -M_PI : 0);
    }
}

void gLiveCable(cairo_t* cr)
{
    // The razor's worn cable lies coiled in the ring around the table where
    // the razor gets the shock: runs up and down on either side and one
    // along the front, close enough that no gap is left between them. Bare
    // in places.
    const cBox& o = gTableLive;
    // The run along the front lies in the middle of the ring's bottom band.
    const double top = o.m_Y + 3.5, bottom = o.Bottom() - 5.5, front = o.Bottom() - 7.5, r = o.Right(), l = o.m_X;
    const double right[3] = {r - 6.5, r - 21, r - 35.5};
    const double left[3] = {l + 25, l + 15.5, l + 6};
    cairo_new_path(cr);
    // From here to the strokes the cable is one unbroken path: socket, right side, front, left
    // side. A move_to in between would break it and show loose round ends.
    cairo_move_to(cr, 446, gFloorY - 8);
    cairo_curve_to(cr, 440, 296, r + 8, 290, r + 8, bottom - 20);
    cairo_curve_to(cr, r + 8, top - 8, right[0] + 2, top - 10, right[0], top + 2);
    // Three runs beginning downward finish at the bottom, where the curve to the front takes over.
    // An even number would finish at the top and send that curve across the table.
    gCableRuns(cr, right, 3, true, top, bottom - 1);
    cairo_curve_to(cr, right[2], bottom + 1, right[2] - 4, front, right[2] - 12, front);
    cairo_line_to(cr, left[0] + 10, front);
    cairo_curve_to(cr, left[0] + 2, front, left[0], bottom - 2, left[0], bottom - 7);
    // The cable arrives here from the front, at the bottom, so these runs begin upward. They are
    // 9.5 apart against 14.5 on the right, which makes the turns tighter: radius 4.75 instead of
    // 7.25.
    gCableRuns(cr, left, 3, false, top, bottom + 1);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    gColour(cr, 0x1e1a18);
    cairo_set_line_width(cr, 9);
    // The same path is stroked three times, each narrower and lighter: rim, rubber and a thin
    // highlight. The preserving calls keep the path for the next stroke and the last one clears
    // it.
    cairo_stroke_preserve(cr);
    gColour(cr, 0x4a4440);
    cairo_set_line_width(cr, 5.5);
    cairo_stroke_preserve(cr);
    gColour(cr, 0x7a726c);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    // Plug in the wall socket.
    gRoundRectPath(cr, 438, gFloorY - 38, 18, 24, 3);
    gFillStroke(cr, 0xf4f0e6, 0x8a8a84, 1.5);
    gRoundRectPath(cr, 441, gFloorY - 30, 12, 12, 2);
    gFillStroke(cr, 0x2a2a2a, 0x101010, 1, false);
    // Bare wires and sparks where it is live.
    const double sparks[][3] = {{left[1], top + 34, 7}, {right[0], top + 22, 7},    {300, front, 6},
                                {left[0], top + 8, 8},  {right[1], bottom - 12, 5}, {240, front, 5}};
    for (const auto& sp : sparks)
    {
        gEllipsePath(cr, sp[0], sp[1], 3.5, 3.5);
        gColour(cr, 0xd8823a);
        cairo_fill(cr);
        gSpark(cr, sp[0], sp[1] - 2, sp[2]);
    }
}

void gLight(cairo_t* cr)
{
    // Warm light from above the table, darker toward the corners.
    cairo_pattern_t* p = cairo_pattern_create_radial(320, 150, 60, 320, 200, 520);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.95, 0.8, 0.10);
    cairo_pattern_add_color_stop_rgba(p, 0.5, 1, 0.9, 0.7, 0);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.25, 0.1, 0.02, 0.30);
    cairo_rectangle(cr, 0, 0, gScreen.m_W, gScreen.m_H);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// The order is the depth: what comes later covers what came before. The cable has to follow the
// grooming table it lies around, the cat follows the radio's cabinet, and the light must be last
// because it tints all that is already painted.
void gDrawRoom(cairo_t* cr, const cRoomView& view)
{
    gWall(cr);
    gFloor(cr);
    gRug(cr);
    gBowShelfArt(cr);
    gPainting(cr, view);
    gFuseBoxArt(cr, false, false);
    gRack(cr);
    gFlowersOnShelf(cr, view.m_Wilt);
    gRadio(cr, view);
    gPerfumeTable(cr);
    gGroomingTable(cr);
    gLiveCable(cr);
    gCatDoll(cr, view.m_Cat);
    gLight(cr);
}
}

void gDrawPlayBack(cairo_t* cr, int)
{
    gDrawRoom(cr, cRoomView());
}

// The frame is the wilting step itself, 0 to 4; frame 0 gives the same picture as gDrawPlayBack.
void gDrawFlowers(cairo_t* cr, int frame)
{
    cRoomView view;
    view.m_Wilt = frame;
    gDrawRoom(cr, view);
}

void gDrawPaintingCrooked(cairo_t* cr, int)
{
    cRoomView view;
    view.m_Painting = cRoomView::ptCrooked;
    gDrawRoom(cr, view);
}

void gDrawRadioOn(cairo_t* cr, int)
{
    cRoomView view;
    view.m_RadioOn = true;
    gDrawRoom(cr, view);
}

void gDrawCat(cairo_t* cr, int frame)
{
    cRoomView view;
    // Frame 0 has the head beside the sitting body; any other frame shows the cat fallen over.
    view.m_Cat = frame == 0 ? cRoomView::ctHeadOff : cRoomView::ctFallen;
    gDrawRoom(cr, view);
}

void gDrawFuseBlown(cairo_t* cr, int)
{
    // The fuse only blows with the lights going out, so this shows on black:
    // the switch in the glow of its red lamp, fading to black at the edges.
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
    // Must come after the black fill and before the fade: in the dark the function paints no case
    // behind the switch, and the gradient then darkens what it has drawn.
    gFuseBoxArt(cr, true, true);
    const cBox& s = gFuseSwitch;
    // The clear centre sits at m_Y + 18, shifted toward the lamp at m_Y + 10, while the outer
    // circle is centred on the switch. The black overlay has alpha 0 in the middle, 0.2 at seven
    // tenths of the way and 1 at the rim, so most of the darkening happens close to the edge.
    cairo_pattern_t* p = cairo_pattern_create_radial(s.CentreX(), s.m_Y + 18, 8, s.CentreX(), s.CentreY(), 30);
    cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(p, 0.7, 0, 0, 0, 0.2);
    cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, 1);
    cairo_rectangle(cr, s.m_X, s.m_Y, s.m_W, s.m_H);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}
