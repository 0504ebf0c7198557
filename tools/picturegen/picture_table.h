// The pictures of the game, in the order of the game's gamepictures.h: file
// name, frames and colour key from there, frame size and the art that fills
// each frame from here. Frames lie side by side in one strip.
#pragma once

#include "gamegeometry.h"

#include <cairo.h>

#include <cstdint>

struct cPicture
{
    const char* m_File;
    int m_Frames;
    cSize m_Frame;
    // The art is drawn in these coordinates: this point lands on the top-left
    // of every frame (the screen position the game draws the sprite at, or
    // 0, 0 for art drawn in its own coordinates).
    cSpot m_Origin;
    uint32_t m_Key; // 0xRRGGBB, or gOpaque
    void (*m_Draw)(cairo_t* cr, int frame);

    bool IsKeyed() const { return m_Key != gOpaque; }
    bool IsJpeg() const;
    static constexpr uint32_t gOpaque = 0xffffffffu;
};

extern const cPicture gPictures[];
extern const int gPictureCount;
