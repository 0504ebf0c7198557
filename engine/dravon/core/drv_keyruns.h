// cKeyRuns: a colour-keyed picture kept as runs of opaque pixels: for each
// row the spans between key pixels, and the pixels of every span one after
// another. Drawing copies the spans, clipped to the target on all four
// edges, and spends neither memory nor time on the key pixels. Portable C++.
#pragma once

#include "bitmap.h"
#include "dravonapi.h"

#include <cstdint>
#include <vector>

class cRowConverter;

class DRAVONAPI cKeyRuns
{
public:
    // Keeps the pixels of picture (16 or 32 bits) that are not keyPixel;
    // false, and empty, for another format.
    bool Build(const cBitmap& picture, uint32_t keyPixel);
    // The same runs as Build of the picture converted whole by converter
    // and its key pixel, converting one row at a time instead: the picture
    // (of the converter's source format) is never held in the target
    // format. False, and empty, when the converter is not valid or is for
    // another source format.
    bool Build(const cBitmap& picture, const cRowConverter& converter);
    void Clear();

    // Draws with the top-left corner at (x, y) of dst, as gBlitKeyed draws
    // the picture it was built from: false when dst is of another format,
    // true otherwise, also when nothing lies inside dst.
    bool Draw(const cBitmap& dst, int x, int y) const;

    int GetWidth() const { return m_Width; }
    int GetHeight() const { return m_Height; }
    const cPixelFormat& GetFormat() const { return m_Format; }
    // Opaque pixels kept.
    size_t GetPixelCount() const;
    // The bytes the runs and their pixels take.
    size_t GetByteSize() const;
    // What GetByteSize would give after Build of the picture by converter,
    // found without building (0 when Build would fail), so that a caller
    // can tell whether it has room for the runs before they take it.
    static uint64_t Measure(const cBitmap& picture, const cRowConverter& converter);
    // The most GetByteSize can give after Build of any picture of that size
    // into a format of that many bytes a pixel: every pixel opaque, and as
    // many runs as alternate with key pixels.
    static uint64_t MostBytes(int width, int height, int bytesPerPixel);

private:
    struct sRun
    {
        int32_t m_X;
        int32_t m_Length;
        uint32_t m_First; // its first pixel in m_Pixels
    };

    template <class tRows>
    void build(tRows& rows);
    void start(const cBitmap& picture, const cPixelFormat& format);

    int m_Width = 0;
    int m_Height = 0;
    cPixelFormat m_Format;
    std::vector<uint32_t> m_RowRuns; // runs of row y: m_RowRuns[y] to m_RowRuns[y + 1]
    std::vector<sRun> m_Runs;
    std::vector<unsigned char> m_Pixels;
};
