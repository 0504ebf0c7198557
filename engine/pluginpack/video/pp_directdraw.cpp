/*
 * Shows one picture of a fixed size on the screen through DirectDraw 7. Init opens the window,
 * settles how to show the picture and builds either an exclusive flipping chain or a clipped
 * primary surface with a back buffer in system memory. The program draws into what GetSurface
 * returns, and Flip presents it: by exchanging buffers in the exclusive mode, otherwise by
 * blitting the changed part, scaled in bands where the layout differs from the picture. The window
 * calls back when its layout, place or mode changes, which drops the scaling band, repaints the
 * bars or saves the choice. Close undoes it all and also runs at the start of Init.
 */
#include "pp_directdraw.h"

#include "pp_applicationprofile.h"
#include "pp_displaystore.h"
#include "qel_application.h"
#include "qel_log.h"

#include <mmsystem.h>

QEL_DEFINE_CLASS(cDirectDraw, iVideoDevice, "DirectDraw 7 video device", 0, true)

namespace
{

// The surface drawn into while there is no display.
const int kFallbackWidth = 640;
const int kFallbackHeight = 480;

// The value is in ticks and means something only beside counterFrequency, which openDisplay hands
// to m_Clock once.
long long counterNow()
{
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return now.QuadPart;
}

long long counterFrequency()
{
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return frequency.QuadPart;
}

// The text goes through "%s" because it can hold words from the command line, and a percent sign
// in them must not be read as a format. It is also the callback given to cDisplayStore.
void traceProblem(const std::string& problem)
{
    trace(cLog::ltWarning, "cDirectDraw: %s", problem.c_str());
}

// The pointer is cleared as well as released, so releasing twice does nothing and a null test
// elsewhere tells whether the object exists.
template <class tInterface>
void release(tInterface*& object)
{
    if (object)
        object->Release();
    object = nullptr;
}

// Whether the display lists a mode of that size, at any depth and rate.
bool offersMode(int width, int height)
{
    DEVMODEA mode{};
    mode.dmSize = sizeof mode;
    for (DWORD i = 0; EnumDisplaySettingsA(nullptr, i, &mode); i++)
        if (int(mode.dmPelsWidth) == width && int(mode.dmPelsHeight) == height)
            return true;
    return false;
}

int widthOf(const RECT& r)
{
    return r.right - r.left;
}

int heightOf(const RECT& r)
{
    return r.bottom - r.top;
}

// A lock of a whole surface for as long as it lives.
class cSurfaceLock
{
public:
    // The outcome is kept, because the destructor may unlock only what was really locked. The
    // description is filled by Lock, so check Result before asking for Bitmap.
    cSurfaceLock(IDirectDrawSurface7* surface, DWORD flags) : m_Surface(surface), m_Desc()
    {
        m_Desc.dwSize = sizeof m_Desc;
        m_Result = surface->Lock(nullptr, &m_Desc, flags | DDLOCK_WAIT | DDLOCK_SURFACEMEMORYPTR, nullptr);
    }
    ~cSurfaceLock()
    {
        if (SUCCEEDED(m_Result))
            m_Surface->Unlock(nullptr);
    }

    HRESULT Result() const { return m_Result; }
    // The bitmap points straight into the surface's memory, so it must not outlive the lock. Rows
    // are lPitch bytes apart, which can be more than the width needs.
    cBitmap Bitmap(const cPixelFormat& format) const
    {
        return cBitmap(m_Desc.lpSurface, m_Desc.lPitch, m_Desc.dwWidth, m_Desc.dwHeight, format);
    }

private:
    IDirectDrawSurface7* m_Surface;
    DDSURFACEDESC2 m_Desc;
    HRESULT m_Result;
};

}

cDirectDraw::cDirectDraw()
    : m_WindowOwner(*this), m_Window(m_WindowOwner), m_DirectDraw(nullptr), m_Primary(nullptr), m_Back(nullptr),
      m_Clipper(nullptr), m_Band(nullptr), m_BandFailed(false), m_Width(640), m_Height(480), m_BarsDirty(true),
      m_FinePeriod(false)
{
}

