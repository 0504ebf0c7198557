#include "poll_display.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace
{

// Every call used here waits for its reply and tells an error by its
// result, so the errors themselves (a window that is gone) are let pass.
int ignoreError(Display*, XErrorEvent*)
{
    return 0;
}

int displayGone(Display*)
{
    std::fprintf(stderr, "screenpoll: the display went away\n");
    std::exit(1);
}

// The shift of an 8-bit channel mask; -1 for any other mask.
int channelShift(unsigned long mask)
{
    for (int shift = 0; shift <= 24; ++shift)
        if (mask == 0xfful << shift)
            return shift;
    return -1;
}

int bitsPerPixel(Display* display, int depth)
{
    int count = 0, bits = 0;
    XPixmapFormatValues* formats = XListPixmapFormats(display, &count);
    for (int i = 0; i < count; ++i)
        if (formats[i].depth == depth)
            bits = formats[i].bits_per_pixel;
    XFree(formats);
    return bits;
}

}

cDisplay::cDisplay()
{
    m_Display = XOpenDisplay(nullptr);
    if (!m_Display)
        throw std::runtime_error(std::string("cannot open the display '") + XDisplayName(nullptr) + "'");
    XSetErrorHandler(ignoreError);
    XSetIOErrorHandler(displayGone);
    int screen = DefaultScreen(m_Display);
    Visual* visual = DefaultVisual(m_Display, screen);
    int depth = DefaultDepth(m_Display, screen);
    m_Root = RootWindow(m_Display, screen);
    m_RootWidth = DisplayWidth(m_Display, screen);
    m_RootHeight = DisplayHeight(m_Display, screen);
    m_RedShift = channelShift(visual->red_mask);
    m_GreenShift = channelShift(visual->green_mask);
    m_BlueShift = channelShift(visual->blue_mask);
    if (visual->c_class != TrueColor || (depth != 24 && depth != 32) || bitsPerPixel(m_Display, depth) != 32 ||
        m_RedShift < 0 || m_GreenShift < 0 || m_BlueShift < 0)
    {
        XCloseDisplay(m_Display);
        throw std::runtime_error("the display's visual is not 24- or 32-bit TrueColor of 8-bit channels (depth " +
                                 std::to_string(depth) + ")");
    }
}

cDisplay::~cDisplay()
{
    if (m_Image)
        XDestroyImage(m_Image);
    XCloseDisplay(m_Display);
}

bool cDisplay::Corner(unsigned long window, int& x, int& y)
{
    Window child;
    return XTranslateCoordinates(m_Display, window, m_Root, 0, 0, &x, &y, &child);
}

bool cDisplay::Grab(const cPlace& place, cPixels& pixels)
{
    int left = std::max(place.m_X, 0), top = std::max(place.m_Y, 0);
    int right = std::min(place.m_X + place.m_Width, m_RootWidth);
    int bottom = std::min(place.m_Y + place.m_Height, m_RootHeight);
    if (right <= left || bottom <= top)
        return false;
    if (m_Image)
        XDestroyImage(m_Image);
    m_Image = XGetImage(m_Display, m_Root, left, top, right - left, bottom - top, AllPlanes, ZPixmap);
    if (!m_Image)
        return false;
    pixels = {reinterpret_cast<const uint8_t*>(m_Image->data),
              m_Image->width,
              m_Image->height,
              m_Image->bytes_per_line,
              m_RedShift,
              m_GreenShift,
              m_BlueShift,
              m_Image->byte_order == MSBFirst};
    return true;
}
