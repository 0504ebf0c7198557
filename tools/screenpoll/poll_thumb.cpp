/*
 * Reduces a grabbed picture to a thumbnail and finds the reference nearest to it. gShrink lets
 * cellSpan choose the pixels of each cell and addBox average them. gScreenOf then measures the
 * result against each reference with gDistance, so both sides must hold kThumbValues values, which
 * gReadReference enforces for files.
 */
#include "poll_thumb.h"

#include <cmath>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace
{

// The first and past-the-last picture pixel of thumbnail cell index along
// an axis of size pixels: the cells partition the picture, and each holds
// at least one pixel.
void cellSpan(int index, int cells, int size, int& first, int& last)
{
    // A cell ends where the next begins. 1024 pixels over 80 cells give 0 to 12, then 12 to 25, as
    // 25.6 is cut to 25.
    first = static_cast<int>(static_cast<long>(index) * size / cells);
    last = static_cast<int>(static_cast<long>(index + 1) * size / cells);
    if (first >= size)
        first = size - 1;
    // With 7 pixels over 80 cells, cell 0 would be 0 to 0; it is widened to one pixel, so addBox
    // never divides by zero.
    if (last <= first)
        last = first + 1;
}

uint32_t word(const uint8_t* p, bool bigEndian)
{
    if (bigEndian)
        return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
    return uint32_t(p[3]) << 24 | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
}

void addBox(const cPixels& pixels, int x0, int x1, int y0, int y1, float* rgb)
{
    uint32_t red = 0, green = 0, blue = 0;
    for (int y = y0; y < y1; ++y)
    {
        const uint8_t* row = pixels.m_Data + static_cast<long>(y) * pixels.m_Stride;
        for (int x = x0; x < x1; ++x)
        {
            uint32_t value = word(row + 4 * x, pixels.m_BigEndian);
            red += value >> pixels.m_RedShift & 0xff;
            green += value >> pixels.m_GreenShift & 0xff;
            blue += value >> pixels.m_BlueShift & 0xff;
        }
    }
    float count = static_cast<float>((x1 - x0) * (y1 - y0));
    rgb[0] = red / count;
    rgb[1] = green / count;
    rgb[2] = blue / count;
}

}

tThumb gShrink(const cPixels& pixels)
{
    tThumb thumb(kThumbValues);
    for (int cy = 0; cy < kThumbHeight; ++cy)
    {
        int y0, y1;
        cellSpan(cy, kThumbHeight, pixels.m_Height, y0, y1);
        for (int cx = 0; cx < kThumbWidth; ++cx)
        {
            int x0, x1;
            cellSpan(cx, kThumbWidth, pixels.m_Width, x0, x1);
            addBox(pixels, x0, x1, y0, y1, &thumb[(cy * kThumbWidth + cx) * 3]);
        }
    }
    return thumb;
}

double gDistance(const tThumb& a, const tThumb& b)
{
    double sum = 0;
    for (int i = 0; i < kThumbValues; ++i)
    {
        double d = a[i] - b[i];
        sum += d * d;
    }
    // The mean is over channel values, three a pixel; 255 is the largest difference there can be.
    return std::sqrt(sum / kThumbValues) / 255;
}

cReference gReadReference(const std::string& name, const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    // A file that cannot be opened gives no bytes and fails here as well.
    if (bytes.size() != static_cast<size_t>(kThumbValues))
        throw std::runtime_error("the reference " + path + " is not an 80 x 60 raw RGB file of 8-bit channels");
    return {name, tThumb(bytes.begin(), bytes.end())};
}

int gScreenOf(const tThumb& thumb, const std::vector<cReference>& references, double limit)
{
    int best = -1;
    // Starting at the limit lets one strict comparison do both jobs: a distance equal to the limit
    // is no match, and of two equal distances the earlier reference stays.
    double bestDistance = limit;
    for (size_t i = 0; i < references.size(); ++i)
    {
        double distance = gDistance(thumb, references[i].m_Thumb);
        if (distance < bestDistance)
        {
            best = static_cast<int>(i);
            bestDistance = distance;
        }
    }
    return best;
}
