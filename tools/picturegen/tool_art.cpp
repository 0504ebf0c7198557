#include "tool_art.h"

#include "cartoon.h"
#include "gamegeometry.h"
#include "random.h"

#include <cmath>

using namespace gPalette;

void gDrawShaver(cairo_t* cr, int)
{
    const double cx = gShaverLook.m_HotSpot.m_X, top = gShaverLook.m_HotSpot.m_Y;
    // Cable stub at the bottom.
    gCapsule(cr, cx, 68, cx + 3, 73, 5, 0x3a3a3a, 0x1a1a1a, 1);
    // Body: a rounded handle that narrows to the grip.
    cairo_new_path(cr);
    cairo_move_to(cr, cx - 15, top + 16);
    cairo_curve_to(cr, cx - 16, top + 40, cx - 11, top + 56, cx - 9, top + 70);
    cairo_line_to(cr, cx + 9, top + 70);
    cairo_curve_to(cr, cx + 11, top + 56, cx + 16, top + 40, cx + 15, top + 16);
    cairo_close_path(cr);
    gFillStroke(cr, 0xd23c3c, 0x5a1414, 2);
    gRoundRectPath(cr, cx - 5, top + 30, 10, 16, 4);
    gFillStroke(cr, 0xf4f0e6, 0x5a1414, 1.5);
    gEllipsePath(cr, cx, top + 35, 2.4, 2.4);
    gColour(cr, 0x5ad25a);
    cairo_fill(cr);
    // Silver head with the cutting foil along its top edge.
    // As wide as the rack's places allow.
    gRoundRectPath(cr, cx - 15, top + 5, 30, 15, 5);
    gFillStroke(cr, gMetal, 0x3e4246, 2);
    gRoundRectPath(cr, cx - 13.5, top + 1.5, 27, 7, 3);
    gFillStroke(cr, 0xe8eaec, 0x3e4246, 1.5, false);
    for (double x = cx - 10; x <= cx + 10; x += 2.5)
    {
        cairo_move_to(cr, x, top + 3);
        cairo_line_to(cr, x, top + 7);
    }
    gColour(cr, 0x6e7378);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

namespace
{
void gCanShape(cairo_t* cr)
{
    // A tall can, drawn with the rose of its spout at 0, 0 and the body
    // below to the right: narrow enough to stand on the rack's places.
    cairo_new_path(cr);
    cairo_move_to(cr, 3, -2);
    cairo_line_to(cr, 15, 36);
    cairo_line_to(cr, 9, 38);
    cairo_line_to(cr, -1, 2);
    cairo_close_path(cr);
    gFillStroke(cr, 0x4aa84a, 0x1e4a1e, 1.8);
    cairo_save(cr);
    cairo_rotate(cr, -0.35);
    gRoundRectPath(cr, -4, -6, 8, 12, 2.5);
    cairo_restore(cr);
    gFillStroke(cr, 0xe2b23a, 0x6a4a12, 1.4);
    // Handle over the top, body and rim.
    cairo_new_path(cr);
    cairo_arc(cr, 20.5, 16, 9.5, M_PI, 2 * M_PI);
    cairo_set_line_width(cr, 5);
    gColour(cr, 0x1e4a1e);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 2.6);
    gColour(cr, 0x5ab85a);
    cairo_stroke(cr);
    gRoundRectPath(cr, 10, 16, 21, 36, 6);
    gFillStroke(cr, 0x5ab85a, 0x1e4a1e, 2);
    gEllipsePath(cr, 20.5, 17, 9.5, 2.5);
    gFillStroke(cr, 0x3a8a3a, 0x1e4a1e, 1.4, false);
    // A flower painted on its side.
    for (int i = 0; i < 5; ++i)
    {
        const double a = i * 2 * M_PI / 5;
        gEllipsePath(cr, 20.5 + std::cos(a) * 4, 36 + std::sin(a) * 4, 3, 3);
    }
    gFillStroke(cr, 0xfff4d8, 0xc09a4a, 0.8, false);
    gEllipsePath(cr, 20.5, 36, 2.4, 2.4);
    gFillStroke(cr, 0xffc23a, 0xa0701a, 0.8, false);
}
}

