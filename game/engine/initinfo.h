// cInitInfo: how a program wants its display, handed to the video device's
// Init. The field order is fixed: programs fill the fields by name after
// the defaults of the constructor.
#pragma once

#include "dravonapi.h"
#include "qel_string.h"

class DRAVONAPI cInitInfo
{
public:
    cInitInfo();
    ~cInitInfo();

    int m_Width; // display size, 640 x 480
    int m_Height;
    int m_BitsPerPixel; // depth tried first for full screen, 32
    int m_BackBuffers;  // back buffers of a full-screen flipping chain, 1
    bool m_FullScreen;  // exclusive full screen instead of a window, false
    cString m_Caption;  // window caption, empty
    int m_Icon;         // icon resource of the executable, 0 for none
};
