#include "pp_directdraw.h"

#include "pp_applicationprofile.h"
#include "pp_displaystore.h"
#include "qel_application.h"
#include "qel_log.h"

#include <algorithm>
#include <mmsystem.h>

QEL_DEFINE_CLASS(cDirectDraw, iVideoDevice, "DirectDraw 7 video device", 0, true)

namespace
{

const char* const kWindowClass = "DravonDevice";
const DWORD kWindowedStyle = WS_OVERLAPPEDWINDOW;
const DWORD kFullScreenStyle = WS_POPUP;
const char* const kModeNames[] = {"closed", "full screen", "full screen without a mode change", "window"};
// The surface drawn into while there is no display.
const int kFallbackWidth = 640;
const int kFallbackHeight = 480;

// The module this code is in, whose window class the device registers.
HINSTANCE thisModule()
{
    HMODULE module = nullptr;
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCSTR>(&thisModule), &module);
    return module;
}

bool registerWindowClass(WNDPROC proc)
{
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof windowClass;
    if (GetClassInfoExA(thisModule(), kWindowClass, &windowClass))
        return true;
    windowClass.lpfnWndProc = proc;
    windowClass.hInstance = thisModule();
    windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    windowClass.lpszClassName = kWindowClass;
    return RegisterClassExA(&windowClass) != 0;
}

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

void traceProblem(const std::string& problem)
{
    trace(cLog::ltWarning, "cDirectDraw: %s", problem.c_str());
}

template <class tInterface>
void release(tInterface*& object)
{
    if (object)
        object->Release();
    object = nullptr;
}

// The monitor the window is on: its whole area or its work area.
RECT monitorOf(HWND window, bool work)
{
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (!GetMonitorInfoA(MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY), &info))
        return RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    return work ? info.rcWork : info.rcMonitor;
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
    : m_Window(nullptr), m_DirectDraw(nullptr), m_Primary(nullptr), m_Back(nullptr), m_Clipper(nullptr),
      m_Band(nullptr), m_BandFailed(false), m_Width(640), m_Height(480), m_Mode(mdNone), m_LoggedPlace(),
      m_BarsDirty(true), m_Settling(false), m_Inactive(true), m_FinePeriod(false)
{
}

cDirectDraw::~cDirectDraw()
{
    Close();
}

bool cDirectDraw::Init(const cInitInfo* info)
{
    Close();
    if (!info || info->m_Width < 1 || info->m_Height < 1)
    {
        trace(cLog::ltError, "cDirectDraw::Init: no usable display size given");
        return false;
    }
    m_Width = info->m_Width;
    m_Height = info->m_Height;
    m_Choice = loadChoice(*info);
    if (!createWindow(*info))
    {
        trace(cLog::ltError, "cDirectDraw::Init: the window cannot be made (%lu)", GetLastError());
        return false;
    }
    m_Listeners.Opened(m_Window);
    // The window stays when the display fails: the program still needs it.
    m_Settling = true;
    bool open = openDisplay(*info);
    if (!open)
        releaseDisplay();
    ShowWindow(m_Window, SW_SHOW);
    SetForegroundWindow(m_Window);
    UpdateWindow(m_Window);
    m_Inactive = GetForegroundWindow() != m_Window;
    m_Settling = false;
    if (open)
    {
        trace(cLog::ltInfo, "cDirectDraw: %d x %d, %d bits, %s", m_Width, m_Height, m_Format.GetBitsPerPixel(),
              kModeNames[m_Mode]);
        updateLayout();
        logPlace();
    }
    return open;
}

