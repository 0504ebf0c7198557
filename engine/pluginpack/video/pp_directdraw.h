// cDirectDraw: the video device on DirectDraw 7. Init opens its window
// (cDeviceWindow) with the caption and icon of the cInitInfo. The program
// always draws one picture of the asked size; how it is shown is the
// player's choice (cDisplayChoice: the program's wish, then the choice kept
// in the program's profile, section "Display", then the command line):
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
// that changed the screen.
//
// The device holds the surfaces, changes the modes and presents. Its
// window places itself for the mode, lays the picture out, handles the
// window's messages (the close mark, Alt+Enter, activation) and tells its
// cLayoutListeners, which the mouse and keyboard hear; it calls the device
// back through an iDeviceWindowOwner. The scaling goes band by band
// (cBandPlan), pacing and counting are a cFrameClock and the choice is kept
// by a cDisplayStore.
//
// Not safe from any thread: every call on the thread that opened the
// device (the thread of its window's messages).
#pragma once

#include "memorysurface.h"
#include "pp_bandplan.h"
#include "pp_changedarea.h"
#include "pp_ddsurface.h"
#include "pp_devicewindow.h"
#include "pp_displaychoice.h"
#include "pp_frameclock.h"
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

    // How the picture is shown: the window's modes, named here too.
    using EMode = cDeviceWindow::EMode;
    static constexpr EMode mdNone = cDeviceWindow::mdNone;
    static constexpr EMode mdExclusive = cDeviceWindow::mdExclusive;
    static constexpr EMode mdBorderless = cDeviceWindow::mdBorderless;
    static constexpr EMode mdWindow = cDeviceWindow::mdWindow;

    EMode GetMode() const { return m_Window.GetMode(); }
    // Where the picture is in the window's client area.
    const cPresentScale& GetLayout() const { return m_Window.GetLayout(); }
    // Between full screen and the window, as Alt+Enter does.
    void ToggleFullScreen();

private:
    // What the window asks of the device: a part of its own, so that the
    // device's virtual slots stay those of iVideoDevice.
    class cWindowOwner : public iDeviceWindowOwner
    {
    public:
        explicit cWindowOwner(cDirectDraw& device) : m_Device(device) {}
        void OnToggle() override { m_Device.ToggleFullScreen(); }
        void OnLayoutChanged() override { m_Device.dropBand(); }
        void OnRepaint() override { m_Device.m_BarsDirty = true; }
        void OnPlaced() override { m_Device.saveChoice(); }

    private:
        cDirectDraw& m_Device;
    };

    cDisplayChoice loadChoice(const cInitInfo& info) const;
    void saveChoice();
    bool leaveExclusive();
    bool openDisplay(const cInitInfo& info);
    bool openFullScreen(const cInitInfo& info);
    bool createFlipChain(int backBuffers);
    bool openWindowed();
    bool takePixelFormat();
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
    // The band goes with the layout it was made for; the bars are painted again.
    void dropBand();
    void fillBars(const RECT& client);
    void pace();
    // Counts a frame; once a second tells a debugger the frame rate.
    void countFrame(bool shown);
    bool fail(const char* what, HRESULT result);
    void releaseDisplay();

    cWindowOwner m_WindowOwner;
    cDeviceWindow m_Window;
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
    bool m_BarsDirty;
    // What the screen shows of the picture, so that a still picture is
    // not presented again.
    cChangedArea m_Changes;
    bool m_FinePeriod;
    cFrameClock m_Clock;
};
