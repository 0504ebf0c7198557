/*
 * Draws the full-screen pictures around the game with cairo: the title menu and its variants, the
 * help page, the score board and the closing screen, plus the smaller loading panel and banner.
 * The variants are not patches: the outer functions set a cTitleView or a lit flag and have the
 * whole picture drawn again, so two variants agree everywhere except in the thing that was
 * changed. That holds because the scattered details come from random generators built with
 * constant seeds. Screens are painted back to front, with gWarmWall first and gVignette near the
 * end, and the dog and plates go on after the vignette to keep their full colour. The font and
 * line settings stay on the cairo context between calls, so text code selects its font before it
 * measures or draws.
 */
#include "screen_art.h"

#include "cartoon.h"
#include "gamegeometry.h"
#include "poodle_art.h"
#include "random.h"
#include "tool_art.h"

#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <cstring>

using namespace gPalette;

namespace
{
// A plate with a word on it: the menu items and the buttons.
struct cPlate
{
    // Held by pointer, so the box has to outlive the plate; the plates in this file point at
    // objects with static lifetime.
    const cBox* m_Box;
    const char* m_Text;
};

// The values index the three colour tables in gDrawPlate, so a new look or a new order needs the
// same change in fills, rims and inks.
enum EPlateLook
{
    plNormal,
    plLit,
    plPressed
};

// Draws the plate 4 pixels inside its box on each side, then fits the word to what is left. The
// corner radius is 45% of the box height but at most 12: a box 24 high gets 10.8, one 40 high gets
// 12.
void gDrawPlate(cairo_t* cr, const cPlate& plate, EPlateLook look)
{
    const cBox& b = *plate.m_Box;
    const double r = std::min(b.m_H * 0.45, 12.0);
    const uint32_t fills[3] = {0xfff0d2, 0xffd23a, 0xff9ab0};
    const uint32_t rims[3] = {0x7a4a2a, 0xc0400a, 0x8a1a3a};
    const uint32_t inks[3] = {0x5a3018, 0x7a1a00, 0x5a0a24};
    // Inset from the box, so a lit plate's edge rows still show the screen.
    gRoundRectPath(cr, b.m_X + 4, b.m_Y + 4, b.m_W - 8, b.m_H - 8, r);
    gFillStroke(cr, fills[look], rims[look], look == plNormal ? 2 : 2.6);
    if (look != plNormal)
    {
        // Lit and pressed plates get a second, pale rim 2.5 pixels inside the first. Its radius is
        // 3 smaller so the two curves run roughly parallel.
        gRoundRectPath(cr, b.m_X + 6.5, b.m_Y + 6.5, b.m_W - 13, b.m_H - 13, r - 3);
        gColour(cr, 0xffffff, 0.6);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
    }
    // The cap of 30 keeps a short word such as "Help" from growing to fill a large plate, while a
    // long one shrinks until it fits the width less 18 and the height less 16.
    const double size = std::min(gFitText(cr, cFontLibrary::fcSansBold, plate.m_Text, b.m_W - 18, b.m_H - 16), 30.0);
    gSelectFont(cr, cFontLibrary::fcSansBold, size);
    gCentredText(cr, plate.m_Text, b.CentreX(), b.CentreY(), inks[look], fills[look], 0);
}

// Paints the backdrop over the whole screen: wall down to floorY, skirting board in the last 10
// pixels above it, floor boards below. It covers whatever was there, so it has to come first. Both
// colours are 0xRRGGBB.
void gWarmWall(cairo_t* cr, uint32_t top, uint32_t bottom, double floorY)
{
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, floorY);
    for (int i = 0; i < 2; ++i)
    {
        const uint32_t c = i ? bottom : top;
        cairo_pattern_add_color_stop_rgb(p, i, ((c >> 16) & 255) / 255.0, ((c >> 8) & 255) / 255.0, (c & 255) / 255.0);
    }
    cairo_rectangle(cr, 0, 0, gScreen.m_W, floorY);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    for (int x = 10; x < gScreen.m_W; x += 44)
    {
        cairo_rectangle(cr, x, 0, 16, floorY);
        gColour(cr, 0xffffff, 0.07);
        cairo_fill(cr);
    }
    // Little paw prints scattered on the wallpaper.
    cRandom random(77);
    for (int i = 0; i < 26; ++i)
    {
        // Separate declarators are evaluated left to right, so the three draws happen in a fixed
        // order. As arguments of one call their order would be up to the compiler.
        const double x = random.Range(10, 630), y = random.Range(10, floorY - 20), a = random.Range(-0.6, 0.6);
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, a);
        gEllipsePath(cr, 0, 3, 4, 3.4);
        // The four toes sit at x -5, -1.7, 1.6 and 4.9; the middle two are raised by 1.5 to follow
        // the curve of the pad.
        for (int k = 0; k < 4; ++k)
            gEllipsePath(cr, -5 + k * 3.3, -3 - (k == 1 || k == 2) * 1.5, 1.6, 1.9);
        gColour(cr, 0xffffff, 0.10);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    cairo_rectangle(cr, 0, floorY - 10, gScreen.m_W, 10);
    gFillStroke(cr, 0xfbefe0, 0x8a6a4a, 1.4, false);
    cairo_pattern_t* f = cairo_pattern_create_linear(0, floorY, 0, gScreen.m_H);
    cairo_pattern_add_color_stop_rgb(f, 0, 0.70, 0.45, 0.26);
    cairo_pattern_add_color_stop_rgb(f, 1, 0.52, 0.31, 0.16);
    cairo_rectangle(cr, 0, floorY, gScreen.m_W, gScreen.m_H - floorY);
    cairo_set_source(cr, f);
    cairo_fill(cr);
    cairo_pattern_destroy(f);
    // The gap between board lines grows by 5 each time, which makes the floor seem to come towards
    // the viewer. With floorY 400 the lines fall at 416, 437, 463 and so on until the screen's
    // bottom edge.
    for (double y = floorY + 16, h = 16; y < gScreen.m_H; h += 5, y += h)
    {
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, gScreen.m_W, y);
    }
    gColour(cr, 0x4a2a10, 0.45);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
}

