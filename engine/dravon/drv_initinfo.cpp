/*
 * Sets the defaults: 640 x 480, 32 bits, one back buffer, not full screen.
 */
#include "initinfo.h"

cInitInfo::cInitInfo()
    : m_Width(640), m_Height(480), m_BitsPerPixel(32), m_BackBuffers(1), m_FullScreen(false), m_Icon(0)
{
}

cInitInfo::~cInitInfo() = default;
