/*
 * Gives fills and direct pixel access to a DirectDraw surface, or to the rectangle of it set by
 * SetArea. Lock exposes the visible part through m_View; FillRect writes into that view while it
 * is locked and otherwise lets DirectDraw fill.
 */
#include "pp_ddsurface.h"

#include "drv_blitter.h"

#include <algorithm>

cDDSurface::cDDSurface() : m_Surface(nullptr), m_HasArea(false), m_Area(), m_LockedArea() {}

cDDSurface::~cDDSurface()
{
    Detach();
}

void cDDSurface::Attach(IDirectDrawSurface7* surface, const cPixelFormat& format)
{
    Detach();
    m_Surface = surface;
    m_Format = format;
    if (m_Surface)
        m_Surface->AddRef();
}

void cDDSurface::Detach()
{
    // Must come before the release, as unlocking still calls the surface.
    Unlock();
    if (m_Surface)
        m_Surface->Release();
    m_Surface = nullptr;
    m_HasArea = false;
}

void cDDSurface::SetArea(const RECT* area)
{
    m_HasArea = area != nullptr;
    if (area)
        m_Area = *area;
}

RECT cDDSurface::visibleArea() const
{
    DDSURFACEDESC2 desc{};
    desc.dwSize = sizeof desc;
    RECT whole{0, 0, 0, 0};
    // If the description cannot be read, the area stays empty, so Lock fails and an unlocked fill
    // draws nothing.
    if (m_Surface && SUCCEEDED(m_Surface->GetSurfaceDesc(&desc)))
        whole = RECT{0, 0, LONG(desc.dwWidth), LONG(desc.dwHeight)};
    if (!m_HasArea)
        return whole;
    RECT area;
    if (!IntersectRect(&area, &whole, &m_Area))
        area = RECT{0, 0, 0, 0};
    return area;
}

template <class tCall>
HRESULT cDDSurface::withRestore(tCall call)
{
    HRESULT result = call();
    // Restore gives the surface its memory back but not its old contents; a second loss is
    // returned to the caller.
    if (result == DDERR_SURFACELOST && SUCCEEDED(m_Surface->Restore()))
        result = call();
    return result;
}

bool cDDSurface::FillRect(const int* rect, const cColor& color)
{
    if (!m_Surface)
        return false;
    uint32_t pixel = m_Format.Pack(color.GetRGB());
    // DirectDraw refuses a blit to a locked surface, so a locked one is filled through its view.
    if (GetPixels())
    {
        const int all[4] = {0, 0, m_View.m_Width, m_View.m_Height};
        const int* r = rect ? rect : all;
        return gFill(m_View, r[0], r[1], r[2], r[3], pixel);
    }
    RECT area = visibleArea();
    RECT target = area;
    if (rect)
    {
        // The rectangle counts from the area's corner: 10, 10, 30, 20 in an area at 100, 50
        // becomes 110, 60, 130, 70. One wholly outside counts as done.
        RECT wanted{area.left + rect[0], area.top + rect[1], area.left + rect[2], area.top + rect[3]};
        if (!IntersectRect(&target, &area, &wanted))
            return true;
    }
    if (IsRectEmpty(&target))
        return true;
    DDBLTFX fx{};
    fx.dwSize = sizeof fx;
    fx.dwFillColor = pixel;
    return SUCCEEDED(
        withRestore([&] { return m_Surface->Blt(&target, nullptr, nullptr, DDBLT_COLORFILL | DDBLT_WAIT, &fx); }));
}

bool cDDSurface::Lock()
{
    // Locks do not nest: a second Lock succeeds at once, and a single Unlock ends both.
    if (GetPixels())
        return true;
    if (!m_Surface)
        return false;
    RECT area = visibleArea();
    if (IsRectEmpty(&area))
        return false;
    DDSURFACEDESC2 desc{};
    desc.dwSize = sizeof desc;
    HRESULT result = withRestore(
        [&] { return m_Surface->Lock(&area, &desc, DDLOCK_WAIT | DDLOCK_SURFACEMEMORYPTR, nullptr); });
    if (FAILED(result) || !desc.lpSurface)
        return false;
    // Kept because Unlock must name the rectangle that was locked, even if SetArea has changed the
    // area since.
    m_LockedArea = area;
    // lpSurface points at the locked rectangle's first pixel, so the view starts there, while the
    // pitch is still that of the full surface.
    m_View = cBitmap(desc.lpSurface, desc.lPitch, area.right - area.left, area.bottom - area.top, m_Format);
    m_Locked = true;
    return true;
}

void cDDSurface::Unlock()
{
    if (!GetPixels())
        return;
    m_Surface->Unlock(&m_LockedArea);
    m_View = cBitmap();
    m_Locked = false;
}
