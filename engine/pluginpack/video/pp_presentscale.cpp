/*
 * Works out where a picture lies in an area and scales its pixels. Fit makes the layout, and
 * ToPicture and ToArea convert points through it, rounding in opposite directions so that they
 * agree. The pixel functions do not use the layout: they take their multiple or size from the
 * caller or the target bitmap. Smooth scaling first works out the source pixels and weights for
 * each column and row, then blends across and down, with one channel class for 32-bit pixels and
 * one for 16-bit pixels.
 */
#include "pp_presentscale.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace
{

int clampTo(int value, int low, int high)
{
    return value < low ? low : value > high ? high : value;
}

// a * b / c rounded down, also for negative a, without overflow.
int scaleDown(int a, int b, int c)
{
    long long product = static_cast<long long>(a) * b;
    // Division in C++ rounds toward zero, so a negative product with a remainder needs one less:
    // -1 * 320 / 640 gives 0 here and -1 after the correction. This holds for a positive c.
    long long quotient = product / c;
    if (product % c != 0 && product < 0)
        quotient--;
    return static_cast<int>(quotient);
}

// a * b / c rounded up.
int scaleUp(int a, int b, int c)
{
    return -scaleDown(-a, b, c);
}

}

cPresentScale::cPresentScale()
    : m_X(0), m_Y(0), m_Width(0), m_Height(0), m_PictureWidth(0), m_PictureHeight(0), m_Multiple(0)
{
}

int cPresentScale::LargestMultiple(int pictureWidth, int pictureHeight, int areaWidth, int areaHeight)
{
    if (pictureWidth <= 0 || pictureHeight <= 0 || areaWidth <= 0 || areaHeight <= 0)
        return 0;
    // The tighter direction decides: 320 x 200 in 1920 x 1080 fits 6 times across but 5 times
    // down, so 5.
    return std::min(areaWidth / pictureWidth, areaHeight / pictureHeight);
}

cPresentScale::EFilter cPresentScale::DefaultFilter(int pictureWidth, int pictureHeight, int areaWidth, int areaHeight)
{
    return LargestMultiple(pictureWidth, pictureHeight, areaWidth, areaHeight) >= 2 ? fiSharp : fiSmooth;
}

cPresentScale cPresentScale::Fit(int pictureWidth, int pictureHeight, int areaWidth, int areaHeight, EFilter filter,
                                 int mostMultiple)
{
    cPresentScale layout;
    if (pictureWidth <= 0 || pictureHeight <= 0 || areaWidth <= 0 || areaHeight <= 0)
        return layout;
    layout.m_PictureWidth = pictureWidth;
    layout.m_PictureHeight = pictureHeight;
    int multiple = LargestMultiple(pictureWidth, pictureHeight, areaWidth, areaHeight);
    if (mostMultiple > 0)
        multiple = std::min(multiple, mostMultiple);
    // A sharp picture larger than the area has multiple 0 and goes on to the smooth branches,
    // where m_Multiple stays 0.
    if (filter == fiSharp && multiple > 0)
    {
        layout.m_Multiple = multiple;
        layout.m_Width = pictureWidth * multiple;
        layout.m_Height = pictureHeight * multiple;
    }
    else if (static_cast<long long>(areaWidth) * pictureHeight <= static_cast<long long>(areaHeight) * pictureWidth)
    {
        // The shapes were compared by cross products in 64 bits, which avoids both rounding and
        // overflow. Here the width is the limit; the height is at least 1, so that a very flat
        // picture does not become an empty layout.
        layout.m_Width = areaWidth;
        layout.m_Height = std::max(1, scaleDown(areaWidth, pictureHeight, pictureWidth));
    }
    else
    {
        // Here the height is the limit: 320 x 200 in 1920 x 1080 becomes 1728 x 1080, which leaves
        // bars of 96 at the left and right.
        layout.m_Height = areaHeight;
        layout.m_Width = std::max(1, scaleDown(areaHeight, pictureWidth, pictureHeight));
    }
    layout.m_X = (areaWidth - layout.m_Width) / 2;
    layout.m_Y = (areaHeight - layout.m_Height) / 2;
    return layout;
}

void cPresentScale::ToPicture(int areaX, int areaY, int& pictureX, int& pictureY) const
{
    if (IsEmpty())
    {
        pictureX = pictureY = 0;
        return;
    }
    // Rounding down keeps points left of the picture negative until the clamp. With the picture
    // 1728 wide at 96, point 101 gives 5 * 320 / 1728 = 0 and point 102 gives 1.
    pictureX = clampTo(scaleDown(areaX - m_X, m_PictureWidth, m_Width), 0, m_PictureWidth - 1);
    pictureY = clampTo(scaleDown(areaY - m_Y, m_PictureHeight, m_Height), 0, m_PictureHeight - 1);
}

