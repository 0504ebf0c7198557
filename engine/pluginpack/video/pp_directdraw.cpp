#include "pp_directdraw.h"

#include "pp_defaultkeyboard.h"
#include "qel_log.h"

#include <mmsystem.h>

QEL_DEFINE_CLASS(cDirectDraw, iVideoDevice, "DirectDraw 7 video device", 0, true)

namespace {

const char* const kWindowClass = "DravonDevice";
const DWORD kWindowedStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
const DWORD kFullScreenStyle = WS_POPUP;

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

template <class tInterface>
void release(tInterface*& object)
{
    if (object)
        object->Release();
    object = nullptr;
}

}

cDirectDraw::cDirectDraw()
    : m_Window(nullptr), m_DirectDraw(nullptr), m_Primary(nullptr), m_Back(nullptr), m_Clipper(nullptr),
      m_Fallback(640, 480, cPixelFormat()), m_Format(m_Fallback.GetBitmap().m_Format), m_Width(640),
      m_Height(480), m_FullScreen(false), m_Inactive(true), m_FinePeriod(false), m_FrameTicks(0),
      m_LastPresent(0)
{
}

cDirectDraw::~cDirectDraw()
{
    Close();
}

bool cDirectDraw::Init(const cInitInfo* info)
{
    Close();
    if (!info || info->m_Width < 1 || info->m_Height < 1) {
        trace(cLog::ltError, "cDirectDraw::Init: no usable display size given");
        return false;
    }
    m_Width = info->m_Width;
    m_Height = info->m_Height;
    if (!createWindow(*info)) {
        trace(cLog::ltError, "cDirectDraw::Init: the window cannot be made (%lu)", GetLastError());
        return false;
    }
    cDefaultKeyboard::FollowDeviceWindow(m_Window);
    // The window stays when the display fails: the program still needs it.
    bool open = openDisplay(*info);
    if (!open)
        releaseDisplay();
    ShowWindow(m_Window, SW_SHOW);
    SetForegroundWindow(m_Window);
    UpdateWindow(m_Window);
    m_Inactive = GetForegroundWindow() != m_Window;
    if (open)
        trace(cLog::ltInfo, "cDirectDraw: %d x %d, %d bits, %s", m_Width, m_Height, m_Format.GetBitsPerPixel(),
              m_FullScreen ? "full screen" : "window");
    return open;
}

bool cDirectDraw::openDisplay(const cInitInfo& info)
{
    HRESULT result = DirectDrawCreateEx(nullptr, reinterpret_cast<void**>(&m_DirectDraw), IID_IDirectDraw7, nullptr);
    if (FAILED(result))
        return fail("DirectDrawCreateEx", result);
    m_FullScreen = info.m_FullScreen && openFullScreen(info);
    if (!m_FullScreen) {
        if (info.m_FullScreen)
            trace(cLog::ltInfo, "cDirectDraw: full screen at %d x %d cannot be had, drawing into a window",
                  m_Width, m_Height);
        placeWindow(false);
        if (!openWindowed())
            return false;
    }
    if (!takePixelFormat())
        return false;
    m_BackSurface.Attach(m_Back, m_Format);
    m_FrontSurface.Attach(m_Primary, m_Format);
    DWORD hertz = 0;
    if (FAILED(m_DirectDraw->GetMonitorFrequency(&hertz)) || hertz < 24 || hertz > 240)
        hertz = 60;
    m_FrameTicks = counterFrequency() / hertz;
    m_LastPresent = 0;
    m_FinePeriod = timeBeginPeriod(1) == TIMERR_NOERROR;
    return true;
}