// Darkens the edges of what is already drawn. Within 180 pixels of (320, 240) nothing changes;
// from there the shade grows to 0.45 at 460. The corner (0, 0) is 400 away, so it gets 0.45 * 220
// / 280, about 0.35. Whatever must keep its exact colours is drawn after this call.
void gVignette(cairo_t* cr)
{
    cairo_pattern_t* p = cairo_pattern_create_radial(320, 240, 180, 320, 240, 460);
    cairo_pattern_add_color_stop_rgba(p, 0, 0.2, 0.05, 0, 0);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.2, 0.05, 0, 0.45);
    cairo_rectangle(cr, 0, 0, gScreen.m_W, gScreen.m_H);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// Big playful lettering: each letter its own colour, bobbing on the line.
void gTitleWord(cairo_t* cr, const char* word, double x, double y, double size)
{
    const uint32_t colours[] = {0xff8aa8, 0xffd24a, 0x7ad8b0, 0xffa85a, 0xb89af0, 0x8ad0f0};
    gSelectFont(cr, cFontLibrary::fcSerifBold, size);
    for (int i = 0; word[i]; ++i)
    {
        const char letter[2] = {word[i], 0};
        const double bob = (i % 2 ? -1 : 1) * size * 0.05, tilt = (i % 2 ? 0.06 : -0.05);
        cairo_save(cr);
        cairo_translate(cr, x, y + bob);
        cairo_rotate(cr, tilt);
        // The same letter in dark brown, shifted by (4, 5), goes first and serves as the shadow
        // under the coloured one.
        gOutlinedText(cr, letter, 4, 5, 0x3a1a10, 0x3a1a10, size * 0.07);
        gOutlinedText(cr, letter, 0, 0, colours[i % 6], 0x3a1a10, size * 0.06);
        cairo_restore(cr);
        // Moves on by the letter's width plus 2% of the size. gWordWidth adds the same gap per
        // letter, so the two must change together or centred titles drift.
        x += gTextWidth(cr, letter) + size * 0.02;
    }
}

// Gives the width gTitleWord will take, including the gap after the last letter, so a caller can
// centre the word by starting half this width to the left. It selects the font itself because the
// measurement depends on it.
double gWordWidth(cairo_t* cr, const char* word, double size)
{
    gSelectFont(cr, cFontLibrary::fcSerifBold, size);
    return gTextWidth(cr, word) + size * 0.02 * std::strlen(word);
}

// --- Title menu ---------------------------------------------------------

const cPlate gMenuPlates[4] = {
    {&gMenuHelp, "Help"}, {&gMenuHigh, "High Scores"}, {&gMenuLeave, "Leave"}, {&gMenuStart, "Start"}};

// Describes one variant of the title screen. The defaults give the plain one, so a caller sets
// just the field that differs.
struct cTitleView
{
    int m_Lit = -1; // menu item drawn lit, -1 none
    // Read only for the plate that m_Lit selects; the others stay plNormal.
    EPlateLook m_LitLook = plLit;
    int m_DogMood = 0; // 0 to 2
    bool m_LampOn = true;
};