cDirectDraw::~cDirectDraw()
{
    Close();
}

// Can be called again on an open device, since Close first saves the choice and frees the earlier
// display. When only the display fails, false is returned but the window stays: Flip then returns
// false and GetSurface gives the memory surface.
bool cDirectDraw::Init(const cInitInfo* info)
{
    Close();
    if (!info || info->m_Width < 1 || info->m_Height < 1)
    {
        trace(cLog::ltError, "cDirectDraw::Init: no usable display size given");
        return false;
    }
    // Set before loadChoice, which passes this size to the store.
    m_Width = info->m_Width;
    m_Height = info->m_Height;
    if (!m_Window.Open(*info, loadChoice(*info)))
    {
        trace(cLog::ltError, "cDirectDraw::Init: the window cannot be made (%lu)", GetLastError());
        return false;
    }
    // The window stays when the display fails: the program still needs it.
    m_Window.SetSettling(true);
    bool open = openDisplay(*info);
    // openDisplay can stop at any step; releaseDisplay copes because whatever was not made is
    // still null.
    if (!open)
        releaseDisplay();
    m_Window.Show();
    m_Window.SetSettling(false);
    if (open)
    {
        trace(cLog::ltInfo, "cDirectDraw: %d x %d, %d bits, %s", m_Width, m_Height, m_Format.GetBitsPerPixel(),
              cDeviceWindow::ModeName(m_Window.GetMode()));
        m_Window.UpdateLayout();
        m_Window.LogPlace();
    }
    return open;
}

// Tries the exclusive mode when the choice allows it, then falls back to a normal cooperative
// level. The order matters: the mode is settled before the window is placed, and the pixel format
// is read before the surfaces are attached with it.
bool cDirectDraw::openDisplay(const cInitInfo& info)
{
    HRESULT result = DirectDrawCreateEx(nullptr, reinterpret_cast<void**>(&m_DirectDraw), IID_IDirectDraw7, nullptr);
    if (FAILED(result))
        return fail("DirectDrawCreateEx", result);
    const cDisplayChoice& choice = m_Window.GetChoice();
    RECT desktop = m_Window.GetMonitor(false);
    cDisplayChoice::EMode mode = choice.PickMode(offersMode(m_Width, m_Height), widthOf(desktop), heightOf(desktop),
                                                 m_Width, m_Height);
    if (choice.m_FullScreen && choice.m_ModeChange && mode != cDisplayChoice::moModeChange)
        trace(cLog::ltInfo, "cDirectDraw: the display offers no %d x %d mode, scaling the picture to the screen",
              m_Width, m_Height);
    bool modeChange = mode == cDisplayChoice::moModeChange;
    if (modeChange && openFullScreen(info))
    {
        m_Window.SetMode(mdExclusive);
    }
    else
    {
        if (modeChange)
            trace(cLog::ltInfo, "cDirectDraw: full screen at %d x %d cannot be had, scaling the picture to the screen",
                  m_Width, m_Height);
        // A refused mode change also ends here. It is picked only with m_FullScreen set, so the
        // fallback is the borderless window, not the resizable one.
        m_Window.SetMode(choice.m_FullScreen ? mdBorderless : mdWindow);
        if (!openWindowed())
            return false;
    }
    m_Window.Place();
    // The format is read back from the primary surface, not taken from the info, since
    // openFullScreen may have settled on another depth than the one asked.
    if (!takePixelFormat())
        return false;
    m_BackSurface.Attach(m_Back, m_Format);
    m_FrontSurface.Attach(m_Primary, m_Format);
    DWORD hertz = 0;
    if (FAILED(m_DirectDraw->GetMonitorFrequency(&hertz)))
        hertz = 0;
    m_Clock.Start(counterFrequency(), hertz);
    // Sleep in pace needs the one millisecond timer period to be accurate enough. Each successful
    // timeBeginPeriod must be matched by a timeEndPeriod, so the flag tells releaseDisplay whether
    // one is owed.
    m_FinePeriod = timeBeginPeriod(1) == TIMERR_NOERROR;
    return true;
}

