// The X display named by DISPLAY, for a screen poller: where a window is
// and grabs of rectangles of the root window, on 24- and 32-bit TrueColor
// visuals of 8-bit channels. A grab goes through shared memory (MIT-SHM)
// when the display offers it, a fraction of a millisecond for a whole
// screen, else through the X connection (XGetImage). Other visuals and a
// display that cannot be opened throw std::runtime_error; a display that
// goes away while in use ends the program with exit code 1 and a message,
// as Xlib allows no way back from that: making one sets Xlib's error
// handlers of the whole process.
#pragma once

#include "poll_place.h"
#include "poll_thumb.h"

#include <memory>

struct _XDisplay;
struct _XImage;

class cDisplay
{
public:
    cDisplay();
    ~cDisplay();
    cDisplay(const cDisplay&) = delete;
    cDisplay& operator=(const cDisplay&) = delete;

    // The top left corner of the window on the root window; false when
    // the window is gone.
    bool Corner(unsigned long window, int& x, int& y);

    // The pixels of the place on the screen, cut to the root window; false
    // when none of it is on the screen or the grab failed. The pixels stay
    // valid until the next grab.
    bool Grab(const cPlace& place, cPixels& pixels);

private:
    struct cShared;

    _XImage* sharedGrab(int x, int y, int width, int height);
    _XImage* plainGrab(int x, int y, int width, int height);

    _XDisplay* m_Display;
    unsigned long m_Root;
    int m_RootWidth, m_RootHeight;
    int m_RedShift, m_GreenShift, m_BlueShift;
    bool m_UseShared;
    std::unique_ptr<cShared> m_Shared;
    _XImage* m_Plain = nullptr;
};