// Draws the hanging lamp and its halo. When it is off, the pale halo is swapped for a dark one of
// the same size, so the wall around the lamp dims as well.
void gLamp(cairo_t* cr, bool on)
{
    const double x = 80;
    const cBox& g = gMenuLampGlow;
    // The radius is the shorter distance from the bulb to the right or bottom edge of
    // gMenuLampGlow, less 4. The halo reaches zero strength at that radius, so it has faded out
    // before either edge and leaves no visible seam there.
    const double glowX = x, glowY = 62, glowR = std::min(g.Bottom() - glowY, double(g.Right() - x)) - 4;
    cairo_pattern_t* p = cairo_pattern_create_radial(glowX, glowY, 8, glowX, glowY, glowR);
    if (on)
    {
        cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.95, 0.7, 0.55);
        cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.9, 0.6, 0);
    }
    else
    {
        cairo_pattern_add_color_stop_rgba(p, 0, 0.1, 0.02, 0.05, 0.55);
        cairo_pattern_add_color_stop_rgba(p, 1, 0.1, 0.02, 0.05, 0);
    }
    cairo_arc(cr, glowX, glowY, glowR, 0, 2 * M_PI);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_move_to(cr, x, 0);
    cairo_line_to(cr, x, 34);
    gColour(cr, 0x3a2a22);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // The bulb spans y 52 to 68 and is drawn before the shade, which ends at 58, so just its lower
    // part shows.
    gEllipsePath(cr, x, 60, 10, 8);
    gFillStroke(cr, on ? 0xfff8c0 : 0x8a8470, on ? 0xe0b040 : 0x4a4438, 1.5);
    cairo_move_to(cr, x - 12, 34);
    cairo_line_to(cr, x + 12, 34);
    cairo_line_to(cr, x + 32, 58);
    cairo_line_to(cr, x - 32, 58);
    cairo_close_path(cr);
    gFillStroke(cr, on ? 0xe85a5a : 0x8a3a3a, 0x4a1414, 2);
    for (int i = -3; i <= 3; ++i)
    {
        gEllipsePath(cr, x + i * 9, 60, 3, 3);
        gColour(cr, on ? 0xffd24a : 0x8a7a3a);
        cairo_fill(cr);
    }
}

