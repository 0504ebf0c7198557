// cSurface: pixels a program draws into. Drawing happens between Lock and
// Unlock; while locked, GetPixels shows the pixels, their pitch and format.
// Rectangles are four integers: left, top, right, bottom, the right and
// bottom edges outside.
#pragma once

#include "bitmap.h"
#include "color.h"
#include "dravonapi.h"

class DRAVONAPI cSurface
{
public:
    cSurface();
    virtual ~cSurface();

    // Fills the rectangle, clipped to the surface; null fills all of it.
    virtual bool FillRect(const int* rect, const cColor& color) = 0;
    virtual bool Lock() = 0;
    virtual void Unlock() = 0;

    // The pixels between Lock and Unlock, null at any other time.
    const cBitmap* GetPixels() const { return m_View.m_Pixels ? &m_View : nullptr; }

    // Public lock flag: Lock sets it and Unlock clears it; programs that
    // track their own locking may set it too. The surface never reads it.
    bool m_Locked;

protected:
    // What Lock makes visible; Unlock empties it again.
    cBitmap m_View;
};
