// cDDSurface: a DirectDraw surface as a cSurface, or the part of one that
// a window shows (the primary surface of a windowed display is the whole
// screen). Lost surfaces are restored when locking or filling finds them
// lost.
#pragma once

#include "surface.h"

#include <ddraw.h>

class cDDSurface : public cSurface
{
public:
    cDDSurface();
    ~cDDSurface() override;

    cDDSurface(const cDDSurface&) = delete;
    cDDSurface& operator=(const cDDSurface&) = delete;

    // Takes a reference to the surface, whose pixels are of the format.
    void Attach(IDirectDrawSurface7* surface, const cPixelFormat& format);
    // Unlocks and drops the reference.
    void Detach();
    // The part shown, in surface coordinates; null for all of the surface.
    void SetArea(const RECT* area);

    bool FillRect(const int* rect, const cColor& color) override;
    bool Lock() override;
    void Unlock() override;

private:
    // The area, clipped to the surface.
    RECT visibleArea() const;
    // Runs the call; once more after restoring the surface when it was lost.
    template <class tCall>
    HRESULT withRestore(tCall call);

    IDirectDrawSurface7* m_Surface;
    cPixelFormat m_Format;
    bool m_HasArea;
    RECT m_Area;
    RECT m_LockedArea;
};
