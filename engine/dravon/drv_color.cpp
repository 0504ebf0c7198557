/*
 * Packs three 8-bit channels into one 0xRRGGBB number and defines black.
 */
#include "color.h"

cColor::cColor(uint8_t red, uint8_t green, uint8_t blue) : m_RGB(uint32_t(red) << 16 | uint32_t(green) << 8 | blue) {}

const cColor cColor::clBlack(0, 0, 0);
