// iVideoDevice: the display a program draws on, made by name through the
// plug-in system ("cDirectDraw"). Which surface GetSurface gives: 1 the
// front buffer (what is visible), any other number the back buffer the
// next Flip shows.
//
// Virtual operations after cObject's, in slot order: Init, Close,
// GetWindow, Flip, GetSurface, IsInactive, GetPixelFormat.
#pragma once

#include "dravonapi.h"
#include "initinfo.h"
#include "pixelformat.h"
#include "qel_object.h"
#include "surface.h"

#include <windows.h>

// The window property a video device sets on its window when the player
// closes it (close box, Alt+F4, the taskbar) or the session ends. The
// window stays until Close; the program is expected to end.
constexpr const char* kWindowClosedProperty = "DravonWindowClosed";

class DRAVONAPI iVideoDevice : public cObject
{
    QEL_DECLARE_CLASS(iVideoDevice)

public:
    enum ESurface
    {
        sfFront = 1,
        sfBack = 2
    };

    // Opens the window and the display; true when the display works.
    virtual bool Init(const cInitInfo* info) = 0;
    // Gives the display back and destroys the window.
    virtual void Close() = 0;
    virtual HWND GetWindow() = 0;
    // Shows the back buffer; with wait 1 it first waits for the vertical blank.
    virtual bool Flip(int wait) = 0;
    // Never null, also before Init or after a failed one.
    virtual cSurface* GetSurface(int which) = 0;
    // True while the program is not the active application.
    virtual bool IsInactive() = 0;
    virtual const cPixelFormat* GetPixelFormat() = 0;
};
