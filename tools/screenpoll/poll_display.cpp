/*
 * Opens the X display, tells where a window lies and fetches a rectangle of the root window as an
 * XImage. The constructor turns away visuals the pixel reading cannot handle, so a grab need not
 * check the format again. Grab cuts the rectangle to the root window, then takes it by sharedGrab
 * or plainGrab as m_UseShared says; a failed attach clears that flag for good. Protocol errors end
 * up in countError, whose count shows whether an attach was refused.
 */
#include "poll_display.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace
{

// Xlib reports protocol errors to one handler of the whole process. The
// calls used here wait for their replies and tell an error by their result
// (a window that is gone); the count tells whether an attach failed.
int gErrors = 0;

// Takes the place of Xlib's default handler, which would end the process, for instance once the
// polled window is gone.
int countError(Display*, XErrorEvent*)
{
    ++gErrors;
    return 0;
}

int displayGone(Display*)
{
    std::fprintf(stderr, "screenpoll: the display went away\n");
    // Xlib ends the process itself when this handler returns; leaving here sets the exit code.
    std::exit(1);
}

// The shift of an 8-bit channel mask; -1 for any other mask.
int channelShift(unsigned long mask)
{
    // 0xff0000 gives 16; 0xf800, a five-bit channel, gives -1. Past 24 the channel would not fit a
    // 32-bit pixel.
    for (int shift = 0; shift <= 24; ++shift)
        if (mask == 0xfful << shift)
            return shift;
    return -1;
}

// Depth counts the bits that carry colour, not the bits stored: depth 24 is commonly kept in 32.
// The result is 0 for a depth that is not listed.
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

// An image of one size in a shared memory segment the display writes into.
// The segment is marked for removal once attached, so it goes with the
// process however that ends.
struct cDisplay::cShared
{
    Display* m_Display;
    XImage* m_Image = nullptr;
    // The image keeps a pointer to this, so a cShared must stay where it was made.
    XShmSegmentInfo m_Info{};
    bool m_Attached = false;

    // Each early return leaves m_Attached false and the other members in a state the destructor
    // can clear up.
    cShared(Display* display, int width, int height) : m_Display(display)
    {
        int screen = DefaultScreen(display);
        m_Image = XShmCreateImage(display, DefaultVisual(display, screen), DefaultDepth(display, screen), ZPixmap,
                                  nullptr, &m_Info, width, height);
        if (!m_Image)
            return;
        m_Info.shmid = shmget(IPC_PRIVATE, static_cast<size_t>(m_Image->bytes_per_line) * height, IPC_CREAT | 0600);
        if (m_Info.shmid < 0)
            return;
        m_Info.shmaddr = m_Image->data = static_cast<char*>(shmat(m_Info.shmid, nullptr, 0));
        // Marked before the result of shmat is checked, so a failed shmat leaves no segment
        // behind.
        shmctl(m_Info.shmid, IPC_RMID, nullptr);
        if (m_Info.shmaddr == reinterpret_cast<char*>(-1))
        {
            m_Info.shmaddr = m_Image->data = nullptr;
            return;
        }
        // XShmAttach just queues its request; XSync waits until the server has handled it, so a
        // refusal is counted before the comparison.
        int errors = gErrors;
        m_Attached = XShmAttach(display, &m_Info) && XSync(display, False) && gErrors == errors;
    }
    ~cShared()
    {
        if (m_Attached)
            XShmDetach(m_Display, &m_Info);
        if (m_Info.shmaddr)
            shmdt(m_Info.shmaddr);
        if (m_Image)
        {
            m_Image->data = nullptr;
            XDestroyImage(m_Image);
        }
    }
};

cDisplay::cDisplay()
{
    m_Display = XOpenDisplay(nullptr);
    if (!m_Display)
        throw std::runtime_error(std::string("cannot open the display '") + XDisplayName(nullptr) + "'");
    XSetErrorHandler(countError);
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
    m_UseShared = XShmQueryExtension(m_Display);
    if (visual->c_class != TrueColor || (depth != 24 && depth != 32) || bitsPerPixel(m_Display, depth) != 32 ||
        m_RedShift < 0 || m_GreenShift < 0 || m_BlueShift < 0)
    {
        // The destructor does not run when the constructor throws.
        XCloseDisplay(m_Display);
        throw std::runtime_error("the display's visual is not 24- or 32-bit TrueColor of 8-bit channels (depth " +
                                 std::to_string(depth) + ")");
    }
}

cDisplay::~cDisplay()
{
    // Detaching needs the connection, so this comes before XCloseDisplay; the member's own
    // destruction would come after it.
    m_Shared.reset();
    if (m_Plain)
        XDestroyImage(m_Plain);
    XCloseDisplay(m_Display);
}

bool cDisplay::Corner(unsigned long window, int& x, int& y)
{
    Window child;
    return XTranslateCoordinates(m_Display, window, m_Root, 0, 0, &x, &y, &child);
}

bool cDisplay::Grab(const cPlace& place, cPixels& pixels)
{
    // On a 1024 x 768 root, a 640 x 480 place at -12, 300 becomes 628 x 468 at 0, 300. X refuses a
    // rectangle that reaches past the screen.
    int left = std::max(place.m_X, 0), top = std::max(place.m_Y, 0);
    int right = std::min(place.m_X + place.m_Width, m_RootWidth);
    int bottom = std::min(place.m_Y + place.m_Height, m_RootHeight);
    if (right <= left || bottom <= top)
        return false;
    XImage* image = m_UseShared ? sharedGrab(left, top, right - left, bottom - top)
                                : plainGrab(left, top, right - left, bottom - top);
    if (!image)
        return false;
    pixels = {reinterpret_cast<const uint8_t*>(image->data),
              image->width,
              image->height,
              image->bytes_per_line,
              m_RedShift,
              m_GreenShift,
              m_BlueShift,
              image->byte_order == MSBFirst};
    return true;
}

// A display that offers shared memory but cannot attach it (one on another
// machine) is grabbed through the connection from then on.
XImage* cDisplay::sharedGrab(int x, int y, int width, int height)
{
    // The segment is kept while the size stays the same. Between calls m_Shared is null or
    // attached, as a failed one is dropped below.
    if (!m_Shared || m_Shared->m_Image->width != width || m_Shared->m_Image->height != height)
    {
        m_Shared.reset();
        m_Shared = std::make_unique<cShared>(m_Display, width, height);
        if (!m_Shared->m_Attached)
        {
            m_Shared.reset();
            m_UseShared = false;
            return plainGrab(x, y, width, height);
        }
    }
    return XShmGetImage(m_Display, m_Root, m_Shared->m_Image, x, y, AllPlanes) ? m_Shared->m_Image : nullptr;
}

XImage* cDisplay::plainGrab(int x, int y, int width, int height)
{
    if (m_Plain)
        XDestroyImage(m_Plain);
    // Null on failure, which the next call and the destructor test for.
    m_Plain = XGetImage(m_Display, m_Root, x, y, width, height, AllPlanes, ZPixmap);
    return m_Plain;
}
