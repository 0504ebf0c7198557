// cDirectDraw: the video device on DirectDraw 7. Init opens a window with
// the caption and icon of the cInitInfo. The program always draws one
// picture of the asked size; how it is shown is the player's choice
// (cDisplayChoice: the program's wish, then the choice kept in the
// program's profile, section "Display", then the command line):
// - full screen with a mode change: the display taken exclusively at the
//   asked size, trying the asked depth, then 32, then 16 bits, with a
//   flipping chain; only tried while the player has chosen no scale;
// - full screen without a mode change, when the mode cannot be had or a
//   scale was chosen: a borderless window covering the monitor;
// - a resizable window, opened at the largest whole multiple of the picture
//   that fits the work area, or at the size the player left it at.
// Outside the exclusive mode the picture is scaled once when presented
// (cPresentScale: sharp whole multiples or smooth), with black bars beside
// it. Alt+Enter switches between full screen and the window; the choice is
// kept when it changes and when the device closes. Flip(1) waits for the
// vertical blank and presents, sleeping rather than spinning when the
// platform returns early; the exclusive mode's flip itself does not wait. Outside the exclusive mode only the part of the
// picture that changed since the last frame is scaled and presented, and
// the bars are painted only when the screen needs them again. Once a
// second the device sends its frame rate to a debugger (OutputDebugString;
// Wine prints it on its debugstr channel): the frames flipped and those
// that changed the screen. The scaling goes band by band (cBandPlan),
// pacing and counting are a cFrameClock and the choice is kept by a
// cDisplayStore. The mouse and keyboard hear of the window and the layout
// through its cLayoutListeners.
#pragma once

#include "memorysurface.h"
#include "pp_bandplan.h"
#include "pp_changedarea.h"
#include "pp_ddsurface.h"
#include "pp_displaychoice.h"
#include "pp_frameclock.h"
#include "pp_layoutlistener.h"
#include "pp_presentscale.h"
#include "videodevice.h"

#include <ddraw.h>
#include <memory>
#include <vector>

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

    enum EMode
    {
        mdNone,
        mdExclusive,  // full screen with a mode change
        mdBorderless, // full screen without one
        mdWindow
    };

    EMode GetMode() const { return m_Mode; }
    // Where the picture is in the window's client area.
    const cPresentScale& GetLayout() const { return m_Layout; }
    // Between full screen and the window, as Alt+Enter does.
    void ToggleFullScreen();

private:
    bool createWindow(const cInitInfo& info);
    void placeWindow();
    // The client size of the window mode on a work area of that size.
    SIZE windowSize(const RECT& work) const;
    void updateLayout();
    void logPlace();
    cDisplayChoice loadChoice(const cInitInfo& info) const;
    void saveChoice();
    void rememberWindowSize();
    bool leaveExclusive();
    bool openDisplay(const cInitInfo& info);
    bool openFullScreen(const cInitInfo& info);
    bool createFlipChain(int backBuffers);
    bool openWindowed();
    bool takePixelFormat();
    // The client area in screen coordinates.
    RECT clientOnScreen() const;
    // Shows the part of the picture that changed since the last frame.
    HRESULT present(int wait);
    // The changed part of the picture (left, top, right, bottom) scaled
    // band by band into m_Band and presented, result that of the last
    // blit; false where the picture is shown at its size or cannot be
    // scaled so.
    bool presentScaled(const cBitmap& picture, const int area[4], const RECT& client, HRESULT& result);
    // The back buffer presented itself: the changed part where the picture
    // is shown at its size, else the whole picture stretched by the platform.
    HRESULT presentBack(const int area[4], const RECT& client);
    // The rows of rows (layout coordinates) of the scaled picture into the
    // band surface, from its first row on.
    bool scaleBand(const cBitmap& picture, const int area[4], const int rows[4]);
    // Makes m_Band on first need; false when it cannot be had.
    bool makeBand();
    void fillBars(const RECT& client);
    void pace();
    // Counts a frame; once a second tells a debugger the frame rate.
    void countFrame(bool shown);
    LRESULT onMessage(UINT message, WPARAM wParam, LPARAM lParam);
    bool fail(const char* what, HRESULT result);
    void releaseDisplay();

    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    HWND m_Window;
    IDirectDraw7* m_DirectDraw;
    IDirectDrawSurface7* m_Primary;
    IDirectDrawSurface7* m_Back;
    IDirectDrawClipper* m_Clipper;
    // A band of the scaled picture: the layout's width, m_Plan's rows.
    IDirectDrawSurface7* m_Band;
    cBandPlan m_Plan;
    // No band surface could be made: the platform stretches.
    bool m_BandFailed;
    cDDSurface m_FrontSurface;
    cDDSurface m_BackSurface;
    // Drawn into while there is no display, so GetSurface is never null;
    // made when first asked for.
    std::unique_ptr<cMemorySurface> m_Fallback;
    cPixelFormat m_Format;
    int m_Width;
    int m_Height;
    EMode m_Mode;
    cDisplayChoice m_Choice;
    cPresentScale m_Layout;
    RECT m_LoggedPlace;
    bool m_BarsDirty;
    // What the screen shows of the picture, so that a still picture is
    // not presented again.
    cChangedArea m_Changes;
    // While the window is opened, placed or sized, its place is logged
    // once at the end instead of at every step.
    bool m_Settling;
    bool m_Inactive;
    bool m_FinePeriod;
    cFrameClock m_Clock;
    // Told when the window opens and goes and when the layout changes;
    // shows the layout while the display is open.
    cLayoutListeners m_Listeners;
};