void cPresentScale::ToArea(int pictureX, int pictureY, int& areaX, int& areaY) const
{
    if (IsEmpty())
    {
        areaX = areaY = 0;
        return;
    }
    // Rounding up finds the first point that ToPicture maps back to this pixel: with 320 pixels
    // shown 1728 wide at 96, pixel 1 gives 96 + 6 = 102. The coordinate is not clamped.
    areaX = m_X + scaleUp(pictureX, m_Width, m_PictureWidth);
    areaY = m_Y + scaleUp(pictureY, m_Height, m_PictureHeight);
}

namespace
{

template <class tPixel>
void widenRow(const unsigned char* from, unsigned char* to, int width, int multiple)
{
    const tPixel* source = reinterpret_cast<const tPixel*>(from);
    tPixel* target = reinterpret_cast<tPixel*>(to);
    for (int x = 0; x < width; x++)
    {
        tPixel pixel = source[x];
        for (int i = 0; i < multiple; i++)
            *target++ = pixel;
    }
}

}

bool gScaleSharp(const cBitmap& from, const cBitmap& to, int multiple)
{
    int bytes = from.m_Format.GetBytesPerPixel();
    // The target may be larger than the enlarged picture; its pixels beyond that are left alone.
    if (from.IsEmpty() || to.IsEmpty() || multiple < 1 || bytes != to.m_Format.GetBytesPerPixel() ||
        !from.m_Format.IsDrawable() || to.m_Width < from.m_Width * multiple || to.m_Height < from.m_Height * multiple)
        return false;
    size_t rowBytes = static_cast<size_t>(from.m_Width) * multiple * bytes;
    for (int y = 0; y < from.m_Height; y++)
    {
        // Each source row is widened once, and the other multiple - 1 target rows are copies of
        // that result.
        unsigned char* first = to.GetRow(y * multiple);
        if (bytes == 4)
            widenRow<uint32_t>(from.GetRow(y), first, from.m_Width, multiple);
        else
            widenRow<uint16_t>(from.GetRow(y), first, from.m_Width, multiple);
        for (int i = 1; i < multiple; i++)
            std::memcpy(to.GetRow(y * multiple + i), first, rowBytes);
    }
    return true;
}

namespace
{

// Where each target column or row takes its two source pixels, and how
// much of the second, with pixel centres kept aligned.
struct sTap
{
    int m_First;
    int m_Second;
    // The share of m_Second, out of 256 for 32-bit pixels and 32 for 16-bit ones; m_First gets the
    // rest.
    uint32_t m_Weight;
};

// Pixels of four 8-bit channels, blended two channels at a time.
struct sChannels32
{
    enum
    {
        kWeightBits = 8
    };
    typedef uint32_t tPixel;

    uint32_t Blend(uint32_t a, uint32_t b, uint32_t w) const
    {
        // The mask leaves 8 free bits above each channel, and the weights add up to 256, so a sum
        // is at most 255 * 256 = 65280 and cannot carry into the next channel. With w = 64,
        // channels 200 and 100 give (200 * 192 + 100 * 64) >> 8 = 175.
        uint32_t low = ((a & 0x00ff00ff) * (256 - w) + (b & 0x00ff00ff) * w) >> 8 & 0x00ff00ff;
        // These two channels are shifted down before the product, which leaves the result in their
        // own place, so no shift follows.
        uint32_t high = (((a >> 8) & 0x00ff00ff) * (256 - w) + ((b >> 8) & 0x00ff00ff) * w) & 0xff00ff00;
        return low | high;
    }
    // Blend of two whole rows, four pixels at a time where the processor
    // can: the same sums, channel by channel.
    void BlendRow(const uint32_t* a, const uint32_t* b, uint32_t* target, int width, uint32_t w) const
    {
        int x = 0;
#ifdef __SSE2__
        const __m128i weight = _mm_set1_epi16(static_cast<short>(w));
        for (; x + 4 <= width; x += 4)
            _mm_storeu_si128(reinterpret_cast<__m128i*>(target + x),
                             blend4(_mm_loadu_si128(reinterpret_cast<const __m128i*>(a + x)),
                                    _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + x)), weight, weight));
#endif
        // Finishes the last one to three pixels, or the whole row without SSE2.
        for (; x < width; x++)
            target[x] = Blend(a[x], b[x], w);
    }
    // A source row scaled across by the taps.
    void Across(const uint32_t* source, const sTap* taps, uint32_t* row, int width) const
    {
        int x = 0;
#ifdef __SSE2__
        for (; x + 4 <= width; x += 4)
        {
            const sTap* t = taps + x;
            // The arguments run from the highest element to the lowest, so t[3] comes first for
            // the pixels to lie in memory order.
            __m128i first = _mm_set_epi32(source[t[3].m_First], source[t[2].m_First], source[t[1].m_First],
                                          source[t[0].m_First]);
            __m128i second = _mm_set_epi32(source[t[3].m_Second], source[t[2].m_Second], source[t[1].m_Second],
                                           source[t[0].m_Second]);
            // Each weight is repeated four times, once for each channel of its pixel.
            __m128i low = _mm_set_epi16(t[1].m_Weight, t[1].m_Weight, t[1].m_Weight, t[1].m_Weight, t[0].m_Weight,
                                        t[0].m_Weight, t[0].m_Weight, t[0].m_Weight);
            __m128i high = _mm_set_epi16(t[3].m_Weight, t[3].m_Weight, t[3].m_Weight, t[3].m_Weight, t[2].m_Weight,
                                         t[2].m_Weight, t[2].m_Weight, t[2].m_Weight);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), blend4(first, second, low, high));
        }
