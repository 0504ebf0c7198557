/*
 * Builds and paints the shapes and lettering of the pictures on a cairo context the caller owns.
 * The path helpers only add to the current path, and the painting helpers then fill or stroke it.
 * The shading takes its size from the bounds of that path, so the path has to exist before the
 * source is chosen. Text is measured and drawn in whatever font is selected at the time, so
 * selecting comes first. Some helpers leave colour, line width or join changed on the context, so
 * each stroke should set what it depends on.
 */
#include "cartoon.h"

#include "random.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

void gColour(cairo_t* cr, uint32_t rgb, double alpha)
{
    cairo_set_source_rgba(cr, ((rgb >> 16) & 255) / 255.0, ((rgb >> 8) & 255) / 255.0, (rgb & 255) / 255.0, alpha);
}

// Works channel by channel and rounds: 0x204060 mixed halfway with white gives 0x90a0b0. t must
// stay within 0 to 1, or a channel could leave its eight bits and spill into the others.
uint32_t gMix(uint32_t a, uint32_t b, double t)
{
    uint32_t out = 0;
    for (int shift = 0; shift <= 16; shift += 8)
    {
        const double ca = (a >> shift) & 255, cb = (b >> shift) & 255;
        out |= uint32_t(std::lround(ca + (cb - ca) * t)) << shift;
    }
    return out;
}

// Draws a unit circle under a scaled matrix. The matrix is restored before anyone strokes, so the
// pen keeps an even width, while the path itself survives the restore. Neither radius may be 0,
// because cairo rejects a scale that cannot be inverted.
void gEllipsePath(cairo_t* cr, double cx, double cy, double rx, double ry)
{
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
}

// cairo joins the four corner arcs with straight edges, and closing the path adds the top one. r
// should be at most half the shorter side, or the corners overlap.
void gRoundRectPath(cairo_t* cr, double x, double y, double w, double h, double r)
{
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
    cairo_close_path(cr);
}