bool cDirectDraw::openDisplay(const cInitInfo& info)
{
    HRESULT result = DirectDrawCreateEx(nullptr, reinterpret_cast<void**>(&m_DirectDraw), IID_IDirectDraw7, nullptr);
    if (FAILED(result))
        return fail("DirectDrawCreateEx", result);
    RECT desktop = monitorOf(m_Window, false);
    cDisplayChoice::EMode mode = m_Choice.PickMode(offersMode(m_Width, m_Height), widthOf(desktop), heightOf(desktop),
                                                   m_Width, m_Height);
    if (m_Choice.m_FullScreen && m_Choice.m_ModeChange && mode != cDisplayChoice::moModeChange)
        trace(cLog::ltInfo, "cDirectDraw: the display offers no %d x %d mode, scaling the picture to the screen",
              m_Width, m_Height);
    bool modeChange = mode == cDisplayChoice::moModeChange;
    if (modeChange && openFullScreen(info))
    {
        m_Mode = mdExclusive;
        m_Listeners.Show(&m_Layout);
    }
    else
    {
        if (modeChange)
            trace(cLog::ltInfo, "cDirectDraw: full screen at %d x %d cannot be had, scaling the picture to the screen",
                  m_Width, m_Height);
        m_Mode = m_Choice.m_FullScreen ? mdBorderless : mdWindow;
        m_Listeners.Show(&m_Layout);
        if (!openWindowed())
            return false;
    }
    placeWindow();
    if (!takePixelFormat())
        return false;
    m_BackSurface.Attach(m_Back, m_Format);
    m_FrontSurface.Attach(m_Primary, m_Format);
    DWORD hertz = 0;
    if (FAILED(m_DirectDraw->GetMonitorFrequency(&hertz)))
        hertz = 0;
    m_Clock.Start(counterFrequency(), hertz);
    m_FinePeriod = timeBeginPeriod(1) == TIMERR_NOERROR;
    return true;
}

