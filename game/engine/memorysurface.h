// cMemorySurface: a surface in ordinary memory, of any size and of a
// format the blitter knows (16 or 32 bits). Its pixels stay readable
// through GetBitmap whether it is locked or not.
#pragma once

#include "dravonapi.h"
#include "surface.h"

#include <vector>

class DRAVONAPI cMemorySurface : public cSurface
{
public:
    // A black surface; an empty one (Lock fails) for a size below 1 or a
    // format the blitter cannot draw into.
    cMemorySurface(int width, int height, const cPixelFormat& format);
    ~cMemorySurface() override;

    bool FillRect(const int* rect, const cColor& color) override;
    bool Lock() override;
    void Unlock() override;

    const cBitmap& GetBitmap() const { return m_Bitmap; }

private:
    std::vector<unsigned char> m_Memory;
    cBitmap m_Bitmap;
};