// The command line is applied after the stored choice and so overrides it. Without an application
// there is neither a profile nor parameters, and only the program's full screen wish counts.
cDisplayChoice cDirectDraw::loadChoice(const cInitInfo& info) const
{
    cApplication* application = cApplication::GetInstance();
    if (!application)
    {
        cDisplayChoice choice;
        choice.m_FullScreen = info.m_FullScreen;
        return choice;
    }
    cApplicationProfile profile(*application);
    cDisplayChoice choice = cDisplayStore(profile, traceProblem).Load(info.m_FullScreen, m_Width, m_Height);
    std::vector<std::string> params, problems;
    for (int i = 0; i < application->GetParamCount(); i++)
        params.push_back(application->GetParam(i).GetReadPtr());
    choice.ApplyCommandLine(params, problems);
    for (const std::string& problem : problems)
        traceProblem(problem);
    return choice;
}

void cDirectDraw::saveChoice()
{
    cApplication* application = cApplication::GetInstance();
    if (!application)
        return;
    cApplicationProfile profile(*application);
    cDisplayStore(profile, traceProblem).Save(m_Window.GetChoice());
}

void cDirectDraw::ToggleFullScreen()
{
    if (m_Window.GetMode() == mdNone)
        return;
    m_Window.RememberSize();
    if (m_Window.GetMode() == mdExclusive && !leaveExclusive())
        return;
    // Leaving the exclusive mode has already set mdBorderless, so this gives mdWindow. The
    // exclusive mode is not entered again here: from it, repeated switching gives window,
    // borderless, window.
    EMode mode = m_Window.GetMode() == mdWindow ? mdBorderless : mdWindow;
    m_Window.SetMode(mode);
    m_Window.GetChoice().m_FullScreen = mode != mdWindow;
    m_Window.Place();
    m_Window.UpdateLayout();
    trace(cLog::ltInfo, "cDirectDraw: switched to %s", cDeviceWindow::ModeName(mode));
    m_Window.LogPlace();
    saveChoice();
}

// Swaps the flipping chain for windowed surfaces while keeping the same IDirectDraw7 object. On
// success the mode is mdBorderless, from which ToggleFullScreen goes on to the window.
bool cDirectDraw::leaveExclusive()
{
    // The desktop's own mode, not the one the device set.
    DEVMODEA desktop{};
    desktop.dmSize = sizeof desktop;
    int desktopBits = EnumDisplaySettingsA(nullptr, ENUM_REGISTRY_SETTINGS, &desktop) ? desktop.dmBitsPerPel : 0;
    // The windowed surfaces take the desktop's depth, so the switch is made only if that equals
    // the picture's. A 16-bit picture on a 32-bit desktop stays in full screen. An unreadable
    // desktop mode counts as 0 bits and also stays. Nothing has been changed at this point.
    if (desktopBits != m_Format.GetBitsPerPixel())
    {
        trace(cLog::ltInfo, "cDirectDraw: staying in full screen: the desktop's %d-bit pixels are not the picture's %d",
              desktopBits, m_Format.GetBitsPerPixel());
        return false;
    }
    // The wrappers let go first, so that they do not refer to surfaces already released.
    m_BackSurface.Detach();
    m_FrontSurface.Detach();
    release(m_Back);
    release(m_Primary);
    m_DirectDraw->RestoreDisplayMode();
    m_Window.SetMode(mdBorderless);
    if (!openWindowed() || !takePixelFormat())
    {
        trace(cLog::ltError, "cDirectDraw: the window's display cannot be opened");
        return false;
    }
    m_BackSurface.Attach(m_Back, m_Format);
    m_FrontSurface.Attach(m_Primary, m_Format);
    return true;
}

