// cCanvas: a cairo drawing surface (32-bit ARGB) and its context, and the
// step from drawn art to the 24-bit pixels a picture file holds.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <vector>

class cCanvas
{
public:
    // A canvas starts fully transparent.
    cCanvas(int width, int height);
    ~cCanvas();
    cCanvas(const cCanvas&) = delete;
    cCanvas& operator=(const cCanvas&) = delete;

    cairo_t* Cr() const { return m_Cr; }
    cairo_surface_t* Surface() const { return m_Surface; }
    int Width() const { return m_Width; }
    int Height() const { return m_Height; }

    // Opaque art: the colour of every pixel, alpha ignored. RGB rows, top down.
    std::vector<uint8_t> ToRgb() const;
    // Keyed art: pixels the art covers less than half become exactly the key
    // colour (0xRRGGBB); the others take the art's own colour, so anti-aliased
    // edges blend toward the object. An object colour within gKeyTolerance of
    // the key is pushed away from it, so the key shows only around objects.
    std::vector<uint8_t> ToKeyedRgb(uint32_t key) const;

    static constexpr int gKeyTolerance = 48;

private:
    int m_Width, m_Height;
    cairo_surface_t* m_Surface;
    cairo_t* m_Cr;
};
