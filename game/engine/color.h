// cColor: a colour of 8 bits per channel, as the program names it; surfaces
// turn it into their own pixel format.
#pragma once

#include "dravonapi.h"

#include <cstdint>

class DRAVONAPI cColor
{
public:
    cColor(uint8_t red, uint8_t green, uint8_t blue);

    // 0xRRGGBB.
    uint32_t GetRGB() const { return m_RGB; }

    static const cColor clBlack;

private:
    uint32_t m_RGB;
};