// Takes the display exclusively and returns true at the first depth for which both the mode and
// the flipping chain can be had.
bool cDirectDraw::openFullScreen(const cInitInfo& info)
{
    if (FAILED(m_DirectDraw->SetCooperativeLevel(m_Window.GetHandle(),
                                                 DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN | DDSCL_ALLOWREBOOT)))
        return false;
    const int depths[] = {info.m_BitsPerPixel, 32, 16};
    for (int i = 0; i < 3; i++)
    {
        int depth = depths[i];
        // Skips an unset depth and one already tried. Asked for 16, the loop tries 16 and 32;
        // asked for 0, it tries 32 and 16; asked for 24, it tries all three.
        if (depth < 1 || (i > 0 && depth == depths[0]))
            continue;
        if (SUCCEEDED(m_DirectDraw->SetDisplayMode(m_Width, m_Height, depth, 0, 0)) &&
            createFlipChain(info.m_BackBuffers))
            return true;
    }
    // Both steps are undone, because openDisplay goes on to openWindowed, which needs the
    // desktop's own mode.
    m_DirectDraw->RestoreDisplayMode();
    m_DirectDraw->SetCooperativeLevel(m_Window.GetHandle(), DDSCL_NORMAL);
    return false;
}

bool cDirectDraw::createFlipChain(int backBuffers)
{
    DDSURFACEDESC2 desc{};
    desc.dwSize = sizeof desc;
    desc.dwFlags = DDSD_CAPS | DDSD_BACKBUFFERCOUNT;
    desc.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX;
    // Held between 1 and 3: a request for 0 gives one back buffer, a request for 5 gives three.
    desc.dwBackBufferCount = backBuffers < 1 ? 1 : backBuffers > 3 ? 3 : backBuffers;
    if (FAILED(m_DirectDraw->CreateSurface(&desc, &m_Primary, nullptr)))
        return false;
    DDSCAPS2 caps{};
    caps.dwCaps = DDSCAPS_BACKBUFFER;
    if (SUCCEEDED(m_Primary->GetAttachedSurface(&caps, &m_Back)))
        return true;
    // Without this the next depth's CreateSurface would overwrite the pointer and leak the
    // surface.
    release(m_Primary);
    return false;
}

bool cDirectDraw::openWindowed()
{
    HRESULT result = m_DirectDraw->SetCooperativeLevel(m_Window.GetHandle(), DDSCL_NORMAL);
    if (FAILED(result))
        return fail("SetCooperativeLevel", result);
    DDSURFACEDESC2 desc{};
    desc.dwSize = sizeof desc;
    desc.dwFlags = DDSD_CAPS;
    desc.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE;
    if (FAILED(result = m_DirectDraw->CreateSurface(&desc, &m_Primary, nullptr)))
        return fail("CreateSurface of the primary surface", result);
    // The clipper keeps blits to the primary surface, which is the whole screen, inside the
    // visible part of the window.
    if (FAILED(result = m_DirectDraw->CreateClipper(0, &m_Clipper, nullptr)) ||
        FAILED(result = m_Clipper->SetHWnd(0, m_Window.GetHandle())) ||
        FAILED(result = m_Primary->SetClipper(m_Clipper)))
        return fail("the clipper", result);
    // No pixel format is given, so the back buffer takes the primary's; that is why the one
    // m_Format describes both. System memory suits it because the processor reads the picture back
    // at each windowed frame.
    desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
    desc.dwWidth = m_Width;
    desc.dwHeight = m_Height;
    desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY;
    if (FAILED(result = m_DirectDraw->CreateSurface(&desc, &m_Back, nullptr)))
        return fail("CreateSurface of the back buffer", result);
    return true;
}

