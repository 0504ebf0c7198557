// cDirectDraw: the video device on DirectDraw 7. Init opens a window with
// the caption and icon of the cInitInfo; for full screen it takes the
// display exclusively at the asked size, trying the asked depth, then 32,
// then 16 bits, with a flipping chain; when that cannot be had (or no full
// screen is asked) it draws into a window of that size through a clipper.
// Flip(1) presents and waits for the vertical blank, sleeping rather than
// spinning when the platform returns early.
#pragma once

#include "memorysurface.h"
#include "pp_ddsurface.h"
#include "videodevice.h"

#include <ddraw.h>

class cDirectDraw : public iVideoDevice
{
    QEL_DECLARE_CLASS(cDirectDraw)

public:
    cDirectDraw();
    ~cDirectDraw() override;

    bool Init(const cInitInfo* info) override;
    void Close() override;
    HWND GetWindow() override;
    bool Flip(int wait) override;
    cSurface* GetSurface(int which) override;
    bool IsInactive() override;
    const cPixelFormat* GetPixelFormat() override;

    // True when Init got the display exclusively.
    bool IsFullScreen() const { return m_FullScreen; }

private:
    bool createWindow(const cInitInfo& info);
    void placeWindow(bool fullScreen);
    bool openDisplay(const cInitInfo& info);
    bool openFullScreen(const cInitInfo& info);
    bool createFlipChain(int backBuffers);
    bool openWindowed();
    bool takePixelFormat();
    // The client area in screen coordinates.
    RECT clientOnScreen() const;
    HRESULT present(int wait);
    void pace();
    LRESULT onMessage(UINT message, WPARAM wParam, LPARAM lParam);
    bool fail(const char* what, HRESULT result);
    void releaseDisplay();

    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    HWND m_Window;
    IDirectDraw7* m_DirectDraw;
    IDirectDrawSurface7* m_Primary;
    IDirectDrawSurface7* m_Back;
    IDirectDrawClipper* m_Clipper;
    cDDSurface m_FrontSurface;
    cDDSurface m_BackSurface;
    // Drawn into while there is no display, so GetSurface is never null.
    cMemorySurface m_Fallback;
    cPixelFormat m_Format;
    int m_Width;
    int m_Height;
    bool m_FullScreen;
    bool m_Inactive;
    bool m_FinePeriod;
    long long m_FrameTicks;
    long long m_LastPresent;
};
