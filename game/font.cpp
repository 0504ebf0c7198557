/*
 * Maps each character to a frame of gSprFont and draws it in a 24-pixel cell; the three alignments
 * differ only in how they place the cells.
 */
#include "font.h"

#include "assets.h"
#include "playstate.h"

#include <cstring>

namespace
{
const int kAdvance = 24;

// Glyph frames of the characters after the letters; characters found in
// no row draw nothing but still take their place.
struct sGlyphRow
{
    const char* m_Characters;
    int m_Frame;
};

const sGlyphRow gGlyphRows[] = {
    {"1", 26}, {"2", 27},  {"3", 28},  {"4", 29},    {"5", 30}, {"6", 31},  {"7", 32},  {"8", 33},
    {"9", 34}, {"0", 35},  {".", 36},  {";", 37},    {",", 38}, {":", 39},  {"-", 40},  {"!/", 41},
    {"?", 42}, {"(<", 43}, {")>", 44}, {"\"#'", 45}, {"=", 46}, {"&+", 47}, {"%*", 48},
};

int glyphOf(char c)
{
    if (c >= 'a' && c <= 'z')
        c = char(c - 'a' + 'A');
    // Letters take frames 0 to 25: 'c' has become 'C' and gives 2.
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    // strchr also finds the terminating zero, so without this test a zero would match the first
    // row and give frame 26.
    if (c == 0)
        return -1;
    for (const sGlyphRow& row : gGlyphRows)
        if (strchr(row.m_Characters, c))
            return row.m_Frame;
    return -1;
}

void drawGlyph(int x, int y, char c)
{
    int frame = glyphOf(c);
    if (c != ' ' && frame >= 0)
        DrawSprite(gSprFont, x, y, frame);
}
} // namespace

void DrawText(int x, int y, const char* text)
{
    for (const char* c = text; *c; c++, x += kAdvance)
        drawGlyph(x, y, *c);
}

void DrawTextRight(int x, int y, const char* text)
{
    for (int i = int(strlen(text)) - 1; i >= 0; i--)
    {
        // x is a glyph's left edge, so step first: "10" ending at 600 puts 0 at 576, 1 at 552.
        x -= kAdvance;
        drawGlyph(x, y, text[i]);
    }
}

void DrawTextCentred(int x, int y, const char* text)
{
    // 12 is half of kAdvance; change both together.
    DrawText(x - 12 * int(strlen(text)), y, text);
}