void gPomPath(cairo_t* cr, double cx, double cy, double rx, double ry, int bumps, double phase, bool spiky)
{
    // The radius swings between the valleys and the bulges: |sin| gives
    // round bulges with sharp valleys (curls), its power a spike.
    const int steps = bumps * 12;
    const double depth = spiky ? 0.30 : 0.13;
    cairo_new_sub_path(cr);
    for (int i = 0; i <= steps; ++i)
    {
        const double t = 2 * M_PI * i / steps;
        // Over a full turn the angle inside grows by bumps times pi, and |sin| repeats every pi,
        // so the edge meets itself for odd and even counts alike.
        double s = std::fabs(std::sin(bumps * t / 2 + phase));
        s = spiky ? std::pow(s, 4.0) : std::pow(s, 0.6);
        // k runs from 1 - depth to 1, so the edge never leaves the ellipse: valleys reach in to
        // 87% of the radius when curly and 70% when spiky.
        const double k = 1 - depth + depth * s;
        const double x = cx + rx * k * std::cos(t), y = cy + ry * k * std::sin(t);
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}

void gDash(cairo_t* cr, double on, double off)
{
    const double dashes[2] = {on, off};
    cairo_set_dash(cr, dashes, on > 0 ? 2 : 0, 0);
}

void gShadeSource(cairo_t* cr, uint32_t fill)
{
    double x0, y0, x1, y1;
    cairo_path_extents(cr, &x0, &y0, &x1, &y1);
    // The larger side sets both radii. A 100 x 60 box at the origin gets an inner circle of radius
    // 5 at (35, 18) and an outer one of radius 85 at (40, 24).
    const double r = std::max(x1 - x0, y1 - y0);
    cairo_pattern_t* p = cairo_pattern_create_radial(x0 + (x1 - x0) * 0.35, y0 + (y1 - y0) * 0.3, r * 0.05,
                                                     x0 + (x1 - x0) * 0.4, y0 + (y1 - y0) * 0.4, r * 0.85);
    const uint32_t light = gMix(fill, 0xffffff, 0.35), dark = gMix(fill, 0x000000, 0.18);
    auto stop = [&](double at, uint32_t c) {
        cairo_pattern_add_color_stop_rgb(p, at, ((c >> 16) & 255) / 255.0, ((c >> 8) & 255) / 255.0, (c & 255) / 255.0);
    };
    stop(0, light);
    stop(0.45, fill);
    stop(1, dark);
    cairo_set_source(cr, p);
    // The context holds its own reference, so the pattern stays alive as the source.
    cairo_pattern_destroy(p);
}

void gFillStroke(cairo_t* cr, uint32_t fill, uint32_t line, double width, bool shade)
{
    if (shade)
        gShadeSource(cr, fill);
    else
        gColour(cr, fill);
    // The path is kept for the outline, which is painted second so that it covers the edge of the
    // fill.
    cairo_fill_preserve(cr);
    gColour(cr, line);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

void gCapsule(cairo_t* cr, double x0, double y0, double x1, double y1, double width, uint32_t fill, uint32_t line,
              double lineWidth)
{
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    gColour(cr, line);
    // The outline is a wider stroke below the fill, leaving lineWidth visible on each side. Both
    // strokes take in the whole current path, so it should be empty on entry.
    cairo_set_line_width(cr, width + 2 * lineWidth);
    cairo_stroke_preserve(cr);
    gColour(cr, fill);
    cairo_set_line_width(cr, width);
    cairo_stroke_preserve(cr);
    // A lighter streak along the upper side gives it some roundness.
    cairo_new_path(cr);
    const double len = std::hypot(x1 - x0, y1 - y0);
    // With equal end points the round caps still make a dot, but there is no direction to divide
    // by, so the streak is left out.
    if (len > 0)
    {
        const double nx = -(y1 - y0) / len, ny = (x1 - x0) / len;
        // y grows downward, so the sign is picked to make the offset negative: a level limb of
        // width 10 gets its streak 2.2 above the middle, whichever end comes first. On an upright
        // limb the side depends on the order of the ends.
        const double side = ny > 0 ? -1 : 1;
        cairo_move_to(cr, x0 + nx * side * width * 0.22, y0 + ny * side * width * 0.22);
        cairo_line_to(cr, x1 + nx * side * width * 0.22, y1 + ny * side * width * 0.22);
        gColour(cr, gMix(fill, 0xffffff, 0.3));
        cairo_set_line_width(cr, width * 0.25);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

void gDrawPom(cairo_t* cr, const cPom& pom, cFur::EHair hair, const cFurColours& colours)
{
    using namespace gPalette;
    // Everything random here comes from this one sequence, so adding or reordering a draw changes
    // all that follows it in each pom.
    cRandom random(pom.m_Seed);
    const double r = std::max(pom.m_RX, pom.m_RY);
    const int bumps = std::max(7, int(r / 3.2));
    const double phase = random.Range(0, M_PI);
    const uint32_t fur = colours.m_Fill, curl = colours.m_Curl;
    cairo_save(cr);
    gPomPath(cr, pom.m_X, pom.m_Y, pom.m_RX, pom.m_RY, bumps, phase, hair == cFur::hrSpiky);
    gShadeSource(cr, fur);
    cairo_fill_preserve(cr);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    cairo_new_path(cr);
    // Curls: short open arcs scattered over the pom.
    const int curls = int(pom.m_RX * pom.m_RY / 140) + 2;
    cairo_set_line_width(cr, 1.2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < curls; ++i)
    {
        // The square root spreads the curls evenly over the area instead of crowding them at the
        // centre, and 0.78 keeps their centres away from the edge.
        const double a = random.Range(0, 2 * M_PI), d = std::sqrt(random.Range(0, 1)) * 0.78;
        const double x = pom.m_X + std::cos(a) * d * pom.m_RX, y = pom.m_Y + std::sin(a) * d * pom.m_RY;
        const double cr0 = random.Range(3, 5), start = random.Range(0, 2 * M_PI);
        cairo_new_sub_path(cr);
        cairo_arc(cr, x, y, cr0, start, start + 3.4);
        gColour(cr, curl, 0.8);
        cairo_stroke(cr);
    }
    if (hair == cFur::hrRidge)
    {
        // Shaved furrows: short wavy grooves where the razor went, all
        // running the same way on one pom.
        const double angle = random.Range(0.9, 1.9);
        const double dx = std::cos(angle), dy = std::sin(angle);
        const int grooves = 3 + int(r / 14);
        for (int g = 0; g < grooves; ++g)
        {
            // Spaces the grooves evenly across the pom before the jitter: five of them start from
            // -0.8, -0.4, 0, 0.4 and 0.8 of the radius.
            const double across = (g + 0.5) / grooves * 2 - 1 + random.Range(-0.12, 0.12);
            const double len = r * random.Range(0.8, 1.5), along = random.Range(-0.4, 0.4) * r;
            const double mx = pom.m_X - dy * across * r * 0.95 + dx * along;
            const double my = pom.m_Y + dx * across * r * 0.95 + dy * along;
            cairo_new_path(cr);
            for (int k = 0; k <= 8; ++k)
            {
                const double t = (k / 8.0 - 0.5) * len, wave = std::sin(k * 1.3 + g) * 1.5;
                const double x = mx + dx * t - dy * wave, y = my + dy * t + dx * wave;
                k == 0 ? cairo_move_to(cr, x, y) : cairo_line_to(cr, x, y);
            }
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_set_line_width(cr, 7.0);
            gColour(cr, gSkinShade);
            // The same path is stroked twice, and the narrower skin stroke leaves a darker rim 1.2
            // wide on both sides.
            cairo_stroke_preserve(cr);
            cairo_set_line_width(cr, 4.6);
            gColour(cr, gSkin);
            cairo_stroke(cr);
        }
    }
    cairo_restore(cr);
    gColour(cr, colours.m_Line);
    cairo_set_line_width(cr, 2.0);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void gSelectFont(cairo_t* cr, cFontLibrary::EFace face, double size)
{
    cFontLibrary::GetInstance().Select(cr, face, size);
}

double gTextWidth(cairo_t* cr, const char* text)
{
    cairo_text_extents_t e;
    cairo_text_extents(cr, text, &e);
    return e.x_advance;
}

void gOutlinedText(cairo_t* cr, const char* text, double x, double y, uint32_t fill, uint32_t line, double lineWidth)
{
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, x, y);
    cairo_text_path(cr, text);
    if (lineWidth > 0)
    {
        // Half of this stroke falls inside the letters and is covered by the fill, so doubling the
        // width leaves lineWidth outside.
        gColour(cr, line);
        cairo_set_line_width(cr, lineWidth * 2);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
    }
    gColour(cr, fill);
    cairo_fill(cr);
    cairo_restore(cr);
}

void gCentredText(cairo_t* cr, const char* text, double cx, double cy, uint32_t fill, uint32_t line, double lineWidth)
{
    cairo_text_extents_t e;
    cairo_text_extents(cr, text, &e);
    // Bearings are the offset from the pen to the ink. With x_bearing 2, width 40 and cx 100 the
    // pen starts at 78 and the ink spans 80 to 120.
    gOutlinedText(cr, text, cx - e.x_bearing - e.width / 2, cy - e.y_bearing - e.height / 2, fill, line, lineWidth);
}

double gFitText(cairo_t* cr, cFontLibrary::EFace face, const char* text, double w, double h)
{
    gSelectFont(cr, face, 100);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text, &e);
    // Treats ink as growing in step with the size: 250 x 80 at size 100 fits 100 x 40 at min(40,
    // 50) = 40. The text must have ink, since its extents are divisors. The face was last selected
    // at 100, so the caller selects it again at the result.
    return std::min(100 * w / e.width, 100 * h / e.height);
}

double gParagraph(cairo_t* cr, const char* text, double x, double y, double maxWidth, double lineHeight,
                  uint32_t colour)
{
    gColour(cr, colour);
    std::string line, word;
    auto flush = [&]() {
        cairo_move_to(cr, x, y);
        cairo_show_text(cr, line.c_str());
        y += lineHeight;
        line.clear();
    };
    const char* p = text;
    while (true)
    {
        const char* end = p + std::strcspn(p, " \n");
        word.assign(p, end);
        const std::string trial = line.empty() ? word : line + " " + word;
        // A word that starts a line is taken without measuring, so one wider than maxWidth gets
        // its own line and sticks out rather than being split.
        if (!line.empty() && gTextWidth(cr, trial.c_str()) > maxWidth)
        {
            flush();
            line = word;
        }
        else
            line = trial;
        // Both a newline and the end of the text finish a line, even an empty one, so empty text
        // still moves y down by one lineHeight.
        if (*end == '\n' || *end == 0)
            flush();
        if (*end == 0)
            break;
        p = end + 1;
    }
    return y;
}
