/*
 * Draws single animation frames of a fly, a tuft of cut hair and a spark, each placed from the
 * size of its own frame with the origin at the top left. The frame number decides everything: it
 * picks the fly's pose and direction, and for the other two it seeds the random numbers and
 * selects counts and colours. All three draw straight onto the caller's context and leave changed
 * line settings on it.
 */
#include "effect_art.h"

#include "cartoon.h"
#include "gamegeometry.h"
#include "random.h"

#include <cmath>

using namespace gPalette;

namespace
{
// Poses 0 to 2 differ only in the wings, and pose 3 is the dead fly. Body parts are placed around
// (cx, cy), a point 6 below the middle of the frame, which is also the fixed point of the scaling
// and the turn.
void gFlyFacingRight(cairo_t* cr, int pose)
{
    const double cx = gFlyFrame.m_W / 2.0, cy = gFlyFrame.m_H / 2.0 + 6;
    const bool dead = pose == 3;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, 0.85, 0.85);
    cairo_translate(cr, -cx, -cy);
    if (dead)
    {
        // On its back, legs up.
        cairo_translate(cr, cx, cy);
        // Half a turn flips both axes, so the legs point up and the head, drawn at cx + 10, ends
        // up on the left.
        cairo_rotate(cr, M_PI);
        cairo_translate(cr, -cx, -cy);
    }
    // Legs.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // All three legs go into one path and are stroked together. Each starts under the body, and
    // the feet trail back by 6, 3 and 0.
    for (int i = 0; i < 3; ++i)
    {
        const double x = cx - 6 + i * 6;
        cairo_move_to(cr, x, cy + 6);
        cairo_line_to(cr, x - 4 + i * 2, cy + 15);
        cairo_line_to(cr, x - 6 + i * 3, cy + 18);
    }
    gColour(cr, 0x1e1a18);
    cairo_set_line_width(cr, 1.8);
    cairo_stroke(cr);
    // Wings: up, level, down.
    if (!dead)
    {
        // There is no entry for pose 3, so this lookup has to stay inside the check for a living
        // fly.
        const double lift[3] = {-0.9, -0.35, 0.15};
        for (int w = 0; w < 2; ++w)
        {
            cairo_save(cr);
            cairo_translate(cr, cx - 2 + w * 4, cy - 4);
            // The two wings sit half a radian apart around the lift: pose 0 turns them by -1.15
            // and -0.65. Negative angles lean them back over the tail.
            cairo_rotate(cr, lift[pose] - 0.25 + w * 0.5);
            gEllipsePath(cr, -2, -13, 7, 14);
            cairo_restore(cr);
            gColour(cr, 0xe8f4f8, 0.85);
            cairo_fill_preserve(cr);
            gColour(cr, 0x4a5a64);
            cairo_set_line_width(cr, 1.4);
            cairo_stroke(cr);
        }
    }
    // Body and head.
    gEllipsePath(cr, cx - 4, cy + 2, 12, 8);
    gFillStroke(cr, 0x3a4a3a, 0x101410, 1.8);
    for (int i = 0; i < 3; ++i)
    {
        cairo_move_to(cr, cx - 12 + i * 5, cy - 3);
        cairo_line_to(cr, cx - 12 + i * 5, cy + 7);
    }
    gColour(cr, 0x6a7a4a);
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    gEllipsePath(cr, cx + 10, cy, 7, 7);
    gFillStroke(cr, 0x2a2a2a, 0x101010, 1.6);
    if (dead)
    {
        // One cross for each s, centred 2 above and 2 below the middle of the head.
        for (int s = -1; s <= 1; s += 2)
        {
            cairo_move_to(cr, cx + 10 - 2, cy - 2 + s * 2);
            cairo_line_to(cr, cx + 10 + 2, cy + 2 + s * 2);
            cairo_move_to(cr, cx + 10 + 2, cy - 2 + s * 2);
            cairo_line_to(cr, cx + 10 - 2, cy + 2 + s * 2);
        }
        gColour(cr, 0xffffff);
        cairo_set_line_width(cr, 1.3);
        cairo_stroke(cr);
    }
    else
    {
        gEllipsePath(cr, cx + 13, cy - 2, 3.5, 4);
        gFillStroke(cr, 0xc83a2a, 0x5a1410, 1, false);
        gEllipsePath(cr, cx + 12.5, cy - 3, 1, 1);
        gColour(cr, 0xffffff);
        cairo_fill(cr);
    }
    // Ends the scaling and the half turn, so the stars below are placed in plain frame coordinates
    // and stay above the fly.
    cairo_restore(cr);
    if (dead)
    {
        // Little stars circling the swatted fly.
        for (int i = 0; i < 3; ++i)
        {
            const double a = -M_PI / 2 + (i - 1) * 0.9;
            const double x = cx + std::cos(a) * 18, y = cy - 10 + std::sin(a) * 10;
            cairo_new_path(cr);
            for (int k = 0; k < 10; ++k)
            {
                // Ten corners, 36 degrees apart and alternating between radius 5 and 2, make a
                // five-pointed star with its first point straight up.
                const double b = -M_PI / 2 + k * M_PI / 5, r = k % 2 ? 2 : 5;
                k == 0 ? cairo_move_to(cr, x + std::cos(b) * r, y + std::sin(b) * r)
                       : cairo_line_to(cr, x + std::cos(b) * r, y + std::sin(b) * r);
            }
            cairo_close_path(cr);
            gFillStroke(cr, 0xffd84a, 0x8a5a10, 1, false);
        }
    }
}
}