// Draws the dog inside the box formed by gPulldogAt and gPulldogFrame. The pose values mostly grow
// in step with mood: at 2 the head tilts by 12, the ear goes to -28, the lean to 6 and the tail to
// -50. The sweat drop appears from mood 1, the tears and trembling lines at 2.
void gTitleDog(cairo_t* cr, int mood)
{
    // The poodle sits on a cushion; it likes the pointer less and less.
    const cBox area{gPulldogAt.m_X, gPulldogAt.m_Y, gPulldogFrame.m_W, gPulldogFrame.m_H};
    gEllipsePath(cr, area.CentreX() + 4, area.Bottom() - 16, 66, 13);
    gFillStroke(cr, 0xc83a5a, 0x5a1424, 2);
    gEllipsePath(cr, area.CentreX() + 4, area.Bottom() - 20, 56, 8);
    gColour(cr, 0xe8607a);
    cairo_fill(cr);
    cPoodlePose pose;
    pose.m_Sit = 1;
    pose.m_Hair = cFur::hrFull;
    pose.m_Eyes = mood == 0 ? cPoodlePose::eyOpen : cPoodlePose::eySad;
    pose.m_Mouth = mood == 2 ? 0.35 : 0;
    pose.m_HeadTilt = mood * 6.0;
    pose.m_Ear = -mood * 14.0;
    pose.m_Lean = mood * 3.0;
    pose.m_Tail = -mood * 25.0;
    cairo_save(cr);
    // The dog also shifts by 2 pixels right and 1 down per mood step. The face position below adds
    // the same shift so that sweat and tears move along with it.
    cairo_translate(cr, area.m_X - 92 + mood * 2, area.m_Y + 8 + mood);
    cairo_scale(cr, 0.56, 0.56);
    gDrawPoodle(cr, pose);
    cairo_restore(cr);
    // Near the eye, where the pose puts it.
    const double faceX = area.m_X + 41 + mood * 2, faceY = area.m_Y + 46 + mood;
    if (mood >= 1)
    {
        // A drop of sweat behind the eye.
        const double sx = faceX + 28, sy = faceY - 10;
        cairo_move_to(cr, sx, sy);
        cairo_curve_to(cr, sx - 6, sy + 10, sx - 4, sy + 15, sx, sy + 15);
        cairo_curve_to(cr, sx + 4, sy + 15, sx + 6, sy + 10, sx, sy);
        gFillStroke(cr, 0xbfe8ff, 0x2a6a9a, 1.2, false);
    }
    if (mood == 2)
    {
        // Tears, and trembling lines.
        gEllipsePath(cr, faceX + 11, faceY + 4, 2.2, 3.5);
        gFillStroke(cr, 0xbfe8ff, 0x2a6a9a, 1, false);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        for (int i = 0; i < 3; ++i)
        {
            cairo_move_to(cr, area.Right() - 10, area.m_Y + 30 + i * 10);
            cairo_line_to(cr, area.Right() - 4, area.m_Y + 28 + i * 10);
        }
        gColour(cr, 0x3a1a10);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
}

// Draws the complete title screen for one view. The wall, lamp, lettering and ornaments lie under
// the vignette; the dog and the menu plates lie over it.
void gDrawTitle(cairo_t* cr, const cTitleView& view)
{
    gWarmWall(cr, 0xe8785a, 0xb8485a, 400);
    gLamp(cr, view.m_LampOn);
    const double size = 92, width = gWordWidth(cr, "Tondeo", size);
    // Centres the word on x 400 rather than on the screen, which leaves the upper left to the
    // lamp.
    gTitleWord(cr, "Tondeo", 400 - width / 2, 112, size);
    gSelectFont(cr, cFontLibrary::fcSansBold, 21);
    gCentredText(cr, "The Poodle Parlour", 410, 148, 0xfff4d8, 0x4a1a10, 2.2);
    // A big razor, a bow and flying curls on the left.
    cairo_save(cr);
    cairo_translate(cr, 42, 210);
    cairo_rotate(cr, -0.35);
    cairo_scale(cr, 1.6, 1.6);
    gDrawShaver(cr, 0);
    cairo_restore(cr);
    cairo_save(cr);
    cairo_translate(cr, 200, 232);
    cairo_rotate(cr, 0.2);
    gDrawBow(cr, 0);
    cairo_restore(cr);
    cRandom random(88);
    for (int i = 0; i < 9; ++i)
    {
        const double x = random.Range(140, 340), y = random.Range(180, 300), a = random.Range(0, 6);
        // cairo_arc joins its start to the current point with a straight line if there is one, and
        // text drawing leaves one behind. Clearing the path keeps a stray line off the curl.
        cairo_new_path(cr);
        cairo_arc(cr, x, y, random.Range(3, 6), a, a + 4.2);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        gColour(cr, gInk);
        cairo_set_line_width(cr, 4);
        // The same open arc of 4.2 radians is stroked twice, ink at width 4 and fur at 2.2, which
        // leaves a dark outline of 0.9 on each side.
        cairo_stroke_preserve(cr);
        gColour(cr, gFur);
        cairo_set_line_width(cr, 2.2);
        cairo_stroke(cr);
    }
    gSelectFont(cr, cFontLibrary::fcSansBold, 14);
    gCentredText(cr, "Shave the poodle before the clock runs out!", 180, 455, 0xfff4d8, 0x3a1a10, 2);
    gVignette(cr);
    gTitleDog(cr, view.m_DogMood);
    // With m_Lit at -1 no index matches and all four plates are drawn plain.
    for (int i = 0; i < 4; ++i)
        gDrawPlate(cr, gMenuPlates[i], i == view.m_Lit ? view.m_LitLook : plNormal);
}

void gDrawTitleLit(cairo_t* cr, int item, EPlateLook look)
{
    cTitleView view;
    view.m_Lit = item;
    view.m_LitLook = look;
    gDrawTitle(cr, view);
}

// --- Help and scores ----------------------------------------------------

const cPlate gHelpPlate{&gHelpBack, "Back"};
// The Back plate lies where the button both lights and takes the click,
// inside the picture that is drawn when it lights.
constexpr cBox gScoresPlateBox{gScoresButtonClick.m_X, gScoresButtonClick.m_Y, gScoresButtonClick.m_W,
                               gScoresButton.m_Y + gScoresButton.m_H - gScoresButtonClick.m_Y};
// The box takes its left, top and width from gScoresButtonClick, but its height runs on to the
// bottom edge of gScoresButton, so the plate and that picture end on the same row.
const cPlate gScoresPlate{&gScoresPlateBox, "Back"};

// Draws a ruled sheet with a shadow and two strips of tape. Lines start 52 below the top and stop
// 8 short of the bottom, leaving room for a title: with y 10 and h 394 they run from 62 to 386.
void gPaper(cairo_t* cr, double x, double y, double w, double h)
{
    gRoundRectPath(cr, x + 5, y + 6, w, h, 6);
    gColour(cr, 0x2a0a0a, 0.3);
    cairo_fill(cr);
    gRoundRectPath(cr, x, y, w, h, 6);
    gFillStroke(cr, 0xfff8e8, 0x8a6a4a, 2, false);
    for (double ly = y + 52; ly < y + h - 8; ly += 18)
    {
        cairo_move_to(cr, x + 10, ly);
        cairo_line_to(cr, x + w - 10, ly);
    }
    gColour(cr, 0xd8e4f0, 0.5);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    // Each strip is 40 wide and sits 40 in from its side, hence x + 40 on the left and x + w - 80
    // on the right.
    for (double tx : {x + 40, x + w - 80})
    {
        cairo_rectangle(cr, tx, y - 8, 40, 16);
        gColour(cr, 0xfff0a0, 0.75);
        cairo_fill(cr);
    }
}

// Leaves the bold serif font selected, so the caller has to choose its body font again before the
// next paragraph.
void gHeading(cairo_t* cr, const char* text, double x, double y, double size)
{
    gSelectFont(cr, cFontLibrary::fcSerifBold, size);
    gOutlinedText(cr, text, x, y, 0xc8485a, 0xc8485a, 0);
}

// One tool in the help page's row: its drawing function, called with frame 0, the size it draws
// at, and the caption below it.
struct cToolIcon
{
    void (*m_Draw)(cairo_t*, int);
    cSize m_Size;
    const char* m_Label;
};

// Draws the whole help page. The lit flag affects nothing but the Back plate, so the two versions
// match everywhere else.
void gDrawHelp(cairo_t* cr, bool lit)
{
    gWarmWall(cr, 0x7ab8a8, 0x4a8a88, 408);
    gPaper(cr, 16, 10, 608, 394);
    gSelectFont(cr, cFontLibrary::fcSerifBold, 32);
    gCentredText(cr, "How to play", 320, 38, 0x5a2a18, 0xfff8e8, 0);
    const uint32_t text = 0x3a2418;
    // Shaving and the tools.
    gHeading(cr, "The haircut", 34, 80, 17);
    gSelectFont(cr, cFontLibrary::fcSans, 12.5);
    gParagraph(cr,
               "Hold the button and move the razor over the poodle: 90 seconds. The best cut "
               "leaves about a third of the hair. Keep off the live cable around the table!",
               34, 98, 280, 16, text);
    const cToolIcon tools[4] = {{gDrawShaver, gShaverLook.m_Frame, "Razor"},
                                {gDrawCan, gCanLook.m_Frame, "Can"},
                                {gDrawSwatter, gSwatterLook.m_Frame, "Swatter"},
                                {gDrawFlacon, gFlaconLook.m_Frame, "Perfume"}};
    for (int i = 0; i < 4; ++i)
    {
        const double cx = 62 + i * 70, cy = 184;
        // Scales the longer side to 52 and keeps the proportions. A tool of 104 by 52 gets 0.5,
        // comes out 52 by 26, and is moved left by 26 and up by 13 to centre it on (cx, cy).
        const double scale = 52.0 / std::max(tools[i].m_Size.m_W, tools[i].m_Size.m_H);
        cairo_save(cr);
        cairo_translate(cr, cx - tools[i].m_Size.m_W * scale / 2, cy - tools[i].m_Size.m_H * scale / 2);
        cairo_scale(cr, scale, scale);
        tools[i].m_Draw(cr, 0);
        cairo_restore(cr);
        gSelectFont(cr, cFontLibrary::fcSansBold, 11);
        gCentredText(cr, tools[i].m_Label, cx, cy + 38, text, 0, 0);
    }
    gSelectFont(cr, cFontLibrary::fcSans, 12.5);
    gParagraph(cr, "Click the tool rack to swap tools. The perfume is yours once you have more than 300 points.", 34,
               250, 280, 16, text);
    // Incidents.
    gHeading(cr, "Around the room", 334, 80, 17);
    const char* incidents[] = {
        "Flowers wilting? Water them with the can.",
        "Painting crooked? Click it with the razor.",
        "Radio gone quiet? Click its switch, or swat it. Never water it!",
        "Lights out? Click the fuse switch with the razor.",
        "Mind the cat doll: the razor takes its head off. Click the head to put it back.",
        "Flies? Swat them.",
        "Trimmed to a third? Take the bow from its shelf and tie it on the poodle.",
    };
    double y = 98;
    gSelectFont(cr, cFontLibrary::fcSans, 12.5);
    for (const char* line : incidents)
    {
        gEllipsePath(cr, 340, y - 4, 2.5, 2.5);
        gColour(cr, 0xc8485a);
        cairo_fill(cr);
        // gParagraph returns where the next line would go, so an entry that wraps pushes the later
        // ones down. The points rows start at the fixed height of 324, so this list has to end
        // above that.
        y = gParagraph(cr, line, 348, y, 262, 15, text) + 3;
    }
    // Points.
    gHeading(cr, "Points", 34, 306, 17);
    // The figures are plain text with no link to any scoring code, so a change in scoring has to
    // be repeated here by hand. A leading minus also selects the red colour below.
    const char* points[][2] = {
        {"Haircut bonus at the end", "up to 1500"},
        {"Perfume on the body", "up to 400"},
        {"Bow on the poodle", "+150"},
        {"Fly swatted", "+200"},
        {"Flowers revived", "up to +50"},
        {"Painting straightened", "up to +60"},
        {"Radio back on", "up to +50"},
        {"Cat doll head back on", "+10"},
        {"Cat doll head cut off", "-20"},
        {"Flowers wilted away", "-100"},
        {"Perfume in the face", "-60"},
        {"Electric shock", "-250"},
    };
    // Fills two columns row by row: even entries start at x 34, odd ones at 330. The last, i = 11,
    // lands at y 324 + 5 * 13 = 389, still on the paper, which ends at 404. The count has to
    // follow the length of the table.
    for (int i = 0; i < 12; ++i)
    {
        const double x = 34 + (i % 2) * 296, ry = 324 + (i / 2) * 13;
        gSelectFont(cr, cFontLibrary::fcSans, 11.5);
        gColour(cr, text);
        cairo_move_to(cr, x, ry);
        cairo_show_text(cr, points[i][0]);
        gSelectFont(cr, cFontLibrary::fcSansBold, 11.5);
        const char* value = points[i][1];
        // Right-aligns the value at x + 270. The bold font is selected before this because
        // gTextWidth measures with the current one.
        cairo_move_to(cr, x + 270 - gTextWidth(cr, value), ry);
        gColour(cr, value[0] == '-' ? 0xb02a2a : 0x2a7a3a);
        cairo_show_text(cr, value);
    }
    gSelectFont(cr, cFontLibrary::fcSans, 12);
    gCentredText(cr, "Escape ends the game with no score.", 420, 440, 0xfff8e8, 0x1a3a3a, 1.6);
    gVignette(cr);
    gDrawPlate(cr, gHelpPlate, lit ? plLit : plNormal);
}

// Builds the cup from back to front: foot, stem, handles, then the bowl, which hides the inner
// part of each handle ring so they look attached.
void gTrophy(cairo_t* cr, double cx, double top)
{
    gRoundRectPath(cr, cx - 34, top + 150, 68, 22, 4);
    gFillStroke(cr, 0x6a3a1a, 0x3a1a0a, 2);
    cairo_rectangle(cr, cx - 8, top + 112, 16, 40);
    gFillStroke(cr, gGold, 0x7a5a18, 2);
    for (int side = -1; side <= 1; side += 2)
    {
        cairo_new_path(cr);
        cairo_arc(cr, cx + side * 48, top + 40, 16, 0, 2 * M_PI);
        gColour(cr, 0x7a5a18);
        cairo_set_line_width(cr, 8);
        cairo_stroke_preserve(cr);
        gColour(cr, gGold);
        cairo_set_line_width(cr, 4.5);
        cairo_stroke(cr);
    }
    cairo_move_to(cr, cx - 50, top + 10);
    cairo_line_to(cr, cx + 50, top + 10);
    cairo_curve_to(cr, cx + 50, top + 80, cx + 20, top + 110, cx, top + 112);
    cairo_curve_to(cr, cx - 20, top + 110, cx - 50, top + 80, cx - 50, top + 10);
    cairo_close_path(cr);
    gFillStroke(cr, gGold, 0x7a5a18, 2.5);
    gEllipsePath(cr, cx - 24, top + 44, 6, 20);
    gColour(cr, 0xffffff, 0.45);
    cairo_fill(cr);
    gSelectFont(cr, cFontLibrary::fcSerifBold, 30);
    gCentredText(cr, "1", cx, top + 52, 0xfff4d8, 0x7a5a18, 2);
}

// Draws the score screen without names or scores, just the board, the rank badges and the
// trimmings. The lit flag changes the Back plate alone.
void gDrawScores(cairo_t* cr, bool lit)
{
    gWarmWall(cr, 0x8a6ac8, 0x5a3a8a, 404);
    // The board the game writes the table on.
    const double x0 = 36, y0 = 78, x1 = 420, y1 = 278;
    gRoundRectPath(cr, x0 + 5, y0 + 6, x1 - x0, y1 - y0, 8);
    gColour(cr, 0x1a0a2a, 0.35);
    cairo_fill(cr);
    gRoundRectPath(cr, x0, y0, x1 - x0, y1 - y0, 8);
    gFillStroke(cr, 0xb8743e, 0x5a3014, 3);
    cairo_rectangle(cr, x0 + 12, y0 + 12, x1 - x0 - 24, y1 - y0 - 24);
    gFillStroke(cr, 0x2f5a48, 0x1e3a2e, 2);
    for (int i = 0; i < 5; ++i)
    {
        const double y = gScoreRowY[i];
        // The divider belongs to the gap above a row, so the first row has none.
        if (i > 0)
        {
            cairo_move_to(cr, x0 + 20, y - 1);
            cairo_line_to(cr, x1 - 20, y - 1);
            gColour(cr, 0xffffff, 0.12);
            cairo_set_line_width(cr, 1);
            cairo_stroke(cr);
        }
        char rank[4];
        std::snprintf(rank, sizeof rank, "%d", i + 1);
        gEllipsePath(cr, x0 + 24, y + 15, 9, 9);
        gFillStroke(cr, i == 0 ? gGold : i == 1 ? 0xd0d4d8 : i == 2 ? 0xd08a4a : 0x8aa898, 0x1e3a2e, 1.5);
        gSelectFont(cr, cFontLibrary::fcSansBold, 11);
        gCentredText(cr, rank, x0 + 24, y + 15, 0x2a1a10, 0, 0);
    }
    // Title ribbon.
    cairo_move_to(cr, 60, 22);
    cairo_line_to(cr, 396, 22);
    cairo_line_to(cr, 410, 44);
    cairo_line_to(cr, 396, 66);
    cairo_line_to(cr, 60, 66);
    cairo_line_to(cr, 46, 44);
    cairo_close_path(cr);
    gFillStroke(cr, 0xe8485a, 0x6a1424, 2.5);
    gSelectFont(cr, cFontLibrary::fcSerifBold, 30);
    gCentredText(cr, "High Scores", 228, 44, 0xfff4d8, 0x6a1424, 2);
    gTrophy(cr, 540, 86);
    gSelectFont(cr, cFontLibrary::fcSansBold, 15);
    gCentredText(cr, "The five best groomers", 228, 304, 0xfff4d8, 0x2a1a4a, 2);
    gSelectFont(cr, cFontLibrary::fcSans, 13);
    gCentredText(cr, "A new best score? Type your name and press Enter.", 228, 330, 0xfff4d8, 0x2a1a4a, 1.6);
    gVignette(cr);
    gDrawPlate(cr, gScoresPlate, lit ? plLit : plNormal);
}
}

