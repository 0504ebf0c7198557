/*
 * Loads a resource bitmap and frees it on replacement or destruction.
 */
#include "win_image.h"

#include "win_check.h"

QEL_DEFINE_CLASS(cImage, cControl, "cImage", 0, true)

cImage::~cImage()
{
    if (m_hBitmap)
        DeleteObject(m_hBitmap);
}

void cImage::LoadBitmapA(HINSTANCE module, int resource)
{
    // The old bitmap goes first; if the load then fails, the handle is null and the destructor
    // frees nothing.
    if (m_hBitmap)
        DeleteObject(m_hBitmap);
    m_hBitmap = ::LoadBitmapA(module, MAKEINTRESOURCEA(resource & 0xFFFF));
    QEL_WIN32_REQUIRE(m_hBitmap);
}

tSize<int> cImage::GetSize()
{
    SIZE size = {};
    GetBitmapDimensionEx(m_hBitmap, &size);
    return tSize<int>(size.cx, size.cy);
}
