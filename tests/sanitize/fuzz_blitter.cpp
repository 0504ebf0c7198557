// The blitter with random formats, sizes, positions and rectangles: each
// operation refuses exactly the formats it cannot handle, and changes
// exactly the target pixels it should, to the values a pixel-by-pixel
// reading of its contract gives. Key runs built from the source draw what
// the keyed copy draws; built through a row converter, what the keyed copy
// of the source converted whole draws. Bitmaps sit in blocks of exactly their
// size, so that any access outside them is a finding.
#include "drv_blitter.h"
#include "drv_keyruns.h"
#include "fuzz_check.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <vector>

namespace
{
const cPixelFormat kFormats[] = {
    cPixelFormat(16, 0xf800, 0x07e0, 0x001f),       cPixelFormat(16, 0x7c00, 0x03e0, 0x001f),
    cPixelFormat(32, 0xff0000, 0x00ff00, 0x0000ff), cPixelFormat(24, 0x0000ff, 0x00ff00, 0xff0000),
    cPixelFormat(32, 0x0000ff, 0x00ff00, 0xff0000), cPixelFormat(16, 0x0f00, 0x00f0, 0x000f),
};

cPixelFormat pickFormat(FuzzedDataProvider& provider)
{
    if (provider.ConsumeIntegralInRange(0, 7) > 0)
        return provider.PickValueInArray(kFormats);
    // Anything at all, valid or not.
    int bits = provider.PickValueInArray({8, 15, 16, 24, 32, 33});
    uint32_t red = provider.ConsumeIntegral<uint32_t>();
    uint32_t green = provider.ConsumeIntegral<uint32_t>();
    return cPixelFormat(bits, red, green, provider.ConsumeIntegral<uint32_t>());
}

// A coordinate: mostly near the bitmaps, sometimes anywhere.
int pickCoordinate(FuzzedDataProvider& provider)
{
    return provider.ConsumeBool() ? provider.ConsumeIntegral<int>() : provider.ConsumeIntegralInRange(-70, 70);
}

uint32_t pixelAt(const cBitmap& bitmap, int x, int y)
{
    const unsigned char* p = bitmap.GetRow(y) + x * bitmap.m_Format.GetBytesPerPixel();
    uint32_t value = 0;
    for (int i = 0; i < bitmap.m_Format.GetBytesPerPixel(); i++)
        value |= uint32_t(p[i]) << (8 * i);
    return value;
}

// A bitmap over a block of exactly pitch * (height - 1) + its last row.
struct sPicture
{
    sPicture(FuzzedDataProvider& provider, const cPixelFormat& format, int width, int height)
    {
        int bytes = format.GetBytesPerPixel();
        int pitch = width * bytes + provider.ConsumeIntegralInRange(0, 3) * (bytes > 0 ? bytes : 1);
        size_t size = width > 0 && height > 0 ? size_t(pitch) * (height - 1) + size_t(width) * bytes : 0;
        m_Memory = provider.ConsumeBytes<unsigned char>(size);
        m_Memory.resize(size, 0x5a);
        m_Memory.shrink_to_fit();
        m_Bitmap = cBitmap(size ? m_Memory.data() : nullptr, pitch, width, height, format);
    }

    uint32_t At(int x, int y) const { return pixelAt(m_Bitmap, x, y); }

