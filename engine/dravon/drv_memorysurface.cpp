/*
 * Keeps a surface in ordinary zeroed memory, its rows packed without padding and described by
 * m_Bitmap. FillRect draws there through gFill, while Lock exposes the same pixels as m_View until
 * Unlock resets it.
 */
#include "memorysurface.h"

#include "drv_blitter.h"

cMemorySurface::cMemorySurface(int width, int height, const cPixelFormat& format)
{
    // On a bad size or format nothing is allocated and m_Bitmap stays default-built.
    if (width < 1 || height < 1 || !format.IsDrawable())
        return;
    int bytes = format.GetBytesPerPixel();
    m_Memory.assign(size_t(width) * height * bytes, 0);
    m_Bitmap = cBitmap(m_Memory.data(), width * bytes, width, height, format);
}

cMemorySurface::~cMemorySurface() = default;

bool cMemorySurface::FillRect(const int* rect, const cColor& color)
{
    const int all[4] = {0, 0, m_Bitmap.m_Width, m_Bitmap.m_Height};
    const int* r = rect ? rect : all;
    return !m_Bitmap.IsEmpty() && gFill(m_Bitmap, r[0], r[1], r[2], r[3], m_Bitmap.m_Format.Pack(color.GetRGB()));
}

bool cMemorySurface::Lock()
{
    if (m_Bitmap.IsEmpty())
        return false;
    m_View = m_Bitmap;
    m_Locked = true;
    return true;
}

void cMemorySurface::Unlock()
{
    m_View = cBitmap();
    m_Locked = false;
}