void gDrawFly(cairo_t* cr, int frame)
{
    // Frames from 4 on are the same poses mirrored, so frame 5 is pose 1 facing left. Moving by
    // the frame width first sends x to m_W - x, which keeps the fly inside the frame. The
    // mirroring is still on cr at return, so a caller that draws more must save and restore around
    // this.
    if (frame >= 4)
    {
        cairo_translate(cr, gFlyFrame.m_W, 0);
        cairo_scale(cr, -1, 1);
    }
    gFlyFacingRight(cr, frame % 4);
}

void gDrawFlake(cairo_t* cr, int frame)
{
    // A tuft of cut hair: a curl or two, each flake a little different.
    cRandom random(500 + frame);
    const double cx = gFlakeFrame.m_W / 2.0, cy = gFlakeFrame.m_H / 2.0;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Even frames get one curl in the middle, odd frames two, set apart on a diagonal by the
    // offsets below.
    const int curls = 1 + frame % 2;
    for (int i = 0; i < curls; ++i)
    {
        const double a = random.Range(0, 2 * M_PI);
        const double x = cx + (curls > 1 ? (i ? 2.5 : -2.5) : 0), y = cy + (curls > 1 ? (i ? 1.5 : -1.5) : 0);
        cairo_new_path(cr);
        // The sweep of 3.5 to 5 radians is less than a full turn, so the curl stays open.
        cairo_arc(cr, x, y, random.Range(2.2, 3.2), a, a + random.Range(3.5, 5.0));
        gColour(cr, gInk);
        // The ink goes down first and wider, leaving a rim of 0.8 on both sides of the hair.
        cairo_set_line_width(cr, 3.6);
        cairo_stroke_preserve(cr);
        gColour(cr, frame % 3 == 2 ? gFurShade : gFur);
        cairo_set_line_width(cr, 2.0);
        cairo_stroke(cr);
    }
}

void gDrawSpark(cairo_t* cr, int frame)
{
    // Stars of 4 to 8 jagged rays in yellow, white and orange.
    cRandom random(600 + frame);
    const double cx = gSparkFrame.m_W / 2.0, cy = gSparkFrame.m_H / 2.0;
    // Ray count repeats every 5 frames and colour every 3, so a pairing returns only after 15.
    // Frame 7 has 4 + 2 = 6 rays and is white.
    const int rays = 4 + frame % 5;
    const uint32_t fills[3] = {0xfff27a, 0xffffff, 0xffb43a};
    cairo_new_path(cr);
    const double phase = random.Range(0, M_PI);
    for (int k = 0; k < rays * 2; ++k)
    {
        const double a = phase + k * M_PI / rays;
        // Even corners are the tips and odd ones the notches. The ranges do not overlap, so
        // however the numbers fall the outline keeps its rays.
        const double r = k % 2 ? random.Range(3, 5) : random.Range(9, 14);
        k == 0 ? cairo_move_to(cr, cx + std::cos(a) * r, cy + std::sin(a) * r)
               : cairo_line_to(cr, cx + std::cos(a) * r, cy + std::sin(a) * r);
    }
    cairo_close_path(cr);
    // Mitred joins keep the tips pointed where round ones would blunt them.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
    gColour(cr, fills[frame % 3]);
    cairo_fill_preserve(cr);
    gColour(cr, 0xd0601a);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    gEllipsePath(cr, cx, cy, 2.5, 2.5);
    gColour(cr, 0xffffff);
    cairo_fill(cr);
}