#endif
        for (; x < width; x++)
            row[x] = Blend(source[taps[x].m_First], source[taps[x].m_Second], taps[x].m_Weight);
    }

#ifdef __SSE2__
    // Four pixels of a and b blended, the first two by the weights of low,
    // the other two by those of high (16 bits for each channel).
    static __m128i blend4(__m128i a, __m128i b, __m128i low, __m128i high)
    {
        const __m128i zero = _mm_setzero_si128();
        const __m128i all = _mm_set1_epi16(256);
        // The bytes are widened to 16 bits, where the sum of at most 65280 just fits as an
        // unsigned value. The shift below must therefore be the logical one, as an arithmetic
        // shift would take the top bit for a sign.
        __m128i first = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(a, zero), _mm_sub_epi16(all, low)),
                                      _mm_mullo_epi16(_mm_unpacklo_epi8(b, zero), low));
        __m128i second = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(a, zero), _mm_sub_epi16(all, high)),
                                       _mm_mullo_epi16(_mm_unpackhi_epi8(b, zero), high));
        return _mm_packus_epi16(_mm_srli_epi16(first, 8), _mm_srli_epi16(second, 8));
    }
#endif
};

// 16-bit pixels with green moved into the upper half, so that each channel
// has room above it for a 5-bit weight.
struct sChannels16
{
    enum
    {
        kWeightBits = 5
    };
    typedef uint16_t tPixel;

    // For 5-6-5 the mask is 0x07e0f81f: blue, red and green from the bottom up, each with at least
    // 5 free bits above it.
    explicit sChannels16(uint32_t green, uint32_t redBlue) : m_Mask(green << 16 | redBlue) {}
    uint32_t Spread(uint16_t pixel) const { return (pixel | uint32_t(pixel) << 16) & m_Mask; }
    // Expects a value already masked, as Blend returns it; stray bits would run into other
    // channels when the halves are joined.
    uint16_t Pack(uint32_t value) const { return uint16_t((value & 0xffff) | value >> 16); }
    // One product blends all three channels, and the mask drops the fractions that the shift moves
    // into the gaps.
    uint32_t Blend(uint32_t a, uint32_t b, uint32_t w) const { return (a * (32 - w) + b * w) >> 5 & m_Mask; }
    void BlendRow(const uint32_t* a, const uint32_t* b, uint16_t* target, int width, uint32_t w) const
    {
        for (int x = 0; x < width; x++)
            target[x] = Pack(Blend(a[x], b[x], w));
    }
    void Across(const uint16_t* source, const sTap* taps, uint32_t* row, int width) const
    {
        for (int x = 0; x < width; x++)
            row[x] = Blend(Spread(source[taps[x].m_First]), Spread(source[taps[x].m_Second]), taps[x].m_Weight);
    }

    uint32_t m_Mask;
};

std::vector<sTap> tapsFor(int from, int to, int weightBits)
{
    std::vector<sTap> taps(to);
    // Source pixels for each target pixel, in 16.16 fixed point; 64 bits keep large sizes from
    // overflowing.
    long long step = (static_cast<long long>(from) << 16) / to;
    for (int i = 0; i < to; i++)
    {
        // The centre of target pixel i, less half a source pixel. From 2 pixels to 4 the step is
        // 0.5, so the places are -0.25, 0.25, 0.75 and 1.25; with 8 weight bits, the middle two
        // mix pixels 0 and 1 at weights 64 and 192.
        long long at = step / 2 - 0x8000 + step * i;
        if (at < 0)
            at = 0;
        int first = static_cast<int>(at >> 16);
        uint32_t weight = static_cast<uint32_t>(at & 0xffff) >> (16 - weightBits);
        // At or past the last source pixel there is no neighbour to blend with. Weight 0 makes
        // m_Second equal m_First below, so the taps stay inside the source.
        if (first >= from - 1)
        {
            first = from - 1;
            weight = 0;
        }
        taps[i] = sTap{first, first + (weight ? 1 : 0), weight};
    }
    return taps;
}