bool cDirectDraw::takePixelFormat()
{
    DDPIXELFORMAT pixels{};
    pixels.dwSize = sizeof pixels;
    HRESULT result = m_Primary->GetPixelFormat(&pixels);
    if (FAILED(result))
        return fail("GetPixelFormat", result);
    cPixelFormat format(pixels.dwRGBBitCount, pixels.dwRBitMask, pixels.dwGBitMask, pixels.dwBBitMask);
    if (!(pixels.dwFlags & DDPF_RGB) || !format.IsDrawable())
    {
        trace(cLog::ltError, "cDirectDraw: the display's %lu-bit pixels cannot be drawn", pixels.dwRGBBitCount);
        return false;
    }
    // Assigned only once the format has passed, so a failure leaves the earlier one in place.
    m_Format = format;
    return true;
}

bool cDirectDraw::fail(const char* what, HRESULT result)
{
    trace(cLog::ltError, "cDirectDraw::Init: %s failed (%08lx)", what, static_cast<unsigned long>(result));
    return false;
}

// Works on a display in any state of completion. The surfaces go before the DirectDraw object that
// made them, and the mode is tested before m_Window.Reset, as only the exclusive mode has a
// display mode to give back.
void cDirectDraw::releaseDisplay()
{
    m_FrontSurface.Detach();
    m_BackSurface.Detach();
    release(m_Band);
    release(m_Back);
    release(m_Clipper);
    release(m_Primary);
    if (m_DirectDraw && m_Window.GetMode() == mdExclusive)
    {
        m_DirectDraw->RestoreDisplayMode();
        m_DirectDraw->SetCooperativeLevel(m_Window.GetHandle(), DDSCL_NORMAL);
    }
    release(m_DirectDraw);
    m_Window.Reset();
    m_Format = cPixelFormat(); // the fallback surface's
    if (m_FinePeriod)
        timeEndPeriod(1);
    m_FinePeriod = false;
}

void cDirectDraw::Close()
{
    // The size and choice are saved while the window still has its mode, before releaseDisplay
    // resets it.
    if (m_Window.GetMode() != mdNone)
    {
        m_Window.RememberSize();
        saveChoice();
    }
    releaseDisplay();
    m_Window.Close();
}

HWND cDirectDraw::GetWindow()
{
    return m_Window.GetHandle();
}

// Presents one frame, trying once more when lost surfaces can be restored. A frame with nothing to
// show gives S_FALSE, which counts as success for the caller, but countFrame hears of a shown
// frame only for DD_OK.
bool cDirectDraw::Flip(int wait)
{
    if (!m_Primary || !m_Back)
        return false;
    HRESULT result = present(wait);
    if (result == DDERR_SURFACELOST && SUCCEEDED(m_DirectDraw->RestoreAllSurfaces()))
    {
        // A restored surface holds nothing: the bars and the whole picture again.
        m_BarsDirty = true;
        result = present(wait);
    }
    if (wait)
        pace();
    countFrame(result == DD_OK);
    return SUCCEEDED(result);
}

HRESULT cDirectDraw::present(int wait)
{
    if (wait)
        m_DirectDraw->WaitForVerticalBlank(DDWAITVB_BLOCKBEGIN, nullptr);
    // The flip itself never waits for the vertical blank: where the platform
    // flips without a display driver (Wine without 3D), a flip that waits
    // exchanges the screen buffers' memory and then copies the front one to
    // the window, and that copy now and then reads a buffer whose memory is
    // already gone. Flipping at once after the wait shows the same frame.
    if (m_Window.GetMode() == mdExclusive)
        return m_Primary->Flip(nullptr, DDFLIP_WAIT | DDFLIP_NOVSYNC);
    RECT client = m_Window.GetClientOnScreen();
    // With no client area or no layout there is nowhere to draw, which is not an error.
    if (IsRectEmpty(&client) || GetLayout().IsEmpty())
        return S_FALSE;
    if (m_BarsDirty)
    {
        fillBars(client);
        // When the bars had to be painted again, the picture beside them is taken as lost too, so
        // the whole of it is presented.
        m_Changes.ShowAll();
    }
    int area[4];
    HRESULT result = S_FALSE;
    bool scaled;
    {
        // The lock must end with this block: presentBack blits from m_Back, which cannot be done
        // while it is locked. presentScaled runs inside, as it reads the picture's memory.
        cSurfaceLock from(m_Back, DDLOCK_READONLY);
        if (FAILED(from.Result()))
            return from.Result();
        cBitmap picture = from.Bitmap(m_Format);
        if (!m_Changes.Update(picture, area))
            return S_FALSE;
        scaled = presentScaled(picture, area, client, result);
    }
    if (!scaled)
        result = presentBack(area, client);
    // After a failed blit it is unknown what the screen holds, so the next frame presents
    // everything.
    if (FAILED(result))
        m_Changes.ShowAll();
    return result;
}

