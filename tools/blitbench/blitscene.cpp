/*
 * Composes a fixed 640 x 480 frame from generated pictures, giving each way of drawing the same
 * work. The constructor joins the sprite table and the glyph places into m_Places, then makes
 * pictures and key runs in the screen's pixel format. Compose picks one of three loops, which draw
 * m_Places in order, later entries over earlier ones. The opaque room comes first and covers the
 * whole screen, so the frame needs no clearing.
 */
#include "blitscene.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace
{

const int kScreenW = 640;
const int kScreenH = 480;
const uint32_t kKey = 0x0000ff;

// Sizes of the game's pictures and where a busy frame of play puts them;
// the room comes first.
const sPlacement kScene[] = {
    {0, 0, kScreenW, kScreenH, false}, // room
    {160, 0, 260, 280, true},          // dog body
    {160, 0, 260, 280, true},          // dog head
    {160, 0, 260, 280, true},          // dog tail
    {100, -20, 220, 160, true},        // hair clouds
    {355, 35, 183, 166, false},        // flowers
    {94, 0, 168, 149, false},          // crooked painting
    {300, 200, 100, 100, true},        // watering can in hand
    {200, 120, 120, 120, true},        // perfume scent
    {474, 227, 110, 100, true},        // swatter lying
    {538, 155, 64, 64, true},          // razor lying
    {589, 320, 50, 70, true},          // perfume bottle
    {60, 300, 56, 67, true},           // flies
    {420, 80, 56, 67, true},
    {610, 400, 56, 67, true}, // half off the screen
    {230, -15, 70, 50, true}, // bow, above the top edge
    {3, 295, 59, 60, true},   // cat doll
    {250, 230, 40, 40, true}, // sparks
};
// Two rows of ten glyphs along the top and bottom edges.
const int kGlyphs = 20;
const int kGlyphW = 24;
const int kGlyphH = 32;

// Ten glyphs to a row: g = 13 gives x = 20 + 3 * 24 = 92 and y = 440.
sPlacement glyphPlace(int g)
{
    return {20 + (g % 10) * kGlyphW, g < 10 ? 5 : 440, kGlyphW, kGlyphH, true};
}

// A picture: an ellipse of shaded colours on the key colour (opaque
// pictures are shaded all over), converted like a sprite's.
sBuffer makePicture(const sPlacement& p, const cPixelFormat& format, uint32_t& keyPixel)
{
    const cPixelFormat rgb(24, 0x0000ff, 0x00ff00, 0xff0000);
    sBuffer picture(p.m_W, p.m_H, rgb);
    for (int y = 0; y < p.m_H; y++)
        for (int x = 0; x < p.m_W; x++)
        {
            // In the middle row of a 100 x 100 sprite dy is 0, and dx * dx < 0.8 holds for x from
            // 6 to 94; the columns beyond get the key.
            double dx = (x - p.m_W / 2.0) / (p.m_W / 2.0), dy = (y - p.m_H / 2.0) / (p.m_H / 2.0);
            bool inside = !p.m_Keyed || dx * dx + dy * dy < 0.8;
            // x ^ y stays below 1024 at these sizes, so red remains 0x80 and no shaded pixel
            // equals the key.
            uint32_t colour = inside ? 0x806040u + uint32_t(x ^ y) : kKey;
            unsigned char* px = picture.m_Bitmap.GetRow(y) + 3 * x;
            px[0] = uint8_t(colour >> 16), px[1] = uint8_t(colour >> 8), px[2] = uint8_t(colour);
        }
    sBuffer converted(p.m_W, p.m_H, format);
    gConvertKeyed(converted.m_Bitmap, picture.m_Bitmap, kKey, keyPixel);
    return converted;
}

}

sBuffer::sBuffer(int w, int h, const cPixelFormat& format)
    : m_Memory(size_t(w) * h * format.GetBytesPerPixel()),
      m_Bitmap(m_Memory.data(), w * format.GetBytesPerPixel(), w, h, format)
{
}

cPixelFormat cBlitScene::FormatOf(int bits)
{
    return bits == 16 ? cPixelFormat(16, 0xf800, 0x07e0, 0x001f) : cPixelFormat(32, 0xff0000, 0x00ff00, 0x0000ff);
}

cBlitScene::cBlitScene(int bits) : m_Screen(kScreenW, kScreenH, FormatOf(bits))
{
    m_Places.assign(std::begin(kScene), std::end(kScene));
    for (int g = 0; g < kGlyphs; g++)
        m_Places.push_back(glyphPlace(g));
    for (size_t i = 0; i < m_Places.size(); i++)
    {
        // With <= the first glyph, at i == std::size(kScene), still gets a picture. Later glyphs
        // add none, so size() - 1 and back() below keep naming that shared one.
        if (i <= std::size(kScene))
            m_Pictures.push_back(makePicture(m_Places[i], m_Screen.m_Bitmap.m_Format, m_KeyPixel));
        m_PictureOf.push_back(int(m_Pictures.size()) - 1);
        // Opaque places and repeated glyphs get an entry too, which keeps m_Runs[i] in step with
        // m_Places[i].
        m_Runs.emplace_back();
        m_Runs.back().Build(m_Pictures.back().m_Bitmap, m_KeyPixel);
    }
}

void cBlitScene::Compose(EWay way)
{
    switch (way)
    {
    case wyKeyed:
        composeKeyed();
        break;
    case wyRuns:
        composeRuns();
        break;
    case wyMemcpy:
        composeMemcpy();
        break;
    }
}

void cBlitScene::composeKeyed()
{
    for (size_t i = 0; i < m_Places.size(); i++)
    {
        const sPlacement& p = m_Places[i];
        const cBitmap& picture = m_Pictures[size_t(m_PictureOf[i])].m_Bitmap;
        if (p.m_Keyed)
            gBlitKeyed(m_Screen.m_Bitmap, picture, p.m_X, p.m_Y, m_KeyPixel);
        else
            gBlit(m_Screen.m_Bitmap, picture, p.m_X, p.m_Y);
    }
}

void cBlitScene::composeRuns()
{
    for (size_t i = 0; i < m_Places.size(); i++)
    {
        const sPlacement& p = m_Places[i];
        if (p.m_Keyed)
            m_Runs[i].Draw(m_Screen.m_Bitmap, p.m_X, p.m_Y);
        else
            gBlit(m_Screen.m_Bitmap, m_Pictures[size_t(m_PictureOf[i])].m_Bitmap, p.m_X, p.m_Y);
    }
}

// Key pixels are copied like any others, so this frame differs from the keyed ones.
void cBlitScene::composeMemcpy()
{
    const int bytes = m_Screen.m_Bitmap.m_Format.GetBytesPerPixel();
    for (size_t i = 0; i < m_Places.size(); i++)
    {
        const sPlacement& p = m_Places[i];
        const cBitmap& picture = m_Pictures[size_t(m_PictureOf[i])].m_Bitmap;
        // Clips by hand: the bow at y = -15 starts with its own row 15, and the fly at x = 610
        // copies 30 of its 56 columns. A place must reach into the screen, as a negative width
        // would become a huge size_t.
        int left = std::max(p.m_X, 0), top = std::max(p.m_Y, 0);
        int right = std::min(p.m_X + p.m_W, kScreenW), bottom = std::min(p.m_Y + p.m_H, kScreenH);
        for (int y = top; y < bottom; y++)
            memcpy(m_Screen.m_Bitmap.GetRow(y) + left * bytes, picture.GetRow(y - p.m_Y) + (left - p.m_X) * bytes,
                   size_t(right - left) * bytes);
    }
}