bool cDirectDraw::createWindow(const cInitInfo& info)
{
    if (!registerWindowClass(windowProc))
        return false;
    CreateWindowExA(0, kWindowClass, info.m_Caption.GetReadPtr(), kFullScreenStyle, 0, 0, m_Width, m_Height, nullptr,
                    nullptr, thisModule(), this);
    if (!m_Window)
        return false;
    if (info.m_Icon)
    {
        HANDLE icon = LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(info.m_Icon), IMAGE_ICON, 0, 0,
                                 LR_DEFAULTSIZE | LR_SHARED);
        if (icon)
        {
            SendMessageA(m_Window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
            SendMessageA(m_Window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
        }
        else
        {
            trace(cLog::ltWarning, "cDirectDraw: the executable has no icon %d", info.m_Icon);
        }
    }
    return true;
}

void cDirectDraw::placeWindow()
{
    DWORD style = m_Mode == mdWindow ? kWindowedStyle : kFullScreenStyle;
    RECT place{0, 0, m_Width, m_Height};
    if (m_Mode == mdBorderless)
    {
        place = monitorOf(m_Window, false);
    }
    else if (m_Mode == mdWindow)
    {
        RECT work = monitorOf(m_Window, true);
        SIZE client = windowSize(work);
        RECT frame{0, 0, client.cx, client.cy};
        AdjustWindowRect(&frame, style, FALSE);
        int x = work.left + std::max(0, (widthOf(work) - widthOf(frame)) / 2);
        int y = work.top + std::max(0, (heightOf(work) - heightOf(frame)) / 2);
        place = RECT{x, y, x + widthOf(frame), y + heightOf(frame)};
    }
    style |= GetWindowLongPtrA(m_Window, GWL_STYLE) & WS_VISIBLE;
    // The sizes and places passed through on the way are not logged.
    bool settling = m_Settling;
    m_Settling = true;
    SetWindowLongPtrA(m_Window, GWL_STYLE, style);
    SetWindowPos(m_Window, m_Mode == mdExclusive ? HWND_TOPMOST : HWND_NOTOPMOST, place.left, place.top, widthOf(place),
                 heightOf(place), SWP_FRAMECHANGED | SWP_NOACTIVATE);
    m_Settling = settling;
    m_BarsDirty = true;
}

SIZE cDirectDraw::windowSize(const RECT& work) const
{
    RECT frame{0, 0, 0, 0};
    AdjustWindowRect(&frame, kWindowedStyle, FALSE);
    int roomWidth = widthOf(work) - widthOf(frame);
    int roomHeight = heightOf(work) - heightOf(frame);
    SIZE wanted{m_Choice.m_WindowWidth, m_Choice.m_WindowHeight};
    if (wanted.cx <= 0 || wanted.cy <= 0)
    {
        int multiple = m_Choice.m_Scale >= 1
                           ? m_Choice.m_Scale
                           : std::max(1, cPresentScale::LargestMultiple(m_Width, m_Height, roomWidth, roomHeight));
        wanted = SIZE{m_Width * multiple, m_Height * multiple};
    }
    if (wanted.cx <= roomWidth && wanted.cy <= roomHeight)
        return wanted;
    cPresentScale fit = cPresentScale::Fit(m_Width, m_Height, roomWidth, roomHeight, cPresentScale::fiSharp);
    SIZE fallback = fit.IsEmpty() ? SIZE{m_Width, m_Height} : SIZE{fit.m_Width, fit.m_Height};
    trace(cLog::ltInfo, "cDirectDraw: a window of %ld x %ld does not fit the screen, opening it at %ld x %ld",
          wanted.cx, wanted.cy, fallback.cx, fallback.cy);
    return fallback;
}

void cDirectDraw::updateLayout()
{
    RECT client{0, 0, 0, 0};
    if (m_Window)
        GetClientRect(m_Window, &client);
    cPresentScale layout;
    if (m_Mode == mdExclusive)
    {
        layout = cPresentScale::Fit(m_Width, m_Height, m_Width, m_Height, cPresentScale::fiSharp);
    }
    else if (m_Mode != mdNone)
    {
        int width = widthOf(client), height = heightOf(client);
        int scale = m_Choice.m_Scale;
        cPresentScale::EFilter filter = scale == cDisplayChoice::kAutomatic
                                            ? cPresentScale::DefaultFilter(m_Width, m_Height, width, height)
                                        : scale == cDisplayChoice::kSmooth ? cPresentScale::fiSmooth
                                                                           : cPresentScale::fiSharp;
        // A chosen multiple limits full screen; a window shows what its size holds.
        int most = m_Mode == mdBorderless && scale >= 1 ? scale : 0;
        layout = cPresentScale::Fit(m_Width, m_Height, width, height, filter, most);
        if (most && layout.GetMultiple() != most && layout.m_Width != m_Layout.m_Width)
            trace(cLog::ltInfo, "cDirectDraw: %d times the picture does not fit the screen, showing it %s", most,
                  layout.GetMultiple() ? "as large as fits" : "smoothly scaled down");
    }
    if (layout.m_X == m_Layout.m_X && layout.m_Y == m_Layout.m_Y && layout.m_Width == m_Layout.m_Width &&
        layout.m_Height == m_Layout.m_Height && layout.GetMultiple() == m_Layout.GetMultiple())
        return;
    // The band's size follows the layout's width and multiple.
    m_Layout = layout;
    release(m_Band);
    m_BandFailed = false;
    m_BarsDirty = true;
    m_Listeners.Changed();
    if (!m_Settling)
        logPlace();
}

void cDirectDraw::logPlace()
{
    RECT client = clientOnScreen();
    if (m_Mode == mdNone || IsRectEmpty(&client) || m_Layout.IsEmpty())
        return;
    RECT place{client.left + m_Layout.m_X, client.top + m_Layout.m_Y, m_Layout.m_Width, m_Layout.m_Height};
    if (EqualRect(&place, &m_LoggedPlace))
        return;
    m_LoggedPlace = place;
    char scale[32] = "smooth";
    if (m_Layout.GetMultiple() > 0)
        snprintf(scale, sizeof scale, "sharp %dx", m_Layout.GetMultiple());
    trace(cLog::ltInfo, "cDirectDraw: picture %d x %d at %ld, %ld on the screen, %s, %s", m_Layout.m_Width,
          m_Layout.m_Height, place.left, place.top, scale, kModeNames[m_Mode]);
}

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
    cDisplayStore(profile, traceProblem).Save(m_Choice);
}

void cDirectDraw::rememberWindowSize()
{
    RECT client;
    if (m_Mode != mdWindow || IsIconic(m_Window) || IsZoomed(m_Window) || !GetClientRect(m_Window, &client) ||
        IsRectEmpty(&client))
        return;
    m_Choice.m_WindowWidth = client.right;
    m_Choice.m_WindowHeight = client.bottom;
}

void cDirectDraw::ToggleFullScreen()
{
    if (m_Mode == mdNone)
        return;
    rememberWindowSize();
    if (m_Mode == mdExclusive && !leaveExclusive())
        return;
    m_Mode = m_Mode == mdWindow ? mdBorderless : mdWindow;
    m_Choice.m_FullScreen = m_Mode != mdWindow;
    placeWindow();
    updateLayout();
    trace(cLog::ltInfo, "cDirectDraw: switched to %s", kModeNames[m_Mode]);
    logPlace();
    saveChoice();
}