// False hands the frame to presentBack, even after some bands were shown, since that stretches the
// whole picture over them. A failed blit instead returns true with the error in result, so that
// Flip sees it and can restore lost surfaces.
bool cDirectDraw::presentScaled(const cBitmap& picture, const int area[4], const RECT& client, HRESULT& result)
{
    const cPresentScale& layout = GetLayout();
    // makeBand must come before m_Plan is used, because it builds the plan together with the
    // surface.
    if ((layout.m_Width == m_Width && layout.m_Height == m_Height) || !makeBand())
        return false;
    int part[4], rows[4];
    m_Plan.Reach(area, part);
    for (int band = 0; m_Plan.Band(part, band, rows); band++)
    {
        // A band that cannot be scaled: the platform stretches the whole picture.
        if (!scaleBand(picture, area, rows))
            return false;
        // The band surface holds the rows from its top, while the columns keep their place. For
        // rows {0, 128, 800, 192} the source is {0, 0, 800, 64} and the target {0, 128, 800, 192},
        // then moved to the picture's place on the screen.
        RECT from{rows[0], 0, rows[2], rows[3] - rows[1]}, to{rows[0], rows[1], rows[2], rows[3]};
        OffsetRect(&to, client.left + layout.m_X, client.top + layout.m_Y);
        result = m_Primary->Blt(&to, m_Band, &from, DDBLT_WAIT, nullptr);
        if (FAILED(result))
            break;
    }
    return true;
}

HRESULT cDirectDraw::presentBack(const int area[4], const RECT& client)
{
    const cPresentScale& layout = GetLayout();
    bool unscaled = layout.m_Width == m_Width && layout.m_Height == m_Height;
    // At its own size only the changed part is copied. With the client at (100, 50) and the layout
    // at (80, 0), the area {10, 20, 30, 40} lands on {190, 70, 210, 90}.
    RECT part = unscaled ? RECT{area[0], area[1], area[2], area[3]} : RECT{0, 0, m_Width, m_Height};
    RECT target = unscaled ? part : RECT{0, 0, layout.m_Width, layout.m_Height};
    OffsetRect(&target, client.left + layout.m_X, client.top + layout.m_Y);
    return m_Primary->Blt(&target, m_Back, &part, DDBLT_WAIT, nullptr);
}

bool cDirectDraw::scaleBand(const cBitmap& picture, const int area[4], const int rows[4])
{
    // The band is unlocked on return, before presentScaled blits from it.
    cSurfaceLock to(m_Band, DDLOCK_WRITEONLY);
    if (FAILED(to.Result()))
        return false;
    return m_Plan.Scale(picture, area, rows, to.Bitmap(m_Format));
}