// Draws a panel of gLoadingFrame's size rather than a full screen. The black paint comes first
// because the rounded panel leaves the corners and a 4 pixel margin uncovered.
void gDrawLoading(cairo_t* cr, int)
{
    const double w = gLoadingFrame.m_W, h = gLoadingFrame.m_H;
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
    gRoundRectPath(cr, 4, 4, w - 8, h - 8, 18);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.93, 0.50, 0.38);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.68, 0.26, 0.36);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    // The context keeps its own reference to the pattern, so it can be released as soon as the
    // fill is done.
    cairo_pattern_destroy(p);
    gColour(cr, 0xfff4d8);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // The poodle's head, big and fluffy.
    cPoodlePose pose;
    pose.m_Parts = cPoodlePose::ptHead;
    pose.m_Eyes = cPoodlePose::eyHappy;
    pose.m_Tongue = 0.5;
    pose.m_Mouth = 0.3;
    cairo_save(cr);
    // Places the pose point (252, 66) at (w / 2 + 6, 70) after the 0.95 scale; both offsets have
    // the scale multiplied in, so a new scale must be put there too.
    cairo_translate(cr, w / 2 - 252 * 0.95 + 6, 70 - 66 * 0.95);
    cairo_scale(cr, 0.95, 0.95);
    gDrawPoodle(cr, pose);
    cairo_restore(cr);
    gSelectFont(cr, cFontLibrary::fcSansBold, 22);
    gCentredText(cr, "Loading...", w / 2, h - 28, 0xfff4d8, 0x4a1a10, 2.2);
}