bool cDirectDraw::leaveExclusive()
{
    // The desktop's own mode, not the one the device set.
    DEVMODEA desktop{};
    desktop.dmSize = sizeof desktop;
    int desktopBits = EnumDisplaySettingsA(nullptr, ENUM_REGISTRY_SETTINGS, &desktop) ? desktop.dmBitsPerPel : 0;
    if (desktopBits != m_Format.GetBitsPerPixel())
    {
        trace(cLog::ltInfo, "cDirectDraw: staying in full screen: the desktop's %d-bit pixels are not the picture's %d",
              desktopBits, m_Format.GetBitsPerPixel());
        return false;
    }
    m_BackSurface.Detach();
    m_FrontSurface.Detach();
    release(m_Back);
    release(m_Primary);
    m_DirectDraw->RestoreDisplayMode();
    m_Mode = mdBorderless;
    if (!openWindowed() || !takePixelFormat())
    {
        trace(cLog::ltError, "cDirectDraw: the window's display cannot be opened");
        return false;
    }
    m_BackSurface.Attach(m_Back, m_Format);
    m_FrontSurface.Attach(m_Primary, m_Format);
    return true;
}

bool cDirectDraw::openFullScreen(const cInitInfo& info)
{
    if (FAILED(m_DirectDraw->SetCooperativeLevel(m_Window, DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN | DDSCL_ALLOWREBOOT)))
        return false;
    const int depths[] = {info.m_BitsPerPixel, 32, 16};
    for (int i = 0; i < 3; i++)
    {
        int depth = depths[i];
        if (depth < 1 || (i > 0 && depth == depths[0]))
            continue;
        if (SUCCEEDED(m_DirectDraw->SetDisplayMode(m_Width, m_Height, depth, 0, 0)) &&
            createFlipChain(info.m_BackBuffers))
            return true;
    }
    m_DirectDraw->RestoreDisplayMode();
    m_DirectDraw->SetCooperativeLevel(m_Window, DDSCL_NORMAL);
    return false;
}

bool cDirectDraw::createFlipChain(int backBuffers)
{
    DDSURFACEDESC2 desc{};
    desc.dwSize = sizeof desc;
    desc.dwFlags = DDSD_CAPS | DDSD_BACKBUFFERCOUNT;
    desc.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX;
    desc.dwBackBufferCount = backBuffers < 1 ? 1 : backBuffers > 3 ? 3 : backBuffers;
    if (FAILED(m_DirectDraw->CreateSurface(&desc, &m_Primary, nullptr)))
        return false;
    DDSCAPS2 caps{};
    caps.dwCaps = DDSCAPS_BACKBUFFER;
    if (SUCCEEDED(m_Primary->GetAttachedSurface(&caps, &m_Back)))
        return true;
    release(m_Primary);
    return false;
}

bool cDirectDraw::openWindowed()
{
    HRESULT result = m_DirectDraw->SetCooperativeLevel(m_Window, DDSCL_NORMAL);
    if (FAILED(result))
        return fail("SetCooperativeLevel", result);
    DDSURFACEDESC2 desc{};
    desc.dwSize = sizeof desc;
    desc.dwFlags = DDSD_CAPS;
    desc.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE;
    if (FAILED(result = m_DirectDraw->CreateSurface(&desc, &m_Primary, nullptr)))
        return fail("CreateSurface of the primary surface", result);
    if (FAILED(result = m_DirectDraw->CreateClipper(0, &m_Clipper, nullptr)) ||
        FAILED(result = m_Clipper->SetHWnd(0, m_Window)) || FAILED(result = m_Primary->SetClipper(m_Clipper)))
        return fail("the clipper", result);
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
    m_Format = format;
    return true;
}

bool cDirectDraw::fail(const char* what, HRESULT result)
{
    trace(cLog::ltError, "cDirectDraw::Init: %s failed (%08lx)", what, static_cast<unsigned long>(result));
    return false;
}

void cDirectDraw::releaseDisplay()
{
    m_FrontSurface.Detach();
    m_BackSurface.Detach();
    release(m_Band);
    release(m_Back);
    release(m_Clipper);
    release(m_Primary);
    if (m_DirectDraw && m_Mode == mdExclusive)
    {
        m_DirectDraw->RestoreDisplayMode();
        m_DirectDraw->SetCooperativeLevel(m_Window, DDSCL_NORMAL);
    }
    release(m_DirectDraw);
    m_Mode = mdNone;
    m_Listeners.Show(nullptr);
    m_Layout = cPresentScale();
    m_LoggedPlace = RECT{0, 0, 0, 0};
    m_Format = cPixelFormat(); // the fallback surface's
    if (m_FinePeriod)
        timeEndPeriod(1);
    m_FinePeriod = false;
}

