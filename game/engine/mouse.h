// iMouse: the pointer, made by name through the plug-in system
// ("cDefaultMouse"). It reads the messages of the window it is attached to
// and queues them as events in window coordinates.
//
// Virtual operations after cObject's, in slot order: Attach, Close,
// SetBounds, NextEvent.
#pragma once

#include "dravonapi.h"
#include "qel_object.h"

#include <cstdint>
#include <windows.h>

// One queued event, five 32-bit integers.
class cMouseEvent
{
public:
    enum EType
    {
        etMove = 0,
        etLeftDown = 1,
        etLeftUp = 2,
        etRightDown = 3,
        etRightUp = 4
    };

    int32_t m_Type;
    int32_t m_X;
    int32_t m_Y;
    int32_t m_Buttons; // buttons held, the MK_ flags of the message
    int32_t m_Time;    // message time in milliseconds
};

class DRAVONAPI iMouse : public cObject
{
    QEL_DECLARE_CLASS(iMouse)

public:
    // Starts reading the window's messages; false for no window.
    virtual bool Attach(HWND window) = 0;
    // Stops reading, frees the pointer and empties the queue.
    virtual void Close() = 0;
    // Confines the pointer to the rectangle (left, top, right, bottom, the
    // right and bottom edges outside) of the window; null frees it.
    virtual void SetBounds(const int* rect) = 0;
    // The next event, valid until the next call, or null when none is left.
    virtual const cMouseEvent* NextEvent() = 0;
};