bool cDirectDraw::makeBand()
{
    const cPresentScale& layout = GetLayout();
    // A failure is remembered, so that creation is not tried and logged again at every frame.
    // dropBand clears it, as another layout may need a smaller surface.
    if (m_Band || m_BandFailed)
        return m_Band != nullptr;
    m_Plan = cBandPlan(layout, m_Width, m_Height, m_Format.GetBytesPerPixel());
    DDSURFACEDESC2 desc{};
    desc.dwSize = sizeof desc;
    desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
    desc.dwWidth = layout.m_Width;
    desc.dwHeight = m_Plan.GetRows();
    desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY;
    HRESULT result = m_DirectDraw->CreateSurface(&desc, &m_Band, nullptr);
    if (FAILED(result))
    {
        trace(cLog::ltWarning, "cDirectDraw: no surface of %d x %d for scaling (%08lx)", layout.m_Width,
              m_Plan.GetRows(), static_cast<unsigned long>(result));
        m_Band = nullptr;
        m_BandFailed = true;
    }
    return m_Band != nullptr;
}

void cDirectDraw::dropBand()
{
    release(m_Band);
    m_BandFailed = false;
    m_BarsDirty = true;
}

void cDirectDraw::fillBars(const RECT& client)
{
    const cPresentScale& layout = GetLayout();
    int left = client.left + layout.m_X, top = client.top + layout.m_Y;
    int right = left + layout.m_Width, bottom = top + layout.m_Height;
    // The top and bottom bars take the full width and the side bars only the height between them,
    // so none overlap. A client of 1000 x 600 with an 800 x 600 picture at x 100 leaves the first
    // two empty and fills columns 0 to 100 and 900 to 1000.
    const RECT bars[] = {{client.left, client.top, client.right, top},
                         {client.left, bottom, client.right, client.bottom},
                         {client.left, top, left, bottom},
                         {right, top, client.right, bottom}};
    DDBLTFX fx{};
    fx.dwSize = sizeof fx;
    fx.dwFillColor = 0;
    for (RECT bar : bars)
        if (!IsRectEmpty(&bar))
            m_Primary->Blt(&bar, nullptr, nullptr, DDBLT_COLORFILL | DDBLT_WAIT, &fx);
    m_BarsDirty = false;
}

void cDirectDraw::pace()
{
    long long ms = m_Clock.Wait(counterNow());
    if (ms > 0)
        Sleep(static_cast<DWORD>(ms));
    // The counter is read again, because the sleep may have lasted longer than asked.
    m_Clock.Presented(counterNow());
}

void cDirectDraw::countFrame(bool shown)
{
    std::string line;
    if (m_Clock.Count(counterNow(), shown, line))
        OutputDebugStringA(line.c_str());
}

// Does not return null: without a display the caller draws into a memory surface of the fallback
// size, whatever size Init was given. Asking for the front surface without a primary also ends up
// there or at the back buffer.
cSurface* cDirectDraw::GetSurface(int which)
{
    if (which == sfFront && m_Primary)
    {
        // What the caller draws there is covered by the whole picture at the next frame, as before.
        m_Changes.ShowAll();
        RECT client = m_Window.GetClientOnScreen();
        const cPresentScale& layout = GetLayout();
        RECT area{client.left + layout.m_X, client.top + layout.m_Y, client.left + layout.m_X + layout.m_Width,
                  client.top + layout.m_Y + layout.m_Height};
        // In the exclusive mode the surface is the picture itself and needs no area. Otherwise the
        // primary is the whole screen, and the area is the picture's place at the moment of this
        // call.
        m_FrontSurface.SetArea(m_Window.GetMode() == mdExclusive ? nullptr : &area);
        return &m_FrontSurface;
    }
    if (m_Back)
        return &m_BackSurface;
    if (!m_Fallback)
        m_Fallback = std::make_unique<cMemorySurface>(kFallbackWidth, kFallbackHeight, cPixelFormat());
    return m_Fallback.get();
}

bool cDirectDraw::IsInactive()
{
    return m_Window.IsInactive();
}

// The pointer stays good as long as the device, but what it points to changes when a display is
// opened or released.
const cPixelFormat* cDirectDraw::GetPixelFormat()
{
    return &m_Format;
}
