/*
 * Owns an in-memory image with the context that paints on it, and turns the finished painting into
 * tight rows of three bytes a pixel. Callers draw through the context first and convert
 * afterwards. Both conversions walk the pixels through one shared reader and differ in their use
 * of alpha: one drops it, the other lets it choose between art and key colour.
 */
#include "canvas.h"

#include <cstdlib>
#include <stdexcept>

cCanvas::cCanvas(int width, int height)
    : m_Width(width), m_Height(height), m_Surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      m_Cr(cairo_create(m_Surface))
{
    if (cairo_surface_status(m_Surface) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("could not create a drawing surface");
}

cCanvas::~cCanvas()
{
    cairo_destroy(m_Cr);
    cairo_surface_destroy(m_Surface);
}

namespace
{
// Calls use(x, y, a, r, g, b) for every pixel with the premultiplied
// channels cairo stores.
template <class tUse>
void gForEachPixel(cairo_surface_t* surface, int width, int height, tUse use)
{
    // Pending drawing must reach memory before it is read. Rows are stepped by the stride because
    // cairo may pad them.
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < height; ++y)
    {
        const uint32_t* row = reinterpret_cast<const uint32_t*>(data + y * stride);
        for (int x = 0; x < width; ++x)
        {
            const uint32_t p = row[x];
            use(x, y, int(p >> 24), int((p >> 16) & 255), int((p >> 8) & 255), int(p & 255));
        }
    }
}

// Rounds to nearest: c = 100 at a = 200 gives 25600 / 200 = 128. a must not be 0, which the
// caller's threshold of 128 ensures.
int gUnpremultiply(int c, int a)
{
    const int v = (c * 255 + a / 2) / a;
    return v > 255 ? 255 : v;
}
}

std::vector<uint8_t> cCanvas::ToRgb() const
{
    std::vector<uint8_t> rgb(size_t(m_Width) * m_Height * 3);
    gForEachPixel(m_Surface, m_Width, m_Height, [&](int x, int y, int, int r, int g, int b) {
        uint8_t* out = &rgb[(size_t(y) * m_Width + x) * 3];
        out[0] = uint8_t(r);
        out[1] = uint8_t(g);
        out[2] = uint8_t(b);
    });
    return rgb;
}

std::vector<uint8_t> cCanvas::ToKeyedRgb(uint32_t key) const
{
    const int keyChannel[3] = {int(key >> 16) & 255, int(key >> 8) & 255, int(key) & 255};
    std::vector<uint8_t> rgb(size_t(m_Width) * m_Height * 3);
    gForEachPixel(m_Surface, m_Width, m_Height, [&](int x, int y, int a, int r, int g, int b) {
        uint8_t* out = &rgb[(size_t(y) * m_Width + x) * 3];
        int c[3] = {keyChannel[0], keyChannel[1], keyChannel[2]};
        if (a >= 128)
        {
            c[0] = gUnpremultiply(r, a);
            c[1] = gUnpremultiply(g, a);
            c[2] = gUnpremultiply(b, a);
            // Only a colour close in all three channels counts as near, and it is replaced whole:
            // key 0xff00ff gives (159, 96, 159). Each channel steps toward the far end of its
            // range, so the result stays within 0 to 255.
            bool nearKey = true;
            for (int i = 0; i < 3; ++i)
                nearKey = nearKey && std::abs(c[i] - keyChannel[i]) <= gKeyTolerance;
            // Away from the key by more than the tolerance in every channel.
            for (int i = 0; nearKey && i < 3; ++i)
                c[i] = keyChannel[i] > 127 ? keyChannel[i] - 2 * gKeyTolerance : keyChannel[i] + 2 * gKeyTolerance;
        }
        for (int i = 0; i < 3; ++i)
            out[i] = uint8_t(c[i]);
    });
    return rgb;
}
