#include "drv_keyruns.h"

#include <algorithm>
#include <cstring>

namespace {

bool drawable(const cPixelFormat& format)
{
    int bytes = format.GetBytesPerPixel();
    return format.IsValid() && (bytes == 2 || bytes == 4);
}

// Calls visit(x, length) for each span of pixels other than key in a row.
template <class tPixel, class tVisit>
void spans(const tPixel* row, int width, tPixel key, tVisit visit)
{
    for (int x = 0; x < width;) {
        if (row[x] == key) {
            x++;
            continue;
        }
        int start = x;
        while (x < width && row[x] != key)
            x++;
        visit(start, x - start);
    }
}

}

template <class tPixel>
void cKeyRuns::build(const cBitmap& picture, uint32_t keyPixel)
{
    const tPixel key = static_cast<tPixel>(keyPixel);
    // Counted first, so that each block is allocated once at its size.
    size_t runs = 0, pixels = 0;
    for (int y = 0; y < picture.m_Height; y++)
        spans(reinterpret_cast<const tPixel*>(picture.GetRow(y)), picture.m_Width, key, [&](int, int length) {
            runs++;
            pixels += size_t(length);
        });
    m_RowRuns.reserve(size_t(picture.m_Height) + 1);
    m_Runs.reserve(runs);
    m_Pixels.resize(pixels * sizeof(tPixel));
    uint32_t next = 0;
    for (int y = 0; y < picture.m_Height; y++) {
        const tPixel* row = reinterpret_cast<const tPixel*>(picture.GetRow(y));
        m_RowRuns.push_back(uint32_t(m_Runs.size()));
        spans(row, picture.m_Width, key, [&](int x, int length) {
            m_Runs.push_back({x, length, next});
            memcpy(&m_Pixels[size_t(next) * sizeof(tPixel)], row + x, size_t(length) * sizeof(tPixel));
            next += uint32_t(length);
        });
    }
    m_RowRuns.push_back(uint32_t(m_Runs.size()));
}

bool cKeyRuns::Build(const cBitmap& picture, uint32_t keyPixel)
{
    Clear();
    if (!drawable(picture.m_Format))
        return false;
    m_Format = picture.m_Format;
    if (picture.IsEmpty())
        return true;
    m_Width = picture.m_Width;
    m_Height = picture.m_Height;
    if (m_Format.GetBytesPerPixel() == 2)
        build<uint16_t>(picture, keyPixel);
    else
        build<uint32_t>(picture, keyPixel);
    return true;
}

void cKeyRuns::Clear()
{
    *this = cKeyRuns();
}

size_t cKeyRuns::GetPixelCount() const
{
    return m_Pixels.size() / m_Format.GetBytesPerPixel();
}

// Rows and spans are clipped in 64-bit arithmetic, so any position works.
bool cKeyRuns::Draw(const cBitmap& dst, int x, int y) const
{
    if (dst.m_Format != m_Format || !drawable(m_Format))
        return false;
    if (dst.IsEmpty() || m_RowRuns.empty())
        return true;
    const size_t bytes = size_t(m_Format.GetBytesPerPixel());
    const long long first = std::max(0LL, -static_cast<long long>(y));
    const long long last = std::min<long long>(m_Height, dst.m_Height - static_cast<long long>(y));
    for (long long row = first; row < last; row++) {
        unsigned char* target = dst.GetRow(int(y + row));
        for (uint32_t r = m_RowRuns[size_t(row)]; r < m_RowRuns[size_t(row) + 1]; r++) {
            const sRun& run = m_Runs[r];
            long long left = static_cast<long long>(x) + run.m_X;
            long long right = left + run.m_Length;
            if (left >= dst.m_Width)
                break;
            long long start = std::max(left, 0LL), end = std::min<long long>(right, dst.m_Width);
            if (start < end)
                memcpy(target + size_t(start) * bytes, &m_Pixels[(run.m_First + size_t(start - left)) * bytes],
                       size_t(end - start) * bytes);
        }
    }
    return true;
}
