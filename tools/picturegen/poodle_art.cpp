/*
 * Draws the poodle in any pose, and the clouds of hair around it. The dog's frame functions turn a
 * frame number into a cPoodlePose and pass it to gDrawPoodle. That places every joint once through
 * gPoseSkeleton and then paints the wanted parts from back to front: tail, body, head, and last
 * the bones, motion lines and sparks. Joints are in screen coordinates with y growing downwards,
 * while the head is drawn around 0, 0 and moved into place by a translation and a rotation.
 */
#include "poodle_art.h"

#include "gamegeometry.h"
#include "random.h"

#include <cmath>
#include <cstdio>
#include <initializer_list>

using namespace gPalette;

namespace
{
struct cPt
{
    double m_X, m_Y;
};

// t is not clamped: 0 gives a, 1 gives b, and values outside that range run past the ends.
cPt gLerp(cPt a, cPt b, double t)
{
    return {a.m_X + (b.m_X - a.m_X) * t, a.m_Y + (b.m_Y - a.m_Y) * t};
}
cPt gAdd(cPt a, double dx, double dy)
{
    return {a.m_X + dx, a.m_Y + dy};
}
double gRad(double degrees)
{
    return degrees * M_PI / 180;
}

// Where the parts of the dog are in one pose. The dog stands on the table
// facing left; the legs far from the viewer are drawn first and dimmer.
struct cSkeleton
{
    // Final positions, with sitting, crouching, leaning and the pose's offset already worked in.
    cPt m_Head, m_Neck, m_Chest, m_Hip, m_TailBase, m_TailTip;
    cPt m_LegTop[4], m_Foot[4]; // far rear, far front, near rear, near front
    // In degrees and including the lean. Because the dog faces left and y grows downwards, a
    // positive tilt lifts the muzzle.
    double m_HeadTilt;
};

// The standing dog, from which each pose is worked out as a set of offsets.
constexpr cPt gBaseHead{262, 70}, gBaseNeck{266, 112}, gBaseChest{272, 150}, gBaseHip{348, 146};
// Same order as m_LegTop: gLeg and gBody take indices 0 and 1 as the far legs. The far feet stand
// 3 higher, which gives the table some depth.
constexpr cPt gBaseFeet[4] = {{338, 243}, {262, 243}, {362, 246}, {284, 246}};

cSkeleton gPoseSkeleton(const cPoodlePose& p)
{
    cSkeleton s;
    const double sit = p.m_Sit, crouch = p.m_Crouch;
    // Sitting drops the hip while the chest rises a little: at sit 1 the hip goes from 348, 146 to
    // 340, 186 and the chest from 272, 150 to 274, 140. Crouching does the reverse, lowering the
    // front and the head most of all.
    s.m_Hip = gAdd(gBaseHip, -8 * sit, 40 * sit - 4 * crouch);
    s.m_Chest = gAdd(gBaseChest, 2 * sit - 6 * crouch, -10 * sit + 16 * crouch);
    s.m_Neck = gAdd(gBaseNeck, 2 * sit - 8 * crouch, -6 * sit + 26 * crouch);
    s.m_Head = gAdd(gBaseHead, 4 * sit - 14 * crouch + p.m_HeadDx, -2 * sit + 38 * crouch + p.m_HeadDy);
    // Leaning swings the front about the hip.
    const double lean = gRad(p.m_Lean), cl = std::cos(lean), sl = std::sin(lean);
    // Rotates a point about the hip, so the hip must have its final place by now. A positive lean
    // raises the front: at 4 degrees the chest of the standing dog, 76 left of the hip, goes up by
    // about 5.
    auto swing = [&](cPt q) {
        const double x = q.m_X - s.m_Hip.m_X, y = q.m_Y - s.m_Hip.m_Y;
        return cPt{s.m_Hip.m_X + x * cl - y * sl, s.m_Hip.m_Y + x * sl + y * cl};
    };
    s.m_Chest = swing(s.m_Chest);
    s.m_Neck = swing(s.m_Neck);
    s.m_Head = swing(s.m_Head);
    // The lean is added so that the head turns with the neck instead of staying level while its
    // centre moves.
    s.m_HeadTilt = p.m_HeadTilt + p.m_Lean;
    // The leg tops are taken after the swing, so the front legs follow the leaning chest. The feet
    // below ignore the lean and stay planted on the table.
    s.m_LegTop[0] = gAdd(s.m_Hip, -10, 26);
    s.m_LegTop[1] = gAdd(s.m_Chest, -10, 28);
    s.m_LegTop[2] = gAdd(s.m_Hip, 10, 28);
    s.m_LegTop[3] = gAdd(s.m_Chest, 12, 30);
    for (int i = 0; i < 4; ++i)
        s.m_Foot[i] = gBaseFeet[i];
    // Sitting folds the hind legs: the feet come forward under the hip.
    s.m_Foot[0] = gLerp(gBaseFeet[0], {322, 244}, sit);
    s.m_Foot[2] = gLerp(gBaseFeet[2], {338, 248}, sit);
    // At paw 1 the near front foot is lifted from 284, 246 to 232, 196, in front of the chest.
    s.m_Foot[3] = gLerp(gBaseFeet[3], {232, 196}, p.m_Paw);
    // The tail stands up over the rump and wags inside the body's box.
    s.m_TailBase = gAdd(s.m_Hip, 6 - 2 * sit, -20 + 20 * sit);
    // At rest -104 degrees points up and slightly forward: the tip lies about 11 left of the base
    // and 43 above it. Sitting adds 52 degrees, which tips the tail backwards, and m_Tail swings
    // it around that direction.
    const double tailAngle = gRad(-104 + 52 * sit + p.m_Tail);
    s.m_TailTip = gAdd(s.m_TailBase, std::cos(tailAngle) * 44, std::sin(tailAngle) * 44);
    // The offset of the whole dog comes last and must reach each of the 14 points, feet included.
    // A joint added to cSkeleton but not to this list would stay behind when the dog moves.
    cPt* all[] = {&s.m_Head,    &s.m_Neck,      &s.m_Chest,     &s.m_Hip,       &s.m_TailBase,
                  &s.m_TailTip, &s.m_LegTop[0], &s.m_LegTop[1], &s.m_LegTop[2], &s.m_LegTop[3],
                  &s.m_Foot[0], &s.m_Foot[1],   &s.m_Foot[2],   &s.m_Foot[3]};
    for (cPt* q : all)
        *q = gAdd(*q, p.m_Dx, p.m_Dy);
    return s;
}

bool gIsNaked(const cPoodlePose& p)
{
    return p.m_Hair == cFur::hrNaked;
}

// The x-ray look wins over the hair state. Half shaved dogs get fur colours here, so code that
// draws their bare parts has to pick the skin colours itself.
const cFurColours& gFurOf(const cPoodlePose& p, bool far)
{
    if (p.m_XRay)
        return gXRay;
    if (gIsNaked(p))
        return far ? gSkinFar : gSkinNear;
    return far ? gFurFar : gFurNear;
}

// A pom stretched along the segment a-b (a fluffy leg or tail).
void gPomAlong(cairo_t* cr, cPt a, cPt b, double radius, unsigned seed, cFur::EHair hair, const cFurColours& colours)
{
    const double len = std::hypot(b.m_X - a.m_X, b.m_Y - a.m_Y);
    cairo_save(cr);
    cairo_translate(cr, (a.m_X + b.m_X) / 2, (a.m_Y + b.m_Y) / 2);
    cairo_rotate(cr, std::atan2(b.m_Y - a.m_Y, b.m_X - a.m_X));
    // The pom reaches 0.7 of its radius past both ends so that it merges with its neighbours. A
    // segment of 70 with radius 14 gives a half length of 35 + 9.8 = 44.8.
    gDrawPom(cr, {0, 0, len / 2 + radius * 0.7, radius, seed}, hair, colours);
    cairo_restore(cr);
}

// Skin: shapes whose union gets one outline (all outlines first, then all fills).
struct cSkinShape
{
    cPt m_A, m_B;
    double m_Width; // a capsule from A to B; A = B gives a circle
};

void gSkinUnion(cairo_t* cr, const cSkinShape* shapes, int n, const cFurColours& colours)
{
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Each pass covers all shapes before the next begins. The outline is 4 wider than the fill and
    // so leaves a rim of 2 around the union, while lines inside it are painted over. Looping over
    // the shapes first would bring the seams back.
    for (int pass = 0; pass < 3; ++pass)
        for (int i = 0; i < n; ++i)
        {
            const cSkinShape& s = shapes[i];
            cairo_new_path(cr);
            cairo_move_to(cr, s.m_A.m_X, s.m_A.m_Y);
            // The tiny offset gives the line a length and a direction even where A equals B; the
            // round caps then make it a disc.
            cairo_line_to(cr, s.m_B.m_X + 0.01, s.m_B.m_Y);
            if (pass == 0)
            {
                gColour(cr, colours.m_Line);
                cairo_set_line_width(cr, s.m_Width + 4);
            }
            else if (pass == 1)
            {
                gColour(cr, colours.m_Fill);
                cairo_set_line_width(cr, s.m_Width);
            }
            else
            {
                // Soft shade along the lower side.
                cairo_new_path(cr);
                // The shade stays inside the fill: at width 50 it is moved down 11 and drawn 25
                // wide, so its lower edge lies 23.5 from the middle, short of the fill's 25.
                cairo_move_to(cr, s.m_A.m_X, s.m_A.m_Y + s.m_Width * 0.22);
                cairo_line_to(cr, s.m_B.m_X + 0.01, s.m_B.m_Y + s.m_Width * 0.22);
                gColour(cr, colours.m_Curl, 0.35);
                cairo_set_line_width(cr, s.m_Width * 0.5);
            }
            cairo_stroke(cr);
        }
    cairo_restore(cr);
}

void gLeg(cairo_t* cr, const cPoodlePose& p, const cSkeleton& s, int leg)
{
    const bool far = leg < 2;
    const cFurColours& colours = gFurOf(p, far);
    const cPt top = s.m_LegTop[leg], foot = s.m_Foot[leg];
    // Legs keep their fur only when the hair is full or spiky.
    if (p.m_Hair != cFur::hrFull && p.m_Hair != cFur::hrSpiky)
    {
        // Shaved legs; half shaved ones keep a pom at the foot.
        const cFurColours& skin = p.m_XRay ? gXRay : far ? gSkinFar : gSkinNear;
        // The leg itself and a short paw, which sticks out further to the front than to the back.
        const cSkinShape shapes[] = {{top, foot, 11}, {gAdd(foot, -5, 1), gAdd(foot, 3, 1), 10}};
        gSkinUnion(cr, shapes, 2, skin);
        // The foot pom is drawn with full hair although the pose says half shaved, since this tuft
        // is what the shaver left.
        if (p.m_Hair == cFur::hrRidge)
            gDrawPom(cr, {foot.m_X - 1, foot.m_Y - 8, 15, 11, 50u + leg}, cFur::hrFull, colours);
        return;
    }
    // The leg pom ends 14 above the foot, and the foot pom drawn next hides the joint. Adding the
    // leg number to the seed gives each leg its own.
    gPomAlong(cr, top, gAdd(foot, 0, -14), 14, 40 + leg, p.m_Hair, colours);
    gDrawPom(cr, {foot.m_X - 1, foot.m_Y - 7, 16, 12, 50u + leg}, p.m_Hair, colours);
}

void gSittingThigh(cairo_t* cr, const cPoodlePose& p, const cSkeleton& s)
{
    // Below this the standing leg is enough. In gDrawHocken the thigh first shows in frame 4,
    // where the eased sit is about 0.42; frame 3 only reaches 0.26.
    if (p.m_Sit < 0.3)
        return;
    const cPt thigh = gLerp(s.m_Hip, s.m_Foot[2], 0.45);
    if (gIsNaked(p))
    {
        const cSkinShape shape{gAdd(thigh, 6, -6), gAdd(thigh, -4, 8), 30};
        gSkinUnion(cr, &shape, 1, gFurOf(p, false));
        return;
    }
    // The thigh grows with the sit but does not start from nothing: the radii are about 14 and 13
    // at sit 0.3, and 32 and 30 at sit 1.
    gDrawPom(cr, {thigh.m_X, thigh.m_Y, 26 * p.m_Sit + 6, 24 * p.m_Sit + 6, 61}, p.m_Hair, gFurOf(p, false));
}

void gBody(cairo_t* cr, const cPoodlePose& p, const cSkeleton& s)
{
    // Paint order gives the depth: far legs, torso, near hind leg, the thigh over it, and the near
    // front leg on top.
    for (int leg = 0; leg < 2; ++leg)
        gLeg(cr, p, s, leg);
    const cPt waist = gLerp(s.m_Chest, s.m_Hip, 0.55);
    if (gIsNaked(p))
    {
        // Trunk, chest, neck and rump go into a single gSkinUnion call so that one outline runs
        // around all of them.
        const cSkinShape torso[] = {
            {gAdd(s.m_Chest, 0, 4), gAdd(s.m_Hip, 0, -2), 50},
            {gAdd(s.m_Chest, -4, 2), gAdd(s.m_Chest, -4, 2), 58},
            {gAdd(s.m_Chest, -2, -8), gAdd(s.m_Neck, 2, -6), 30},
            {s.m_Hip, s.m_Hip, 50},
        };
        gSkinUnion(cr, torso, 4, gFurOf(p, false));
        // Ribs and a belly fold show through the bare skin.
        cairo_save(cr);
        gColour(cr, p.m_XRay ? gXRay.m_Curl : gSkinShade);
        cairo_set_line_width(cr, 1.4);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        for (int i = 0; i < 3; ++i)
        {
            // The waist is itself only 0.55 of the way to the hip, so the three ribs sit at about
            // 0.19, 0.31 and 0.43 between chest and hip.
            const cPt r = gLerp(s.m_Chest, waist, 0.35 + i * 0.22);
            cairo_new_path(cr);
            cairo_arc(cr, r.m_X + 6, r.m_Y - 4, 14, M_PI * 0.55, M_PI * 0.95);
            cairo_stroke(cr);
        }
        cairo_restore(cr);
    }
    else
    {
        // Painted from the rear forwards, so the chest overlaps waist and hip, and the neck
        // overlaps the chest.
        gDrawPom(cr, {waist.m_X, waist.m_Y + 2, 36, 32, 11}, p.m_Hair, gFurOf(p, false));
        gDrawPom(cr, {s.m_Hip.m_X - 2, s.m_Hip.m_Y, 40, 38, 12}, p.m_Hair, gFurOf(p, false));
        gDrawPom(cr, {s.m_Chest.m_X, s.m_Chest.m_Y, 47, 44, 13}, p.m_Hair, gFurOf(p, false));
        gDrawPom(cr, {s.m_Neck.m_X + 2, s.m_Neck.m_Y, 29, 30, 14}, p.m_Hair, gFurOf(p, false));
    }
    gLeg(cr, p, s, 2);
    gSittingThigh(cr, p, s);
    gLeg(cr, p, s, 3);
}

void gTail(cairo_t* cr, const cPoodlePose& p, const cSkeleton& s)
{
    if (p.m_Hair == cFur::hrNaked || p.m_Hair == cFur::hrRidge)
    {
        const cSkinShape shapes[] = {{s.m_TailBase, s.m_TailTip, 9}};
        // The skin is chosen directly because gFurOf would return fur colours for the half shaved
        // tail.
        gSkinUnion(cr, shapes, 1, p.m_XRay ? gXRay : gSkinNear);
        if (p.m_Hair == cFur::hrRidge)
            gDrawPom(cr, {s.m_TailTip.m_X, s.m_TailTip.m_Y, 17, 16, 22}, cFur::hrFull, gFurOf(p, false));
        return;
    }
    // The thin part covers 0.7 of the tail's 44, about 31. The pom at the tip has a radius of 19
    // and reaches back to 25, so no gap shows between them.
    gPomAlong(cr, s.m_TailBase, gLerp(s.m_TailBase, s.m_TailTip, 0.7), 8, 21, p.m_Hair, gFurOf(p, false));
    gDrawPom(cr, {s.m_TailTip.m_X, s.m_TailTip.m_Y, 19, 18, 22}, p.m_Hair, gFurOf(p, false));
}

void gEye(cairo_t* cr, const cPoodlePose& p, double x, double y)
{
    const uint32_t ink = p.m_XRay ? gXRay.m_Line : 0x231815;
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    gColour(cr, ink);
    cairo_set_line_width(cr, 2.2);
    // Angles run clockwise on screen. The closed eye is therefore the lower part of a circle, a
    // sagging lid, and the happy eye the upper part, an arch.
    switch (p.m_Eyes)
    {
    case cPoodlePose::eyClosed:
        cairo_arc(cr, x, y - 2, 5, M_PI * 0.15, M_PI * 0.85);
        cairo_stroke(cr);
        break;
    case cPoodlePose::eyHappy:
        cairo_arc(cr, x, y + 3, 5, M_PI * 1.15, M_PI * 1.85);
        cairo_stroke(cr);
        break;
    case cPoodlePose::eyWide:
        gEllipsePath(cr, x, y, 7, 8);
        gFillStroke(cr, 0xffffff, ink, 1.6, false);
        gEllipsePath(cr, x - 1, y, 2.5, 2.8);
        gColour(cr, ink);
        cairo_fill(cr);
        break;
    // Open, angry and sad eyes share the pupil with its highlight and differ only in the brow.
    default:
        gEllipsePath(cr, x, y, 4.2, 5.6);
        gColour(cr, ink);
        cairo_fill(cr);
        gEllipsePath(cr, x - 1.4, y - 2, 1.4, 1.6);
        gColour(cr, 0xffffff);
        cairo_fill(cr);
        // Brows tell the mood: slanting down to the nose when angry, up when sad.
        if (p.m_Eyes != cPoodlePose::eyOpen)
        {
            // The end at x - 7 is nearer the nose. An angry brow runs from y - 5 there up to y -
            // 12 at the far end, a sad one from y - 12 down to y - 8.5.
            const double inner = p.m_Eyes == cPoodlePose::eyAngry ? 4 : -3;
            cairo_move_to(cr, x - 7, y - 9 + inner);
            cairo_line_to(cr, x + 6, y - 10 - inner * 0.5);
            gColour(cr, ink);
            cairo_set_line_width(cr, 2.4);
            cairo_stroke(cr);
        }
        break;
    }
    cairo_restore(cr);
}

void gMouth(cairo_t* cr, const cPoodlePose& p, bool naked)
{
    const uint32_t ink = p.m_XRay ? gXRay.m_Line : 0x3a1a16;
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // A howling mouth is finished here, so the pose's teeth and tongue have no effect. The radius
    // runs from 2 to 8 as m_Mouth goes from 0 to 1.
    if (p.m_Howl)
    {
        // A round "oo" at the front of the muzzle.
        const double r = 2 + p.m_Mouth * 6;
        gEllipsePath(cr, -45, 24, r * 0.8, r);
        gFillStroke(cr, 0x7a1f2a, ink, 1.8, false);
        cairo_restore(cr);
        return;
    }
    const double open = p.m_Mouth * 14;
    // The bare muzzle is slimmer than the furry one, so its mouth sits 3 higher.
    const double y0 = naked ? 22 : 25;
    // An m_Mouth below about 0.07 opens less than one unit and is drawn as a plain closed line,
    // without teeth even if the pose asks for them.
    if (open < 1)
    {
        cairo_move_to(cr, -44, y0);
        cairo_curve_to(cr, -36, y0 + 4, -28, y0 + 3, -22, y0 - 1);
        gColour(cr, ink);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    else
    {
        cairo_move_to(cr, -47, y0 - 2);
        cairo_curve_to(cr, -37, y0 + 1, -28, y0 + 1, -19, y0);
        cairo_curve_to(cr, -25, y0 + open, -40, y0 + open + 2, -45, y0 + open * 0.5);
        cairo_close_path(cr);
        gFillStroke(cr, 0x7a1f2a, ink, 2, false);
        if (p.m_Teeth)
        {
            // The four triangles form one path and are filled together. The last starts at x -24
            // and ends at -19, just at the corner of the mouth.
            for (int i = 0; i < 4; ++i)
            {
                const double x = -42 + i * 6;
                cairo_move_to(cr, x, y0 - 0.5);
                cairo_line_to(cr, x + 2.5, y0 + 5);
                cairo_line_to(cr, x + 5, y0);
                cairo_close_path(cr);
            }
            gFillStroke(cr, 0xffffff, ink, 1, false);
        }
    }
    if (p.m_Tongue > 0)
    {
        // Any tongue above 0 shows at least 8 of length, growing to 26 at m_Tongue 1. It is drawn
        // for a closed mouth too.
        const double len = 8 + p.m_Tongue * 18;
        cairo_new_path(cr);
        cairo_move_to(cr, -37, y0 + open * 0.4);
        cairo_curve_to(cr, -39, y0 + len, -27, y0 + len + 2, -26, y0 + open * 0.4);
        cairo_close_path(cr);
        gFillStroke(cr, 0xf07a8a, 0x8a2a36, 1.8, false);
        cairo_move_to(cr, -31.5, y0 + open * 0.4 + 2);
        cairo_line_to(cr, -32, y0 + len - 4);
        gColour(cr, 0xc84a5e);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

// The head in its own coordinates: centred on 0, 0, muzzle to the left.
void gHeadLocal(cairo_t* cr, const cPoodlePose& p)
{
    const cFurColours& fur = gFurOf(p, false);
    const uint32_t noseInk = p.m_XRay ? gXRay.m_Line : 0x231815;
    if (gIsNaked(p))
    {
        // A round skull and a narrower muzzle, joined under one outline.
        const cSkinShape skull[] = {{{0, 2}, {0, 2}, 50}, {{-6, 12}, {-40, 14}, 21}};
        gSkinUnion(cr, skull, 2, fur);
        gMouth(cr, p, true);
        gEye(cr, p, -14, 0);
        gEllipsePath(cr, -46, 11, 5.5, 5);
        gFillStroke(cr, noseInk, noseInk, 1, false);
        // One lonely curl left on top, and the bare ear flap.
        cairo_new_path(cr);
        cairo_arc(cr, 4, -26, 4, M_PI * 0.2, M_PI * 1.8);
        gColour(cr, gFurCurl);
        cairo_set_line_width(cr, 1.6);
        cairo_stroke(cr);
        cairo_save(cr);
        cairo_translate(cr, 12, 4);
        // The bare ear hangs 10 degrees further forward than the furry one at the same m_Ear.
        cairo_rotate(cr, gRad(10 + p.m_Ear));
        const cSkinShape ear[] = {{{4, 6}, {6, 26}, 16}};
        gSkinUnion(cr, ear, 1, fur);
        cairo_restore(cr);
        return;
    }
    // The tuft on top goes first, so the head pom covers its lower edge; the muzzle then lies over
    // both.
    gDrawPom(cr, {4, -36, 28, 24, 1}, p.m_Hair, fur);
    gDrawPom(cr, {0, 0, 34, 32, 2}, p.m_Hair, fur);
    if (p.m_Hair == cFur::hrRidge)
    {
        // The muzzle is the first thing a groomer shaves.
        const cSkinShape snout[] = {{{-14, 13}, {-41, 13}, 21}};
        gSkinUnion(cr, snout, 1, p.m_XRay ? gXRay : gSkinNear);
    }
    else
        gDrawPom(cr, {-30, 15, 20, 14, 3}, p.m_Hair, fur);
    gMouth(cr, p, false);
    gEye(cr, p, -14, -1);
    // Nose and highlight come after the muzzle, which would otherwise cover them.
    gEllipsePath(cr, -48, 9, 6, 5.5);
    gFillStroke(cr, noseInk, noseInk, 1, false);
    gEllipsePath(cr, -49.5, 7.5, 1.8, 1.4);
    gColour(cr, 0xffffff, 0.8);
    cairo_fill(cr);
    // Both ear poms turn about one point at the top of the ear and swing as a single flap. A
    // positive m_Ear moves the lower end towards the muzzle, a negative one throws it back.
    cairo_save(cr);
    cairo_translate(cr, 14, 6);
    cairo_rotate(cr, gRad(p.m_Ear));
    gDrawPom(cr, {4, 14, 17, 18, 4}, p.m_Hair, fur);
    gDrawPom(cr, {7, 38, 16, 16, 5}, p.m_Hair, fur);
    cairo_restore(cr);
}

void gHead(cairo_t* cr, const cPoodlePose& p, const cSkeleton& s)
{
    cairo_save(cr);
    // Moving first and turning second makes the head rotate about its own centre. gSkeletonBones
    // and gDrawPoodle repeat these two steps for the skull, the puffs and the rings, so a change
    // here has to be made there as well.
    cairo_translate(cr, s.m_Head.m_X, s.m_Head.m_Y);
    cairo_rotate(cr, gRad(s.m_HeadTilt));
    gHeadLocal(cr, p);
    cairo_restore(cr);
}

void gBone(cairo_t* cr, cPt a, cPt b, double width)
{
    gCapsule(cr, a.m_X, a.m_Y, b.m_X, b.m_Y, width, 0xfff6d8, 0xd8c890, 0.8);
    // The knobs are wider than the shaft: a bone of width 3 gets ends of radius 2.7.
    for (cPt end : {a, b})
    {
        gEllipsePath(cr, end.m_X, end.m_Y, width * 0.9, width * 0.9);
        gFillStroke(cr, 0xfff6d8, 0xd8c890, 0.8, false);
    }
}

void gSkeletonBones(cairo_t* cr, const cPoodlePose& p, const cSkeleton& s)
{
    // The bones follow the same part flags as the fur, so a picture of a single part shows only
    // the bones that belong to it.
    if (p.m_Parts & cPoodlePose::ptBody)
    {
        for (int leg = 0; leg < 4; ++leg)
            gBone(cr, s.m_LegTop[leg], gAdd(s.m_Foot[leg], 0, -6), 3);
        gBone(cr, s.m_Neck, s.m_Chest, 3.5);
        gBone(cr, s.m_Chest, s.m_Hip, 3.5);
        cairo_save(cr);
        gColour(cr, 0xfff6d8);
        cairo_set_line_width(cr, 3);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        for (int i = 0; i < 4; ++i)
        {
            // Four ribs at 0.1, 0.26, 0.42 and 0.58 of the way from chest to hip.
            const cPt r = gLerp(s.m_Chest, s.m_Hip, 0.1 + i * 0.16);
            cairo_new_path(cr);
            cairo_arc(cr, r.m_X, r.m_Y + 4, 20, M_PI * 0.15, M_PI * 0.85);
            cairo_stroke(cr);
        }
        cairo_restore(cr);
    }
    if (p.m_Parts & cPoodlePose::ptTail)
        gBone(cr, s.m_TailBase, s.m_TailTip, 2.5);
    if (p.m_Parts & cPoodlePose::ptHead)
    {
        cairo_save(cr);
        cairo_translate(cr, s.m_Head.m_X, s.m_Head.m_Y);
        cairo_rotate(cr, gRad(s.m_HeadTilt));
        // Skull, jaw and eye socket in head coordinates, with the muzzle to the left as in
        // gHeadLocal.
        gEllipsePath(cr, 2, -2, 20, 18);
        gFillStroke(cr, 0xfff6d8, 0xd8c890, 1, false);
        gRoundRectPath(cr, -44, 4, 36, 14, 6);
        gFillStroke(cr, 0xfff6d8, 0xd8c890, 1, false);
        gEllipsePath(cr, -10, -3, 6, 7);
        gColour(cr, 0x231815);
        cairo_fill(cr);
        cairo_restore(cr);
    }
}

void gLightning(cairo_t* cr, cRandom& random, double x, double y, double len, double angle)
{
    cairo_new_path(cr);
    cairo_move_to(cr, x, y);
    const int steps = 4;
    for (int i = 1; i <= steps; ++i)
    {
        // Odd steps go to one side of the bolt's direction and even ones to the other, which makes
        // the zigzag. A length of 20 puts the corners at 5, 10, 15 and 20 along it.
        const double d = len * i / steps, side = (i % 2 ? 1 : -1) * random.Range(3, 6);
        cairo_line_to(cr, x + std::cos(angle) * d - std::sin(angle) * side,
                      y + std::sin(angle) * d + std::cos(angle) * side);
    }
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
    gColour(cr, 0xe06a10);
    cairo_set_line_width(cr, 5);
    // The path is kept so that the thin yellow core can follow the wide orange stroke exactly; the
    // rim that remains is 1.3 on each side.
    cairo_stroke_preserve(cr);
    gColour(cr, 0xfff27a);
    cairo_set_line_width(cr, 2.4);
    cairo_stroke(cr);
}

void gShockSparks(cairo_t* cr, unsigned seed)
{
    // Bolts leap outward from the body's outline.
    cRandom random(seed);
    const cPt centre{295, 135};
    for (int i = 0; i < 9; ++i)
    {
        // The bolts are 40 degrees apart and each may stray by about 17, less than half that step,
        // so neighbours keep their order around the dog.
        const double a = 2 * M_PI * i / 9 + random.Range(-0.3, 0.3);
        const double r = random.Range(92, 104);
        const cPt from{centre.m_X + std::cos(a) * r, centre.m_Y + std::sin(a) * r * 0.95};
        gLightning(cr, random, from.m_X, from.m_Y, random.Range(14, 24), a);
    }
}

void gCoughPuff(cairo_t* cr, const cPoodlePose& p)
{
    if (p.m_Puff <= 0)
        return;
    // In head coordinates: little clouds and a curl of hair in front of the mouth.
    const double k = p.m_Puff;
    const double puffs[3][3] = {{-58, 28, 7}, {-66, 18, 5}, {-64, 37, 4.5}};
    for (const auto& q : puffs)
    {
        // As k grows, the clouds swell and drift away from the mouth: at 1.4 the first one has
        // moved from x -58 to -62.2 and its radius from 7 to 9.8.
        gPomPath(cr, q[0] - k * 3, q[1], q[2] * k, q[2] * k, 7, q[0]);
        gFillStroke(cr, 0xf2efe8, 0x8a847a, 1.4);
    }
    cairo_new_path(cr);
    // The angles are in radians, so 0 to 4.5 is a little under three quarters of a circle.
    cairo_arc(cr, -56 - k * 4, 8, 3.5, 0, 4.5);
    gColour(cr, gFurCurl);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
}

void gMotionLines(cairo_t* cr, const cPoodlePose& p, const cSkeleton& s)
{
    // The sign of m_Motion picks the side the lines appear on, and 0 turns them off.
    if (p.m_Motion == 0)
        return;
    cairo_save(cr);
    gColour(cr, 0x6a5a4a);
    cairo_set_line_width(cr, 2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    const double side = p.m_Motion;
    const cPt anchors[] = {s.m_Head, s.m_Chest, gAdd(s.m_Neck, 0, -10)};
    for (int i = 0; i < 3; ++i)
    {
        // The chest is wider, so its line stands 50 out instead of 42. The head's line is moved up
        // by 8 and the neck's down by 8 to keep the three apart.
        const double x = anchors[i].m_X + side * (i == 1 ? 50 : 42), y = anchors[i].m_Y + (i - 1) * 8;
        cairo_new_path(cr);
        // The arc's centre lies 14 inwards with a radius of 14, so the middle of the line is
        // exactly at x and it bulges away from the dog.
        cairo_arc(cr, x - side * 14, y, 14, side > 0 ? -0.6 : M_PI - 0.6, side > 0 ? 0.6 : M_PI + 0.6);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

void gHowlRings(cairo_t* cr, const cPoodlePose& p)
{
    // Rings wait until the mouth is well open. In gDrawHeadHowl that is from frame 5, where the
    // eased value is about 0.68; frame 4 gives 0.5.
    if (!p.m_Howl || p.m_Mouth < 0.6)
        return;
    cairo_save(cr);
    gColour(cr, 0x6a4a3a);
    cairo_set_line_width(cr, 2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 2; ++i)
    {
        cairo_new_path(cr);
        // Same centre as the round mouth in gMouth. At m_Mouth 1 the rings have radii 9 and 14 and
        // clear its 8. The angles cover the eighth of a circle from upper left to straight up.
        cairo_arc(cr, -45, 24, 7 + i * 5 + p.m_Mouth * 2, M_PI * 1.25, M_PI * 1.5);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}
}

void gDrawPoodle(cairo_t* cr, const cPoodlePose& pose)
{
    // All joints are placed even when only one part is drawn, so a head, body or tail painted
    // alone lies where it would on the whole dog.
    const cSkeleton s = gPoseSkeleton(pose);
    if (pose.m_Parts & cPoodlePose::ptTail)
        gTail(cr, pose, s);
    if (pose.m_Parts & cPoodlePose::ptBody)
        gBody(cr, pose, s);
    if (pose.m_Parts & cPoodlePose::ptHead)
    {
        gHead(cr, pose, s);
        // gHead has restored its own transform by now, so puffs and rings need the head
        // coordinates set up again.
        cairo_save(cr);
        cairo_translate(cr, s.m_Head.m_X, s.m_Head.m_Y);
        cairo_rotate(cr, gRad(s.m_HeadTilt));
        gCoughPuff(cr, pose);
        gHowlRings(cr, pose);
        cairo_restore(cr);
    }
    // The bones come after fur and skin because they have to show on top of them.
    if (pose.m_XRay)
        gSkeletonBones(cr, pose, s);
    if (pose.m_Parts & cPoodlePose::ptBody)
        gMotionLines(cr, pose, s);
    // The number is both switch and seed: 0 means no sparks, anything else also chooses their
    // pattern.
    if (pose.m_Sparks)
        gShockSparks(cr, pose.m_Sparks);
}

namespace
{
double gEase(double t)
{
    return t * t * (3 - 2 * t);
}

// Sets the parts and the hair; the remaining fields keep the values cPoodlePose starts with, and
// callers change only what their frame needs.
cPoodlePose gPose(int parts, cFur::EHair hair)
{
    cPoodlePose p;
    p.m_Parts = parts;
    p.m_Hair = hair;
    return p;
}
}

void gDrawElectroDog(cairo_t* cr, int frame)
{
    // Flashing between fur on end and an x-ray of the bones.
    cPoodlePose p = gPose(cPoodlePose::ptAll, cFur::hrSpiky);
    // Even frames show the fur and odd ones the bones.
    p.m_XRay = frame % 2 == 1;
    p.m_Eyes = cPoodlePose::eyWide;
    p.m_Mouth = 0.7;
    p.m_Teeth = true;
    p.m_Tail = 20;
    p.m_Ear = -35;
    // The remainder is taken first and then doubled, so the dog jumps through offsets of -3, -1
    // and 1.
    p.m_Dy = -3 + frame % 3 * 2;
    // Never 0, so sparks show in each frame, and the seed changes from one frame to the next.
    p.m_Sparks = 100 + frame;
    gDrawPoodle(cr, p);
}

void gDrawHocken(cairo_t* cr, int frame)
{
    cPoodlePose p = gPose(cPoodlePose::ptAll, cFur::hrRidge);
    // Frame 9 gives exactly 1, the fully seated dog. The head, mouth and tongue follow the same
    // eased value.
    const double t = gEase(frame / 9.0);
    p.m_Sit = t;
    p.m_HeadTilt = 8 * t;
    p.m_Eyes = frame > 5 ? cPoodlePose::eyHappy : cPoodlePose::eyOpen;
    p.m_Mouth = 0.3 * t;
    p.m_Tongue = 0.4 * t;
    gDrawPoodle(cr, p);
}

void gDrawHeadBase(cairo_t* cr, int)
{
    // The frame number is ignored: this is a still picture, as are the next four.
    gDrawPoodle(cr, gPose(cPoodlePose::ptHead, cFur::hrFull));
}

void gDrawHeadRidge(cairo_t* cr, int)
{
    gDrawPoodle(cr, gPose(cPoodlePose::ptHead, cFur::hrRidge));
}

void gDrawBodyBase(cairo_t* cr, int)
{
    gDrawPoodle(cr, gPose(cPoodlePose::ptBody, cFur::hrFull));
}

void gDrawBodyRidge(cairo_t* cr, int)
{
    gDrawPoodle(cr, gPose(cPoodlePose::ptBody, cFur::hrRidge));
}

void gDrawBodyNaked(cairo_t* cr, int)
{
    gDrawPoodle(cr, gPose(cPoodlePose::ptBody, cFur::hrNaked));
}

void gDrawHeadPanting(cairo_t* cr, int frame)
{
    cPoodlePose p = gPose(cPoodlePose::ptHead, cFur::hrFull);
    // Runs evenly from 0 to 1 at frame 5, which opens the mouth from 0.45 to 0.7 and brings the
    // tongue from 0.3 to its full length.
    const double t = frame / 5.0;
    p.m_Mouth = 0.45 + 0.25 * t;
    p.m_Tongue = 0.3 + 0.7 * t;
    p.m_HeadDy = 1.5 * t;
    p.m_Eyes = frame >= 3 ? cPoodlePose::eyHappy : cPoodlePose::eyOpen;
    gDrawPoodle(cr, p);
}

void gDrawGrowl(cairo_t* cr, int frame)
{
    cPoodlePose p = gPose(cPoodlePose::ptAll, cFur::hrRidge);
    const double t = gEase(frame / 6.0);
    p.m_Crouch = 0.6 * t;
    p.m_HeadTilt = -6 * t;
    p.m_Eyes = frame >= 1 ? cPoodlePose::eyAngry : cPoodlePose::eyOpen;
    p.m_Mouth = 0.5 * t;
    // Frame 2 is the first in which the mouth is open enough for teeth: it is 0.13 there, but only
    // about 0.04 in frame 1.
    p.m_Teeth = frame >= 2;
    p.m_Ear = -18 * t;
    p.m_Tail = -25 * t;
    gDrawPoodle(cr, p);
}

void gDrawPawing(cairo_t* cr, int frame)
{
    cPoodlePose p = gPose(cPoodlePose::ptHead | cPoodlePose::ptBody, cFur::hrRidge);
    // The squared sine rises and falls once over 5.5 frames. The paw is on the table in frame 0,
    // highest in frame 3 at about 0.98 and almost down again in frame 5 at 0.08, so the happy eyes
    // show only in frames 2 and 3.
    const double lift = std::pow(std::sin(M_PI * frame / 5.5), 2);
    p.m_Paw = lift;
    p.m_HeadTilt = -8 * lift;
    p.m_Lean = -3 * lift;
    p.m_Eyes = lift > 0.6 ? cPoodlePose::eyHappy : cPoodlePose::eyOpen;
    p.m_Mouth = 0.3 * lift;
    p.m_Tongue = 0.3 * lift;
    gDrawPoodle(cr, p);
}

void gDrawCough(cairo_t* cr, int frame)
{
    // Two small coughs and a big one, then back to rest.
    struct cBeat
    {
        double m_Dx, m_Dy, m_Tilt, m_Mouth, m_Puff;
        cPoodlePose::EEyes m_Eyes;
    };
    // One entry per frame, so frame must stay within 0 to 15. The head jerks forward and the mouth
    // opens fully in entries 3, 8 and 13, and the puff keeps growing for one or two frames after
    // that, while the mouth is already closing.
    constexpr cBeat beats[16] = {
        {0, 0, 0, 0, 0, cPoodlePose::eyOpen},        {2, -2, 6, 0, 0, cPoodlePose::eyOpen},
        {3, -4, 12, 0.2, 0, cPoodlePose::eyClosed},  {-8, 6, -12, 1, 0.5, cPoodlePose::eyClosed},
        {-6, 5, -8, 0.8, 1, cPoodlePose::eyClosed},  {-2, 2, -3, 0.3, 1.2, cPoodlePose::eyOpen},
        {2, -2, 6, 0.1, 0, cPoodlePose::eyOpen},     {4, -4, 12, 0.2, 0, cPoodlePose::eyClosed},
        {-8, 6, -12, 1, 0.6, cPoodlePose::eyClosed}, {-6, 5, -8, 0.7, 1.1, cPoodlePose::eyClosed},
        {-2, 2, -2, 0.2, 1.3, cPoodlePose::eySad},   {3, -3, 8, 0.2, 0, cPoodlePose::eyClosed},
        {5, -6, 16, 0.3, 0, cPoodlePose::eyClosed},  {-10, 8, -16, 1, 0.9, cPoodlePose::eyClosed},
        {-5, 4, -6, 0.6, 1.4, cPoodlePose::eySad},   {0, 0, 0, 0.2, 0, cPoodlePose::eyOpen},
    };
    const cBeat& b = beats[frame];
    cPoodlePose p = gPose(cPoodlePose::ptAll, cFur::hrFull);
    p.m_HeadDx = b.m_Dx;
    p.m_HeadDy = b.m_Dy;
    p.m_HeadTilt = b.m_Tilt;
    p.m_Mouth = b.m_Mouth;
    p.m_Puff = b.m_Puff;
    p.m_Eyes = b.m_Eyes;
    // The dog ducks slightly while a puff is out: 0.12 lowers the head by about 4.6 and the chest
    // by about 1.9.
    p.m_Crouch = b.m_Puff > 0 ? 0.12 : 0;
    p.m_Tongue = frame == 15 ? 0.3 : 0;
    gDrawPoodle(cr, p);
}

void gDrawShake(cairo_t* cr, int frame)
{
    cPoodlePose p = gPose(cPoodlePose::ptHead | cPoodlePose::ptBody, cFur::hrFull);
    // Frames 0, 1 and 2 become -1, 0 and 1: one side, the middle, the other side.
    const int side = frame - 1;
    p.m_Lean = 4.0 * side;
    // The head turns against the body. With the lean added in gPoseSkeleton, the tilt comes to 6
    // degrees the opposite way.
    p.m_HeadTilt = -10.0 * side;
    p.m_Ear = 28.0 * side;
    p.m_Eyes = cPoodlePose::eyClosed;
    // The middle frame borrows side 1, since 0 would leave it without motion lines.
    p.m_Motion = side == 0 ? 1 : side;
    gDrawPoodle(cr, p);
}

void gDrawTailFull(cairo_t* cr, int frame)
{
    cPoodlePose p = gPose(cPoodlePose::ptTail, cFur::hrFull);
    // One full wag takes 10 frames. Frame 10 would equal frame 0, so frame 9 leads back to the
    // start without a jump.
    p.m_Tail = 22 * std::sin(2 * M_PI * frame / 10);
    gDrawPoodle(cr, p);
}

void gDrawTailNaked(cairo_t* cr, int frame)
{
    cPoodlePose p = gPose(cPoodlePose::ptTail, cFur::hrNaked);
    // The same swing as in gDrawTailFull, so the two tails agree frame by frame.
    p.m_Tail = 22 * std::sin(2 * M_PI * frame / 10);
    gDrawPoodle(cr, p);
}

void gDrawWag(cairo_t* cr, int frame)
{
    cPoodlePose p = gPose(cPoodlePose::ptAll, cFur::hrNaked);
    // One phase drives tail, body and head together, so the whole dog sways in time with the wag.
    const double phase = std::sin(2 * M_PI * frame / 10);
    p.m_Tail = 30 * phase;
    p.m_Lean = 2 * phase;
    p.m_HeadTilt = 4 + 3 * phase;
    p.m_Eyes = cPoodlePose::eyHappy;
    p.m_Mouth = 0.45;
    p.m_Tongue = 0.7;
    gDrawPoodle(cr, p);
}

void gDrawHeadHowl(cairo_t* cr, int frame)
{
    cPoodlePose p = gPose(cPoodlePose::ptHead, cFur::hrNaked);
    // Frame 8 gives 1: the muzzle is raised by 38 degrees and the mouth is at its widest.
    const double t = gEase(frame / 8.0);
    p.m_HeadTilt = 38 * t;
    p.m_HeadDy = -4 * t;
    p.m_HeadDx = 4 * t;
    p.m_Howl = true;
    p.m_Mouth = t;
    p.m_Eyes = frame >= 2 ? cPoodlePose::eyClosed : cPoodlePose::eySad;
    p.m_Ear = 20 * t;
    gDrawPoodle(cr, p);
}

void gDrawClouds(cairo_t* cr, int frame)
{
    // Frames 0 and 1 start a cloud, 2 to 5 swirl round and round.
    const bool start = frame < 2;
    // The swirling frames share a seed so that the same bits come back in each of them and only
    // the turn moves them. The two starting frames have a seed each and scatter their bits
    // independently.
    cRandom random(start ? 200 + frame : 210);
    // Frames 2 to 5 turn by 0, 22.5, 45 and 67.5 degrees. Each bit scales this by its own factor,
    // so the cloud does not rotate as a rigid ring.
    const double turn = start ? 0 : (frame - 2) * (M_PI / 2) / 4;
    const cPt centre{gDogBody.CentreX(), gDogBody.CentreY() - 10};
    const int bits = start ? 12 : 26;
    for (int i = 0; i < bits; ++i)
    {
        const double a = random.Range(0, 2 * M_PI) + turn * random.Range(0.7, 1.3);
        // A starting cloud lies closer to the body; the swirl moves further out and has more than
        // twice as many bits.
        const double r = random.Range(start ? 70 : 92, start ? 110 : 122);
        const double x = centre.m_X + std::cos(a) * r * 1.05, y = centre.m_Y + std::sin(a) * r * 0.95;
        const double size = random.Range(4, 9);
        // About one bit in three is a puff, the rest are curls. Neither branch draws another
        // random number, so this choice does not disturb the bits that follow.
        if (random.Below(3) == 0)
        {
            gPomPath(cr, x, y, size, size * 0.85, 7, a);
            gFillStroke(cr, gFur, gInk, 1.4);
        }
        else
        {
            cairo_new_path(cr);
            cairo_arc(cr, x, y, size * 0.6, a, a + 4.2);
            cairo_arc_negative(cr, x + size * 0.9, y, size * 0.4, a + M_PI, a - 0.5);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            gColour(cr, gInk);
            cairo_set_line_width(cr, 4);
            // The dark stroke keeps the path for the fur stroke on top: widths 4 and 2.2 leave an
            // outline of 0.9 on both sides of the curl.
            cairo_stroke_preserve(cr);
            gColour(cr, gFur);
            cairo_set_line_width(cr, 2.2);
            cairo_stroke(cr);
        }
    }
}