bool cDirectDraw::createWindow(const cInitInfo& info)
{
    if (!registerWindowClass(windowProc))
        return false;
    CreateWindowExA(0, kWindowClass, info.m_Caption.GetReadPtr(), kWindowedStyle, 0, 0, m_Width, m_Height,
                    nullptr, nullptr, thisModule(), this);
    if (!m_Window)
        return false;
    if (info.m_Icon) {
        HANDLE icon = LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(info.m_Icon), IMAGE_ICON, 0, 0,
                                 LR_DEFAULTSIZE | LR_SHARED);
        if (icon) {
            SendMessageA(m_Window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
            SendMessageA(m_Window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
        } else {
            trace(cLog::ltWarning, "cDirectDraw: the executable has no icon %d", info.m_Icon);
        }
    }
    placeWindow(info.m_FullScreen);
    return true;
}

void cDirectDraw::placeWindow(bool fullScreen)
{
    DWORD style = fullScreen ? kFullScreenStyle : kWindowedStyle;
    RECT frame{0, 0, m_Width, m_Height};
    AdjustWindowRect(&frame, style, FALSE);
    int width = frame.right - frame.left;
    int height = frame.bottom - frame.top;
    int x = fullScreen ? 0 : (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
    int y = fullScreen ? 0 : (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
    SetWindowLongPtrA(m_Window, GWL_STYLE, style);
    SetWindowPos(m_Window, fullScreen ? HWND_TOPMOST : HWND_NOTOPMOST, x < 0 ? 0 : x, y < 0 ? 0 : y, width,
                 height, SWP_FRAMECHANGED | SWP_NOACTIVATE);
}

bool cDirectDraw::openFullScreen(const cInitInfo& info)
{
    if (FAILED(m_DirectDraw->SetCooperativeLevel(m_Window, DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN | DDSCL_ALLOWREBOOT)))
        return false;
    const int depths[] = {info.m_BitsPerPixel, 32, 16};
    for (int i = 0; i < 3; i++) {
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
    int bytes = format.GetBytesPerPixel();
    if (!(pixels.dwFlags & DDPF_RGB) || !format.IsValid() || (bytes != 2 && bytes != 4)) {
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
    release(m_Back);
    release(m_Clipper);
    release(m_Primary);
    if (m_DirectDraw && m_FullScreen) {
        m_DirectDraw->RestoreDisplayMode();
        m_DirectDraw->SetCooperativeLevel(m_Window, DDSCL_NORMAL);
    }
    release(m_DirectDraw);
    m_FullScreen = false;
    m_Format = m_Fallback.GetBitmap().m_Format;
    if (m_FinePeriod)
        timeEndPeriod(1);
    m_FinePeriod = false;
}

void cDirectDraw::Close()
{
    releaseDisplay();
    if (m_Window) {
        cDefaultKeyboard::LeaveDeviceWindow(m_Window);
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
        result = present(wait);
    if (wait)
        pace();
    return SUCCEEDED(result);
}

HRESULT cDirectDraw::present(int wait)
{
    if (m_FullScreen)
        return m_Primary->Flip(nullptr, DDFLIP_WAIT | (wait ? 0 : DDFLIP_NOVSYNC));
    if (wait)
        m_DirectDraw->WaitForVerticalBlank(DDWAITVB_BLOCKBEGIN, nullptr);
    RECT target = clientOnScreen();
    if (IsRectEmpty(&target))
        return DD_OK;
    return m_Primary->Blt(&target, m_Back, nullptr, DDBLT_WAIT, nullptr);
}

void cDirectDraw::pace()
{
    long long now = counterNow();
    long long due = m_LastPresent + m_FrameTicks;
    if (m_LastPresent && now < due) {
        long long ms = (due - now) * 1000 / counterFrequency();
        if (ms > 0)
            Sleep(static_cast<DWORD>(ms));
        now = counterNow();
    }
    m_LastPresent = now;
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
    if (which == sfFront && m_Primary) {
        RECT area = clientOnScreen();
        m_FrontSurface.SetArea(m_FullScreen ? nullptr : &area);
        return &m_FrontSurface;
    }
    if (m_Back)
        return &m_BackSurface;
    return &m_Fallback;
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
    switch (message) {
    case WM_ACTIVATEAPP:
        m_Inactive = !wParam;
        break;
    case WM_SETCURSOR:
        // The program draws its own pointer over the display.
        if (LOWORD(lParam) == HTCLIENT) {
            SetCursor(nullptr);
            return TRUE;
        }
        break;
    case WM_ERASEBKGND:
        return 1;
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
    if (message == WM_NCCREATE) {
        cDirectDraw* creator = static_cast<cDirectDraw*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
        creator->m_Window = window;
        SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(creator));
    }
    cDirectDraw* device = reinterpret_cast<cDirectDraw*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (!device || device->m_Window != window)
        return DefWindowProcA(window, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        device->m_Window = nullptr;
        SetWindowLongPtrA(window, GWLP_USERDATA, 0);
        return DefWindowProcA(window, message, wParam, lParam);
    }
    return device->onMessage(message, wParam, lParam);
}