// Where the scaled picture of width x height has its rows from top on in
// to, and which of its pixels are written.
struct sRows
{
    int m_Width;
    int m_Height;
    int m_Top;
    // The bounds from here on are in the scaled picture's coordinates, with m_Right and m_End
    // exclusive.
    int m_Left;
    int m_Right;
    int m_First;
    int m_End;
};

template <class tChannels>
void scaleSmooth(const cBitmap& from, const cBitmap& to, const sRows& rows, const tChannels& channels)
{
    typedef typename tChannels::tPixel tPixel;
    // The taps cover the whole scaled size even when a part is drawn, so a part gets the same
    // pixels as a whole scaling.
    std::vector<sTap> columns = tapsFor(from.m_Width, rows.m_Width, tChannels::kWeightBits);
    std::vector<sTap> taps = tapsFor(from.m_Height, rows.m_Height, tChannels::kWeightBits);
    // Two source rows scaled across, kept while target rows still use them.
    int left = rows.m_Left, width = rows.m_Right - rows.m_Left;
    std::vector<uint32_t> across[2] = {std::vector<uint32_t>(width), std::vector<uint32_t>(width)};
    int held[2] = {-1, -1};
    auto rowAcross = [&](int y) -> const std::vector<uint32_t>& {
        for (int i = 0; i < 2; i++)
            if (held[i] == y)
                return across[i];
        // Spares the slot that holds the row above. The loop below keeps a reference to the upper
        // row while it fetches the lower one, which must not overwrite it.
        int slot = held[0] == y - 1 ? 1 : 0;
        const tPixel* source = reinterpret_cast<const tPixel*>(from.GetRow(y));
        channels.Across(source, columns.data() + left, across[slot].data(), width);
        held[slot] = y;
        return across[slot];
    };
    for (int y = rows.m_First; y < rows.m_End; y++)
    {
        const sTap& tap = taps[y];
        const std::vector<uint32_t>& upper = rowAcross(tap.m_First);
        const std::vector<uint32_t>& lower = rowAcross(tap.m_Second);
        // The held rows begin at column left, so only the target pointer is moved by it; the row
        // is counted from the top of the band.
        channels.BlendRow(upper.data(), lower.data(), reinterpret_cast<tPixel*>(to.GetRow(y - rows.m_Top)) + left,
                          width, tap.m_Weight);
    }
}

}

bool gScaleSmooth(const cBitmap& from, const cBitmap& to, const int* part)
{
    return gScaleSmoothRows(from, to.m_Width, to.m_Height, to, 0, part);
}

bool gScaleSmoothRows(const cBitmap& from, int width, int height, const cBitmap& to, int top, const int* part)
{
    const cPixelFormat& format = from.m_Format;
    int bits = format.GetBitsPerPixel();
    if (from.IsEmpty() || to.IsEmpty() || width <= 0 || height <= 0 || format != to.m_Format)
        return false;
    const int all[4] = {0, 0, width, height};
    if (!part)
        part = all;
    // The part is cut to both the scaled picture and the band. With top 100, a band 50 rows high
    // and a part of rows 120 to 200, rows 120 to 149 are written.
    sRows rows{width,
               height,
               top,
               std::max(part[0], 0),
               std::min({part[2], width, to.m_Width}),
               std::max({part[1], 0, top}),
               std::min({part[3], height, top + to.m_Height})};
    // A part with nothing in the band still succeeds for a supported format, but must not reach
    // scaleSmooth, where a negative width would size the row buffers.
    bool empty = rows.m_Left >= rows.m_Right || rows.m_First >= rows.m_End;
    if (bits == 32)
    {
        if (!empty)
            scaleSmooth(from, to, rows, sChannels32());
        return true;
    }
    uint32_t red = format.GetMask(cPixelFormat::chRed), green = format.GetMask(cPixelFormat::chGreen);
    uint32_t blue = format.GetMask(cPixelFormat::chBlue);
    // Only these two layouts are accepted, since the blend relies on the gaps that moving green to
    // the upper half leaves.
    bool spreadable = bits == 16 && blue == 0x001f &&
                      ((red == 0xf800 && green == 0x07e0) || (red == 0x7c00 && green == 0x03e0));
    if (!spreadable)
        return false;
    if (!empty)
        scaleSmooth(from, to, rows, sChannels16(green, red | blue));
    return true;
}