void gDrawMainScreen(cairo_t* cr, int)
{
    gDrawTitle(cr, cTitleView());
}

void gDrawMain02(cairo_t* cr, int)
{
    cTitleView view;
    view.m_LampOn = false;
    gDrawTitle(cr, view);
}

void gDrawMenuHelp(cairo_t* cr, int frame)
{
    // Help has a second picture for the pressed state: frame 0 is lit, any other frame is pressed.
    // The other three menu items have just the lit look.
    gDrawTitleLit(cr, 0, frame == 0 ? plLit : plPressed);
}

void gDrawMenuHigh(cairo_t* cr, int)
{
    gDrawTitleLit(cr, 1, plLit);
}

void gDrawMenuLeave(cairo_t* cr, int)
{
    gDrawTitleLit(cr, 2, plLit);
}

void gDrawMenuStart(cairo_t* cr, int)
{
    gDrawTitleLit(cr, 3, plLit);
}

void gDrawPulldog(cairo_t* cr, int frame)
{
    cTitleView view;
    // The frame number is the dog's mood directly, so it has to stay within 0 to 2; frame 0 gives
    // the same picture as gDrawMainScreen.
    view.m_DogMood = frame;
    gDrawTitle(cr, view);
}

void gDrawLogo(cairo_t* cr, int)
{
    // The maker's banner: a ribbon with folded ends and a star.
    const double w = gLogoFrame.m_W;
    const uint32_t ribbon = 0x1f6f78, dark = 0x0e3a40, ink = 0x0a2a2e;
    // Draws the two tails as mirror images, with side flipping the direction inwards. On the left
    // x is 6, the inner edge 56 and the notch 22. The band drawn next starts at 34 and ends 8
    // higher than the tails, so they seem to fold behind it.
    for (int side = -1; side <= 1; side += 2)
    {
        const double x = side < 0 ? 6 : w - 6;
        cairo_move_to(cr, x, 40);
        cairo_line_to(cr, x - side * 50, 40);
        cairo_line_to(cr, x - side * 50, 86);
        cairo_line_to(cr, x, 86);
        cairo_line_to(cr, x - side * 16, 63);
        cairo_close_path(cr);
        gFillStroke(cr, dark, ink, 2, false);
    }
    gRoundRectPath(cr, 34, 26, w - 68, 52, 6);
    gFillStroke(cr, ribbon, ink, 2.5);
    gSelectFont(cr, cFontLibrary::fcSerifBold, 34);
    gCentredText(cr, "QUELLAN", w / 2, 50, gGold, ink, 2.5);
    gSelectFont(cr, cFontLibrary::fcSansBold, 11);
    gCentredText(cr, "E N T E R T A I N M E N T", w / 2, 70, 0xfff4d8, ink, 0);
    cairo_new_path(cr);
    for (int k = 0; k < 10; ++k)
    {
        // Ten points, 36 degrees apart, alternate between radius 19 and 8. The first is at -90
        // degrees, which points up because y grows downwards.
        const double a = -M_PI / 2 + k * M_PI / 5, r = k % 2 ? 8 : 19;
        k == 0 ? cairo_move_to(cr, w / 2 + std::cos(a) * r, 23 + std::sin(a) * r)
               : cairo_line_to(cr, w / 2 + std::cos(a) * r, 23 + std::sin(a) * r);
    }
    cairo_close_path(cr);
    gFillStroke(cr, 0xffd84a, 0x7a5a18, 2, false);
}

