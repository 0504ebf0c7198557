// Drawing helpers of the cartoon style: colours given as 0xRRGGBB, shapes
// filled flat with a soft gradient and a dark outline, fluffy pom-poms,
// lettering with an outline.
#pragma once

#include "fonts.h"

#include <cairo.h>

#include <cstdint>

void gColour(cairo_t* cr, uint32_t rgb, double alpha = 1.0);
// Mixes two colours: t = 0 gives a, 1 gives b.
uint32_t gMix(uint32_t a, uint32_t b, double t);

// Paths (no painting).
void gEllipsePath(cairo_t* cr, double cx, double cy, double rx, double ry);
void gRoundRectPath(cairo_t* cr, double x, double y, double w, double h, double r);
// A curly pom-pom edge: `bumps` round bulges around an ellipse. Spiky edges
// (fur on end) use sharp points instead.
void gPomPath(cairo_t* cr, double cx, double cy, double rx, double ry, int bumps, double phase, bool spiky = false);

// Dashed lines from now on; on = 0 turns dashes off.
void gDash(cairo_t* cr, double on, double off);

// Fills the current path with fill (lighter toward the upper left when shade
// is set), then strokes it with line.
void gFillStroke(cairo_t* cr, uint32_t fill, uint32_t line, double width, bool shade = true);
// A limb or stick: a round-capped stroke from (x0, y0) to (x1, y1) with an outline.
void gCapsule(cairo_t* cr, double x0, double y0, double x1, double y1, double width, uint32_t fill, uint32_t line,
              double lineWidth);
// The soft gradient gFillStroke uses, over the bounds of the current path.
void gShadeSource(cairo_t* cr, uint32_t fill);

// Fur of the poodle.
class cFur
{
public:
    enum EHair
    {
        hrFull,
        hrRidge,
        hrNaked,
        hrSpiky
    };
};

// The colours a pom-pom or a stretch of skin is drawn in.
struct cFurColours
{
    uint32_t m_Fill, m_Curl, m_Line;
};

struct cPom
{
    double m_X, m_Y, m_RX, m_RY;
    unsigned m_Seed; // stable per pom, so its curls keep their place between frames
};

// A pom-pom of fur with curls, shaded and outlined; hrRidge cuts shaved
// furrows into it that show the skin.
void gDrawPom(cairo_t* cr, const cPom& pom, cFur::EHair hair, const cFurColours& colours);

// Lettering. x, y is the left end of the baseline.
void gSelectFont(cairo_t* cr, cFontLibrary::EFace face, double size);
double gTextWidth(cairo_t* cr, const char* text);
void gOutlinedText(cairo_t* cr, const char* text, double x, double y, uint32_t fill, uint32_t line, double lineWidth);
// Same, centred on (cx, cy) by the text's ink extents.
void gCentredText(cairo_t* cr, const char* text, double cx, double cy, uint32_t fill, uint32_t line, double lineWidth);
// The largest size at which the text's ink fits w x h.
double gFitText(cairo_t* cr, cFontLibrary::EFace face, const char* text, double w, double h);
// Plain text lines, wrapped at maxWidth; returns the y below the last line.
double gParagraph(cairo_t* cr, const char* text, double x, double y, double maxWidth, double lineHeight,
                  uint32_t colour);

// Palette shared by the pictures.
namespace gPalette
{
constexpr uint32_t gInk = 0x3a2a22; // outlines
constexpr uint32_t gFur = 0xf8f2ea;
constexpr uint32_t gFurShade = 0xd9c8b4;
constexpr uint32_t gFurCurl = 0xc4b19c;
constexpr uint32_t gSkin = 0xf2c4ad; // shaved skin, pink-beige
constexpr uint32_t gSkinShade = 0xdc9f88;
constexpr uint32_t gSkinLine = 0x8a5444;
constexpr uint32_t gWood = 0xb8743e;
constexpr uint32_t gWoodDark = 0x7a4722;
constexpr uint32_t gMetal = 0xb9bcc0;
constexpr uint32_t gMetalDark = 0x6e7378;
constexpr uint32_t gCream = 0xfff4d8;
constexpr uint32_t gGold = 0xe2b23a;
constexpr cFurColours gFurNear{gFur, gFurCurl, gInk};
constexpr cFurColours gFurFar{0xe4d9ca, 0xb29e88, gInk};
constexpr cFurColours gSkinNear{gSkin, gSkinShade, gSkinLine};
constexpr cFurColours gSkinFar{0xe2ae98, 0xc88b75, gSkinLine};
// The shocked dog's x-ray flash: dark body, glowing outline.
constexpr cFurColours gXRay{0x3b2c46, 0x5a4872, 0xfff07a};
}
