// ddfloor.exe: the least a DirectDraw program does to show a 640 x 480
// frame, the floor for the game's start-up time and memory: a window
// "Floor" in the middle of the screen, DirectDraw 7 in normal cooperative
// mode, a primary surface with a clipper and a back surface filled with one
// colour (0x3060c0) and blitted on every WM_PAINT. Escape or closing the
// window ends it with exit code 0. Once its first frame is presented it
// sends "ddfloor: first frame" to a debugger (OutputDebugString).
//
//   ddfloor.exe               the floor program
//   ddfloor.exe -hold FILE    no window: waits while FILE exists, so that
//                             the Wine server and display stay up between runs
#include <windows.h>
#include <ddraw.h>

#include <cstring>

namespace
{

const int kWidth = 640;
const int kHeight = 480;
const DWORD kColour = 0x3060c0;

IDirectDraw7* gDirectDraw = nullptr;
IDirectDrawSurface7* gPrimary = nullptr;
IDirectDrawSurface7* gBack = nullptr;

bool openDirectDraw(HWND window)
{
    DDSURFACEDESC2 desc{};
    desc.dwSize = sizeof desc;
    desc.dwFlags = DDSD_CAPS;
    desc.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE;
    IDirectDrawClipper* clipper = nullptr;
    if (FAILED(DirectDrawCreateEx(nullptr, reinterpret_cast<void**>(&gDirectDraw), IID_IDirectDraw7, nullptr)) ||
        FAILED(gDirectDraw->SetCooperativeLevel(window, DDSCL_NORMAL)) ||
        FAILED(gDirectDraw->CreateSurface(&desc, &gPrimary, nullptr)) ||
        FAILED(gDirectDraw->CreateClipper(0, &clipper, nullptr)) || FAILED(clipper->SetHWnd(0, window)) ||
        FAILED(gPrimary->SetClipper(clipper)))
        return false;
    clipper->Release();
    desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
    desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN;
    desc.dwWidth = kWidth;
    desc.dwHeight = kHeight;
    if (FAILED(gDirectDraw->CreateSurface(&desc, &gBack, nullptr)))
        return false;
    DDPIXELFORMAT format{};
    format.dwSize = sizeof format;
    gBack->GetPixelFormat(&format);
    DDBLTFX fill{};
    fill.dwSize = sizeof fill;
    // The colour in the surface's format; 16-bit displays get the nearest.
    fill.dwFillColor = format.dwRGBBitCount == 16 ? 0x3198 : kColour;
    return SUCCEEDED(gBack->Blt(nullptr, nullptr, nullptr, DDBLT_COLORFILL | DDBLT_WAIT, &fill));
}

void present(HWND window)
{
    POINT corner{0, 0};
    ClientToScreen(window, &corner);
    RECT target{corner.x, corner.y, corner.x + kWidth, corner.y + kHeight};
    if (gPrimary->Blt(&target, gBack, nullptr, DDBLT_WAIT, nullptr) == DDERR_SURFACELOST)
    {
        gPrimary->Restore();
        gBack->Restore();
    }
}

LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_PAINT:
        ValidateRect(window, nullptr);
        if (gBack)
            present(window);
        return 0;
    case WM_KEYDOWN:
        if (wParam == VK_ESCAPE)
            DestroyWindow(window);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcA(window, message, wParam, lParam);
    }
}

HWND createWindow(HINSTANCE instance)
{
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = windowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    windowClass.lpszClassName = "ddfloor";
    RegisterClassA(&windowClass);
    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    RECT frame{0, 0, kWidth, kHeight};
    AdjustWindowRect(&frame, style, FALSE);
    int width = frame.right - frame.left, height = frame.bottom - frame.top;
    int x = (GetSystemMetrics(SM_CXSCREEN) - width) / 2, y = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
    return CreateWindowExA(0, "ddfloor", "Floor", style, x < 0 ? 0 : x, y < 0 ? 0 : y, width, height, nullptr, nullptr,
                           instance, nullptr);
}

int hold(const char* file)
{
    while (GetFileAttributesA(file) != INVALID_FILE_ATTRIBUTES)
        Sleep(100);
    return 0;
}

}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int)
{
    if (strncmp(commandLine, "-hold ", 6) == 0)
        return hold(commandLine + 6);
    HWND window = createWindow(instance);
    if (!window || !openDirectDraw(window))
        return 1;
    ShowWindow(window, SW_SHOW);
    UpdateWindow(window);
    present(window);
    // Its first frame is on the screen: the moment the start-up is timed to
    // (the debugger's channel, as the game marks its start-up steps).
    OutputDebugStringA("ddfloor: first frame\n");
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0)
    {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    gBack->Release();
    gPrimary->Release();
    gDirectDraw->Release();
    return 0;
}