void cDirectDraw::Close()
{
    if (m_Mode != mdNone)
    {
        rememberWindowSize();
        saveChoice();
    }
    releaseDisplay();
    if (m_Window)
    {
        m_Listeners.Closing();
        HWND window = m_Window;
        m_Window = nullptr;
        RemovePropA(window, kWindowClosedProperty);
        DestroyWindow(window);
    }
    m_Inactive = true;
}

HWND cDirectDraw::GetWindow()
{
    return m_Window;
}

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
    if (m_Mode == mdExclusive)
        return m_Primary->Flip(nullptr, DDFLIP_WAIT | DDFLIP_NOVSYNC);
    RECT client = clientOnScreen();
    if (IsRectEmpty(&client) || m_Layout.IsEmpty())
        return S_FALSE;
    if (m_BarsDirty)
    {
        fillBars(client);
        m_Changes.ShowAll();
    }
    int area[4];
    HRESULT result = S_FALSE;
    bool scaled;
    {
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
    if (FAILED(result))
        m_Changes.ShowAll();
    return result;
}

bool cDirectDraw::presentScaled(const cBitmap& picture, const int area[4], const RECT& client, HRESULT& result)
{
    if ((m_Layout.m_Width == m_Width && m_Layout.m_Height == m_Height) || !makeBand())
        return false;
    int part[4], rows[4];
    m_Plan.Reach(area, part);
    for (int band = 0; m_Plan.Band(part, band, rows); band++)
    {
        // A band that cannot be scaled: the platform stretches the whole picture.
        if (!scaleBand(picture, area, rows))
            return false;
        RECT from{rows[0], 0, rows[2], rows[3] - rows[1]}, to{rows[0], rows[1], rows[2], rows[3]};
        OffsetRect(&to, client.left + m_Layout.m_X, client.top + m_Layout.m_Y);
        result = m_Primary->Blt(&to, m_Band, &from, DDBLT_WAIT, nullptr);
        if (FAILED(result))
            break;
    }
    return true;
}

HRESULT cDirectDraw::presentBack(const int area[4], const RECT& client)
{
    bool unscaled = m_Layout.m_Width == m_Width && m_Layout.m_Height == m_Height;
    RECT part = unscaled ? RECT{area[0], area[1], area[2], area[3]} : RECT{0, 0, m_Width, m_Height};
    RECT target = unscaled ? part : RECT{0, 0, m_Layout.m_Width, m_Layout.m_Height};
    OffsetRect(&target, client.left + m_Layout.m_X, client.top + m_Layout.m_Y);
    return m_Primary->Blt(&target, m_Back, &part, DDBLT_WAIT, nullptr);
}

bool cDirectDraw::scaleBand(const cBitmap& picture, const int area[4], const int rows[4])
{
    cSurfaceLock to(m_Band, DDLOCK_WRITEONLY);
    if (FAILED(to.Result()))
        return false;
    return m_Plan.Scale(picture, area, rows, to.Bitmap(m_Format));
}

bool cDirectDraw::makeBand()
{
    if (m_Band || m_BandFailed)
        return m_Band != nullptr;
    m_Plan = cBandPlan(m_Layout, m_Width, m_Height, m_Format.GetBytesPerPixel());
    DDSURFACEDESC2 desc{};
    desc.dwSize = sizeof desc;
    desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
    desc.dwWidth = m_Layout.m_Width;
    desc.dwHeight = m_Plan.GetRows();
    desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY;
    HRESULT result = m_DirectDraw->CreateSurface(&desc, &m_Band, nullptr);
    if (FAILED(result))
    {
        trace(cLog::ltWarning, "cDirectDraw: no surface of %d x %d for scaling (%08lx)", m_Layout.m_Width,
              m_Plan.GetRows(), static_cast<unsigned long>(result));
        m_Band = nullptr;
        m_BandFailed = true;
    }
    return m_Band != nullptr;
}

void cDirectDraw::fillBars(const RECT& client)
{
    int left = client.left + m_Layout.m_X, top = client.top + m_Layout.m_Y;
    int right = left + m_Layout.m_Width, bottom = top + m_Layout.m_Height;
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
    m_Clock.Presented(counterNow());
}

