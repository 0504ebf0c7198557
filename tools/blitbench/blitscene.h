// The game's heaviest frame for the blitter benchmarks: the full-screen
// room, the dog's pieces, tools, flies and effects as colour-keyed sprites,
// two opaque pictures and 20 font glyphs, composed into a 640 x 480 buffer
// of 32 or 16 bits. Portable: blitbench runs it natively beside SDL2, and
// blitframe.exe under Wine with the blitter of Dravon.dll.
#pragma once

#include "drv_blitter.h"
#include "drv_keyruns.h"

#include <vector>

// An owned bitmap.
struct sBuffer
{
    sBuffer(int w, int h, const cPixelFormat& format);
    // Moving keeps the memory the view points into; copying would not.
    sBuffer(sBuffer&&) = default;
    sBuffer(const sBuffer&) = delete;

    std::vector<unsigned char> m_Memory;
    cBitmap m_Bitmap;
};

struct sPlacement
{
    int m_X, m_Y, m_W, m_H;
    bool m_Keyed;
};

class cBlitScene
{
public:
    enum EWay
    {
        wyKeyed, // the plain keyed copy of whole sprites (gBlitKeyed)
        wyRuns,  // the sprites' key runs (cKeyRuns), what the game draws with
        wyMemcpy // memcpy of the same clipped rectangles, row by row
    };

    // The scene's pictures converted to the format of 16 or 32 bits.
    explicit cBlitScene(int bits);

    void Compose(EWay way);

    static cPixelFormat FormatOf(int bits);

    sBuffer m_Screen;
    uint32_t m_KeyPixel = 0;
    // Each placement and the picture it shows (the glyphs share one).
    std::vector<sPlacement> m_Places;
    std::vector<int> m_PictureOf;
    std::vector<sBuffer> m_Pictures;
    std::vector<cKeyRuns> m_Runs;

private:
    void composeKeyed();
    void composeRuns();
    void composeMemcpy();
};