void gDrawCan(cairo_t* cr, int frame)
{
    // At rest it stands upright beside the pointer; pouring, its rose comes
    // over the pointer and it tips forward, and the water falls onto the
    // pointer, the point the game waters.
    const double hx = gCanLook.m_HotSpot.m_X, hy = gCanLook.m_HotSpot.m_Y;
    const double roseX = frame == 0 ? hx + 18 : hx + 1, roseY = frame == 0 ? hy - 34 : hy - 14;
    cairo_save(cr);
    cairo_translate(cr, roseX, roseY);
    cairo_rotate(cr, -frame * 14.0 * M_PI / 180);
    gCanShape(cr);
    cairo_restore(cr);
    if (frame < 2)
        return;
    cRandom random(300 + frame);
    const int drops = (frame - 1) * 5;
    for (int i = 0; i < drops; ++i)
    {
        const double x = hx + random.Range(-4, 4), y = roseY + 6 + (i + 0.5) / drops * 18 + random.Range(-1.5, 1.5);
        gEllipsePath(cr, x, y, 1.8, 3);
        gFillStroke(cr, 0x8ad0f0, 0x2a6a9a, 1, false);
    }
}

namespace
{
void gSwatterShape(cairo_t* cr, double headX, double headY)
{
    // Handle from the grip up to the mesh head around (headX, headY).
    // Short enough to lie on the rack's places.
    gCapsule(cr, headX, headY + 15, headX, headY + 56, 4, 0xe8a83a, 0x6a4412, 1.4);
    gRoundRectPath(cr, headX - 4, headY + 46, 8, 16, 3);
    gFillStroke(cr, 0x2e6a4a, 0x143a24, 1.4, false);
    gRoundRectPath(cr, headX - 14, headY - 12, 28, 27, 7);
    gFillStroke(cr, 0xe8483a, 0x6a1a14, 2.2);
    cairo_save(cr);
    gRoundRectPath(cr, headX - 11, headY - 9, 22, 21, 5);
    cairo_clip(cr);
    for (double d = -40; d <= 40; d += 5)
    {
        cairo_move_to(cr, headX + d, headY - 20);
        cairo_line_to(cr, headX + d, headY + 20);
        cairo_move_to(cr, headX - 20, headY + d);
        cairo_line_to(cr, headX + 20, headY + d);
    }
    gColour(cr, 0x8a2a20);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    cairo_restore(cr);
}
}

void gDrawSwatter(cairo_t* cr, int frame)
{
    // Raised back, swung through, and flat on the pointer with a smack at 4.
    constexpr double angles[5] = {0, 20, 32, 12, -6};
    const double hx = gSwatterLook.m_HotSpot.m_X, hy = gSwatterLook.m_HotSpot.m_Y;
    const double pivotX = hx, pivotY = hy + 58;
    cairo_save(cr);
    cairo_translate(cr, pivotX, pivotY);
    cairo_rotate(cr, angles[frame] * M_PI / 180);
    cairo_translate(cr, -pivotX, -pivotY);
    gSwatterShape(cr, hx, hy);
    cairo_restore(cr);
    if (frame != 4)
        return;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 6; ++i)
    {
        const double a = (i < 3 ? M_PI : 0) + (i % 3 - 1) * 0.6;
        cairo_move_to(cr, hx - 8 + std::cos(a) * 26, hy - 2 + std::sin(a) * 16);
        cairo_line_to(cr, hx - 8 + std::cos(a) * 34, hy - 2 + std::sin(a) * 21);
    }
    gColour(cr, 0x3a2a22);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
}

void gDrawFlacon(cairo_t* cr, int)
{
    const double cx = gFlaconLook.m_HotSpot.m_X, neck = gFlaconLook.m_HotSpot.m_Y;
    // Bulb and its tube, to the right of the pump.
    // Low beside the pump, so the bottle stands on the rack's places.
    cairo_move_to(cr, cx + 6, neck - 10);
    cairo_curve_to(cr, cx + 10, neck - 12, cx + 13, neck - 11, cx + 14, neck - 8);
    gColour(cr, 0x5a2a3a);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    gEllipsePath(cr, cx + 16, neck - 4, 6, 7);
    gFillStroke(cr, 0xe85a8a, 0x6a1a3a, 1.8);
    // Glass body.
    cairo_new_path(cr);
    cairo_move_to(cr, cx - 7, neck + 4);
    cairo_curve_to(cr, cx - 20, neck + 10, cx - 21, neck + 26, cx - 19, neck + 44);
    cairo_curve_to(cr, cx - 18, neck + 50, cx + 18, neck + 50, cx + 19, neck + 44);
    cairo_curve_to(cr, cx + 21, neck + 26, cx + 20, neck + 10, cx + 7, neck + 4);
    cairo_close_path(cr);
    gFillStroke(cr, 0xf2a8c8, 0x7a3a5a, 2);
    cairo_new_path(cr);
    cairo_move_to(cr, cx - 16, neck + 26);
    cairo_curve_to(cr, cx - 6, neck + 22, cx + 6, neck + 30, cx + 16, neck + 26);
    cairo_line_to(cr, cx + 17, neck + 42);
    cairo_curve_to(cr, cx + 10, neck + 47, cx - 10, neck + 47, cx - 17, neck + 42);
    cairo_close_path(cr);
    gColour(cr, 0xc84a8a, 0.8);
    cairo_fill(cr);
    gEllipsePath(cr, cx - 10, neck + 18, 3, 8);
    gColour(cr, 0xffffff, 0.7);
    cairo_fill(cr);
    // Gold collar and the pump head with its nozzle.
    gRoundRectPath(cr, cx - 8, neck - 4, 16, 9, 2);
    gFillStroke(cr, gGold, 0x6a4a12, 1.6);
    gRoundRectPath(cr, cx - 6, neck - 14, 12, 11, 3);
    gFillStroke(cr, gGold, 0x6a4a12, 1.6);
    gEllipsePath(cr, cx - 6, neck - 9, 2, 2);
    gColour(cr, 0x3a2a10);
    cairo_fill(cr);
}