void cDirectDraw::countFrame(bool shown)
{
    std::string line;
    if (m_Clock.Count(counterNow(), shown, line))
        OutputDebugStringA(line.c_str());
}

RECT cDirectDraw::clientOnScreen() const
{
    RECT client{0, 0, 0, 0};
    if (!m_Window || IsIconic(m_Window) || !GetClientRect(m_Window, &client))
        return RECT{0, 0, 0, 0};
    MapWindowPoints(m_Window, nullptr, reinterpret_cast<POINT*>(&client), 2);
    return client;
}

cSurface* cDirectDraw::GetSurface(int which)
{
    if (which == sfFront && m_Primary)
    {
        // What the caller draws there is covered by the whole picture at the next frame, as before.
        m_Changes.ShowAll();
        RECT client = clientOnScreen();
        RECT area{client.left + m_Layout.m_X, client.top + m_Layout.m_Y, client.left + m_Layout.m_X + m_Layout.m_Width,
                  client.top + m_Layout.m_Y + m_Layout.m_Height};
        m_FrontSurface.SetArea(m_Mode == mdExclusive ? nullptr : &area);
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
    return m_Inactive;
}

const cPixelFormat* cDirectDraw::GetPixelFormat()
{
    return &m_Format;
}

LRESULT cDirectDraw::onMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_ACTIVATEAPP:
        m_Inactive = !wParam;
        break;
    case WM_SETCURSOR:
        // The program draws its own pointer over the display.
        if (LOWORD(lParam) == HTCLIENT)
        {
            SetCursor(nullptr);
            return TRUE;
        }
        break;
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT:
        m_BarsDirty = true;
        break;
    case WM_SIZE:
        updateLayout();
        break;
    case WM_MOVE:
        if (!m_Settling)
            logPlace();
        break;
    case WM_ENTERSIZEMOVE:
        m_Settling = true;
        break;
    case WM_EXITSIZEMOVE:
        m_Settling = false;
        logPlace();
        rememberWindowSize();
        saveChoice();
        break;
    case WM_DPICHANGED:
        // The monitor's scale changed, or the window moved to a monitor of
        // another scale: a window takes the size the system suggests for it.
        if (m_Mode == mdWindow)
        {
            const RECT& suggested = *reinterpret_cast<const RECT*>(lParam);
            SetWindowPos(m_Window, nullptr, suggested.left, suggested.top, widthOf(suggested), heightOf(suggested),
                         SWP_NOZORDER | SWP_NOACTIVATE);
            return 0;
        }
        [[fallthrough]];
    case WM_DISPLAYCHANGE:
        // Full screen follows the monitor's new size.
        if (m_Mode == mdBorderless)
        {
            placeWindow();
            updateLayout();
            logPlace();
        }
        break;
    case WM_SYSKEYDOWN:
        // Alt+Enter; held keys repeat, which switches nothing more.
        if (wParam == VK_RETURN && (lParam & (1 << 29)))
        {
            if (!(lParam & (1 << 30)))
                ToggleFullScreen();
            return 0;
        }
        break;
    case WM_SYSCHAR:
        if (wParam == VK_RETURN)
            return 0;
        break;
    case WM_CLOSE:
    case WM_QUERYENDSESSION:
        // The player closed the window (close box, Alt+F4, the taskbar) or
        // the session ends: the program sees the mark and ends itself; the
        // window stays until Close, so the display does not go away under it.
        SetPropA(m_Window, kWindowClosedProperty, m_Window);
        return message == WM_QUERYENDSESSION;
    }
    return DefWindowProcA(m_Window, message, wParam, lParam);
}

LRESULT CALLBACK cDirectDraw::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE)
    {
        cDirectDraw* creator = static_cast<cDirectDraw*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
        creator->m_Window = window;
        SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(creator));
    }
    cDirectDraw* device = reinterpret_cast<cDirectDraw*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (!device || device->m_Window != window)
        return DefWindowProcA(window, message, wParam, lParam);
    if (message == WM_NCDESTROY)
    {
        device->m_Listeners.Closing();
        device->m_Window = nullptr;
        SetWindowLongPtrA(window, GWLP_USERDATA, 0);
        return DefWindowProcA(window, message, wParam, lParam);
    }
    return device->onMessage(message, wParam, lParam);
}