void gDrawHelpBack(cairo_t* cr, int)
{
    gDrawHelp(cr, false);
}

void gDrawHelpButton(cairo_t* cr, int)
{
    gDrawHelp(cr, true);
}

void gDrawScoresBack(cairo_t* cr, int)
{
    gDrawScores(cr, false);
}

void gDrawScoresButton(cairo_t* cr, int)
{
    gDrawScores(cr, true);
}

void gDrawProductInfo(cairo_t* cr, int)
{
    gWarmWall(cr, 0xe8785a, 0xb8485a, 400);
    gTitleWord(cr, "Tondeo", 320 - gWordWidth(cr, "Tondeo", 70) / 2, 96, 70);
    gSelectFont(cr, cFontLibrary::fcSansBold, 24);
    gCentredText(cr, "Thanks for playing!", 320, 140, 0xfff4d8, 0x4a1a10, 2.4);
    // The poodle in its finest cut, bow and all.
    cPoodlePose pose;
    pose.m_Hair = cFur::hrRidge;
    pose.m_Sit = 1;
    pose.m_Eyes = cPoodlePose::eyHappy;
    pose.m_Mouth = 0.3;
    pose.m_Tongue = 0.5;
    cairo_save(cr);
    // Puts pose x 290 at the middle of the screen: 320 - 290 * 0.85 = 73.5. The cushion, dog and
    // bow all use pose coordinates inside this block, so they move and scale together.
    cairo_translate(cr, 320 - 290 * 0.85, 160);
    cairo_scale(cr, 0.85, 0.85);
    gEllipsePath(cr, 300, 262, 130, 20);
    gFillStroke(cr, 0xc83a5a, 0x5a1424, 2.5);
    gDrawPoodle(cr, pose);
    // Adds to the transform already set, so the bow's place on the dog is scaled by 0.85 as well.
    // It is drawn after the dog so that it lies on top.
    cairo_translate(cr, gBowOnDogAt.m_X + 2, gBowOnDogAt.m_Y + 4);
    gDrawBow(cr, 0);
    cairo_restore(cr);
    gSelectFont(cr, cFontLibrary::fcSansBold, 16);
    gCentredText(cr, "A Quellan Entertainment game", 320, 410, 0xfff4d8, 0x3a1a10, 2);
    gSelectFont(cr, cFontLibrary::fcSans, 13);
    gCentredText(cr, "Drawing, sound and code made for this game. Press any key or click to leave.", 320, 440, 0xfff4d8,
                 0x3a1a10, 1.6);
    gVignette(cr);
}