    std::vector<unsigned char> m_Memory;
    cBitmap m_Bitmap;
};

bool drawable(const cPixelFormat& format)
{
    return format.IsValid() && (format.GetBytesPerPixel() == 2 || format.GetBytesPerPixel() == 4);
}

uint32_t truncated(uint32_t pixel, const cPixelFormat& format)
{
    return format.GetBytesPerPixel() == 4 ? pixel : pixel & ((1u << (8 * format.GetBytesPerPixel())) - 1);
}

enum EOperation
{
    opBlit,
    opKeyed,
    opFill,
    opRuns,
    opConvert,
    opConvertKeyed,
    opConvertedRuns,
    opCount
};

struct sCall
{
    EOperation m_Operation;
    int m_X, m_Y, m_Right, m_Bottom;
    uint32_t m_Value; // key, fill pixel or key colour
    uint32_t m_KeyPixel;
    cBitmap m_Converted; // for converted runs: the source converted whole
};

bool isConversion(EOperation operation)
{
    return operation == opConvert || operation == opConvertKeyed;
}

// What the target pixel (x, y) must hold after the operation; before is a
// copy of the target taken first.
uint32_t expectedPixel(const sCall& call, const sPicture& before, const sPicture& src, int x, int y)
{
    uint32_t old = before.At(x, y);
    const cPixelFormat& format = before.m_Bitmap.m_Format;
    if (call.m_Operation == opFill)
    {
        bool inside = x >= call.m_X && x < call.m_Right && y >= call.m_Y && y < call.m_Bottom;
        return inside ? truncated(call.m_Value, format) : old;
    }
    if (isConversion(call.m_Operation))
        return format.Pack(src.m_Bitmap.m_Format.Unpack(src.At(x, y)));
    long long sx = (long long)x - call.m_X, sy = (long long)y - call.m_Y;
    if (sx < 0 || sy < 0 || sx >= src.m_Bitmap.m_Width || sy >= src.m_Bitmap.m_Height)
        return old;
    bool converted = call.m_Operation == opConvertedRuns;
    uint32_t pixel = converted ? pixelAt(call.m_Converted, int(sx), int(sy)) : src.At(int(sx), int(sy));
    bool keyed = call.m_Operation == opKeyed || call.m_Operation == opRuns || converted;
    if (keyed && pixel == (converted ? call.m_KeyPixel : truncated(call.m_Value, format)))
        return old;
    return pixel;
}

bool expectedResult(const sCall& call, const cBitmap& dst, const cBitmap& src)
{
    switch (call.m_Operation)
    {
    case opBlit:
        return dst.m_Format == src.m_Format && dst.m_Format.IsValid();
    case opKeyed:
    case opRuns:
        return dst.m_Format == src.m_Format && drawable(dst.m_Format);
    case opFill:
        return drawable(dst.m_Format);
    case opConvertedRuns:
        return drawable(dst.m_Format) && src.m_Format.IsValid();
    default:
        return drawable(dst.m_Format) && src.m_Format.IsValid() && dst.m_Width == src.m_Width &&
               dst.m_Height == src.m_Height;
    }
}

bool run(sCall& call, const cBitmap& dst, const cBitmap& src)
{
    switch (call.m_Operation)
    {
    case opBlit:
        return gBlit(dst, src, call.m_X, call.m_Y);
    case opKeyed:
        return gBlitKeyed(dst, src, call.m_X, call.m_Y, call.m_Value);
    case opFill:
        return gFill(dst, call.m_X, call.m_Y, call.m_Right, call.m_Bottom, call.m_Value);
    case opRuns:
    {
        cKeyRuns runs;
        return runs.Build(src, call.m_Value) && runs.Draw(dst, call.m_X, call.m_Y);
    }
    case opConvertedRuns:
    {
        cKeyRuns runs;
        return runs.Build(src, cRowConverter(dst.m_Format, src.m_Format, call.m_Value)) &&
               runs.Draw(dst, call.m_X, call.m_Y);
    }
    case opConvert:
        return gConvert(dst, src);
    default:
        return gConvertKeyed(dst, src, call.m_Value, call.m_KeyPixel);
    }
}

// Converted pixels: the nearest pixel of the colour; with a key, the key
// colour gives the key pixel and no other colour does.
void checkConverted(const sCall& call, const sPicture& before, const sPicture& dst, const sPicture& src, int x, int y)
{
    uint32_t rgb = src.m_Bitmap.m_Format.Unpack(src.At(x, y));
    uint32_t nearest = expectedPixel(call, before, src, x, y);
    uint32_t pixel = dst.At(x, y);
    if (call.m_Operation == opConvert)
        FUZZ_CHECK(pixel == nearest);
    else if (rgb == (call.m_Value & 0xffffffu))
        FUZZ_CHECK(pixel == call.m_KeyPixel);
    else
        FUZZ_CHECK(pixel != call.m_KeyPixel && (pixel == nearest || nearest == call.m_KeyPixel));
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider provider(data, size);
    sCall call{};
    call.m_Operation = EOperation(provider.ConsumeIntegralInRange<int>(0, opCount - 1));
    cPixelFormat dstFormat = pickFormat(provider);
    cPixelFormat srcFormat = provider.ConsumeBool() ? dstFormat : pickFormat(provider);
    int width = provider.ConsumeIntegralInRange(0, 40), height = provider.ConsumeIntegralInRange(0, 40);
    bool sameSize = isConversion(call.m_Operation) && provider.ConsumeIntegralInRange(0, 7) > 0;
    int srcWidth = sameSize ? width : provider.ConsumeIntegralInRange(0, 40);
    int srcHeight = sameSize ? height : provider.ConsumeIntegralInRange(0, 40);
    call.m_X = pickCoordinate(provider);
    call.m_Y = pickCoordinate(provider);
    call.m_Right = pickCoordinate(provider);
    call.m_Bottom = pickCoordinate(provider);
    call.m_Value = provider.ConsumeIntegral<uint32_t>();
    sPicture dst(provider, dstFormat, width, height);
    sPicture src(provider, srcFormat, srcWidth, srcHeight);
    sPicture before = dst;
    before.m_Bitmap.m_Pixels = before.m_Memory.empty() ? nullptr : before.m_Memory.data();

    // The keyed conversion of the whole source, which converted runs match.
    std::vector<unsigned char> converted;
    if (call.m_Operation == opConvertedRuns && drawable(dstFormat) && src.m_Bitmap.m_Format.IsValid())
    {
        int pitch = srcWidth * dstFormat.GetBytesPerPixel();
        converted.resize(size_t(pitch) * srcHeight);
        call.m_Converted = cBitmap(converted.data(), pitch, srcWidth, srcHeight, dstFormat);
        FUZZ_CHECK(gConvertKeyed(call.m_Converted, src.m_Bitmap, call.m_Value, call.m_KeyPixel));
    }

    bool result = run(call, dst.m_Bitmap, src.m_Bitmap);
    FUZZ_CHECK(result == expectedResult(call, dst.m_Bitmap, src.m_Bitmap));
    if (!result)
    {
        FUZZ_CHECK(dst.m_Memory == before.m_Memory);
        return 0;
    }
    int bytes = dstFormat.GetBytesPerPixel();
    std::vector<bool> inside(dst.m_Memory.size(), false);
    for (int y = 0; y < height && !dst.m_Memory.empty(); y++)
        for (int x = 0; x < width; x++)
        {
            for (int i = 0; i < bytes; i++)
                inside[size_t(y) * dst.m_Bitmap.m_Pitch + size_t(x) * bytes + i] = true;
            if (isConversion(call.m_Operation))
                checkConverted(call, before, dst, src, x, y);
            else
                FUZZ_CHECK(dst.At(x, y) == expectedPixel(call, before, src, x, y));
        }
    for (size_t i = 0; i < inside.size(); i++)
        FUZZ_CHECK(inside[i] || dst.m_Memory[i] == before.m_Memory[i]);
    return 0;
}
