#include "drv_keyruns.h"

#include "drv_blitter.h"

#include <algorithm>
#include <cstring>

namespace
{

// Calls visit(x, length) for each span of pixels x in a row of width for
// which isKey(x) is false.
template <class tIsKey, class tVisit>
void spans(int width, tIsKey isKey, tVisit visit)
{
    for (int x = 0; x < width;)
    {
        if (isKey(x))
        {
            x++;
            continue;
        }
        int start = x;
        while (x < width && !isKey(x))
            x++;
        visit(start, x - start);
    }
}

// The rows of a picture in the runs' format. Row(y) readies row y for
// IsKey; Copy puts pixels of a row in place.
template <class tPixel>
struct sPlainRows
{
    void Row(int y) { m_Row = reinterpret_cast<const tPixel*>(m_Picture.GetRow(y)); }
    bool IsKey(int x) const { return m_Row[x] == m_Key; }
    void Copy(unsigned char* to, int y, int x, int length) const
    {
        memcpy(to, m_Picture.GetRow(y) + size_t(x) * sizeof(tPixel), size_t(length) * sizeof(tPixel));
    }

    const cBitmap& m_Picture;
    tPixel m_Key;
    const tPixel* m_Row;
};

// The rows of a picture in another format: key pixels are found in the
// source, where the converter tells them apart exactly as its key pixel
// does in the target, and only the pixels of the runs are converted.
struct sConvertedRows
{
    sConvertedRows(const cBitmap& picture, const cRowConverter& converter)
        : m_Picture(picture), m_Converter(converter), m_Keys(size_t(picture.m_Width))
    {
    }

    void Row(int y) { m_Converter.FindKeys(m_Keys.data(), m_Picture.GetRow(y), m_Picture.m_Width); }
    bool IsKey(int x) const { return m_Keys[size_t(x)] != 0; }
    void Copy(unsigned char* to, int y, int x, int length) const
    {
        m_Converter.Convert(to, m_Picture.GetRow(y) + size_t(x) * m_Picture.m_Format.GetBytesPerPixel(), length);
    }

    const cBitmap& m_Picture;
    const cRowConverter& m_Converter;
    std::vector<unsigned char> m_Keys;
};

}

// The runs of all rows are found first, so that the pixels are allocated
// once at their size; then each run's pixels are put in place.
template <class tRows>
void cKeyRuns::build(tRows& rows)
{
    uint32_t next = 0;
    m_RowRuns.reserve(size_t(m_Height) + 1);
    for (int y = 0; y < m_Height; y++)
    {
        rows.Row(y);
        m_RowRuns.push_back(uint32_t(m_Runs.size()));
        spans(
            m_Width, [&](int x) { return rows.IsKey(x); },
            [&](int x, int length) {
                m_Runs.push_back({x, length, next});
                next += uint32_t(length);
            });
    }
    m_RowRuns.push_back(uint32_t(m_Runs.size()));
    m_Runs.shrink_to_fit();
    const size_t bytes = size_t(m_Format.GetBytesPerPixel());
    m_Pixels.resize(size_t(next) * bytes);
    for (int y = 0; y < m_Height; y++)
        for (uint32_t r = m_RowRuns[size_t(y)]; r < m_RowRuns[size_t(y) + 1]; r++)
            rows.Copy(&m_Pixels[m_Runs[r].m_First * bytes], y, m_Runs[r].m_X, m_Runs[r].m_Length);
}

void cKeyRuns::start(const cBitmap& picture, const cPixelFormat& format)
{
    m_Format = format;
    if (picture.IsEmpty())
        return;
    m_Width = picture.m_Width;
    m_Height = picture.m_Height;
}

bool cKeyRuns::Build(const cBitmap& picture, uint32_t keyPixel)
{
    Clear();
    if (!picture.m_Format.IsDrawable())
        return false;
    start(picture, picture.m_Format);
    if (m_Height == 0)
        return true;
    if (m_Format.GetBytesPerPixel() == 2)
    {
        sPlainRows<uint16_t> rows{picture, static_cast<uint16_t>(keyPixel), nullptr};
        build(rows);
    }
    else
    {
        sPlainRows<uint32_t> rows{picture, keyPixel, nullptr};
        build(rows);
    }
    return true;
}

bool cKeyRuns::Build(const cBitmap& picture, const cRowConverter& converter)
{
    Clear();
    if (!converter.IsValid() || picture.m_Format != converter.GetSource())
        return false;
    start(picture, converter.GetTarget());
    if (m_Height == 0)
        return true;
    sConvertedRows rows(picture, converter);
    build(rows);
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

size_t cKeyRuns::GetByteSize() const
{
    return m_RowRuns.size() * sizeof(uint32_t) + m_Runs.size() * sizeof(sRun) + m_Pixels.size();
}

uint64_t cKeyRuns::Measure(const cBitmap& picture, const cRowConverter& converter)
{
    if (!converter.IsValid() || picture.m_Format != converter.GetSource() || picture.IsEmpty())
        return 0;
    sConvertedRows rows(picture, converter);
    uint64_t runs = 0, pixels = 0;
    for (int y = 0; y < picture.m_Height; y++)
    {
        rows.Row(y);
        spans(
            picture.m_Width, [&](int x) { return rows.IsKey(x); },
            [&](int, int length) {
                runs++;
                pixels += uint64_t(length);
            });
    }
    return (uint64_t(picture.m_Height) + 1) * sizeof(uint32_t) + runs * sizeof(sRun) +
           pixels * uint64_t(converter.GetTarget().GetBytesPerPixel());
}

uint64_t cKeyRuns::MostBytes(int width, int height, int bytesPerPixel)
{
    if (width < 1 || height < 1)
        return 0;
    uint64_t runs = uint64_t(height) * ((uint64_t(width) + 1) / 2);
    return (uint64_t(height) + 1) * sizeof(uint32_t) + runs * sizeof(sRun) +
           uint64_t(width) * uint64_t(height) * uint64_t(bytesPerPixel);
}

// Rows and spans are clipped in 64-bit arithmetic, so any position works.
bool cKeyRuns::Draw(const cBitmap& dst, int x, int y) const
{
    if (dst.m_Format != m_Format || !m_Format.IsDrawable())
        return false;
    if (dst.IsEmpty() || m_RowRuns.empty())
        return true;
    const size_t bytes = size_t(m_Format.GetBytesPerPixel());
    const long long first = std::max(0LL, -static_cast<long long>(y));
    const long long last = std::min<long long>(m_Height, dst.m_Height - static_cast<long long>(y));
    for (long long row = first; row < last; row++)
    {
        unsigned char* target = dst.GetRow(int(y + row));
        for (uint32_t r = m_RowRuns[size_t(row)]; r < m_RowRuns[size_t(row) + 1]; r++)
        {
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