void gDrawScent(cairo_t* cr, int frame)
{
    // A sweet mist: it bursts from the nozzle, spreads and thins out again.
    const double cx = gScentLook.m_HotSpot.m_X - 8, cy = gScentLook.m_HotSpot.m_Y - 10;
    const double grow = frame < 4 ? (frame + 1) / 4.0 : 1.0;
    const int fade = frame < 6 ? 0 : frame - 5;
    cRandom random(400);
    for (int i = 0; i < 34; ++i)
    {
        const double a = M_PI + random.Range(-1.2, 1.0);
        const double d = random.Range(14, 70) * grow + frame * 2;
        const double size = random.Range(3, 8) * (1 - fade * 0.15);
        const bool keep = random.Below(5) >= fade;
        const int kind = random.Below(3);
        if (!keep)
            continue;
        const double x = cx + std::cos(a) * d, y = cy + std::sin(a) * d * 0.8 - frame * 1.5;
        if (kind == 0)
        {
            // Sparkle.
            cairo_new_path(cr);
            for (int k = 0; k < 8; ++k)
            {
                const double b = k * M_PI / 4, r = k % 2 ? size * 0.3 : size;
                k == 0 ? cairo_move_to(cr, x + std::cos(b) * r, y + std::sin(b) * r)
                       : cairo_line_to(cr, x + std::cos(b) * r, y + std::sin(b) * r);
            }
            cairo_close_path(cr);
            gFillStroke(cr, 0xfff2a0, 0xc08a2a, 1, false);
        }
        else
        {
            gPomPath(cr, x, y, size, size * 0.9, 6, a);
            gFillStroke(cr, kind == 1 ? 0xf6c4e0 : 0xe8c8f4, 0x9a5a8a, 1.2);
        }
    }
}

void gDrawBow(cairo_t* cr, int)
{
    const double cx = gBowFrame.m_W / 2.0, cy = 24;
    const uint32_t ribbon = 0xe8365d, line = 0x6a1024;
    // Tails hanging down.
    for (int side = -1; side <= 1; side += 2)
    {
        cairo_move_to(cr, cx + side * 2, cy + 4);
        cairo_line_to(cr, cx + side * 15, cy + 38);
        cairo_line_to(cr, cx + side * 8, cy + 34);
        cairo_line_to(cr, cx + side * 5, cy + 40);
        cairo_line_to(cr, cx - side * 4, cy + 6);
        cairo_close_path(cr);
        gFillStroke(cr, gMix(ribbon, 0x000000, 0.1), line, 1.8);
    }
    // Loops.
    for (int side = -1; side <= 1; side += 2)
    {
        cairo_new_path(cr);
        cairo_move_to(cr, cx, cy);
        cairo_curve_to(cr, cx + side * 12, cy - 24, cx + side * 30, cy - 20, cx + side * 27, cy - 2);
        cairo_curve_to(cr, cx + side * 26, cy + 12, cx + side * 12, cy + 12, cx, cy);
        cairo_close_path(cr);
        gFillStroke(cr, ribbon, line, 2);
        cairo_new_path(cr);
        cairo_move_to(cr, cx + side * 6, cy - 2);
        cairo_curve_to(cr, cx + side * 12, cy - 12, cx + side * 20, cy - 10, cx + side * 21, cy - 3);
        gColour(cr, 0xffffff, 0.55);
        cairo_set_line_width(cr, 2.2);
        cairo_stroke(cr);
    }
    gRoundRectPath(cr, cx - 7, cy - 7, 14, 14, 4);
    gFillStroke(cr, gMix(ribbon, 0xffffff, 0.15), line, 2);
    // Polka dots.
    for (int side = -1; side <= 1; side += 2)
        for (int k = 0; k < 2; ++k)
        {
            gEllipsePath(cr, cx + side * (13 + k * 6), cy - 6 + k * 8, 2, 2);
            gColour(cr, 0xfff4d8);
            cairo_fill(cr);
        }
}
