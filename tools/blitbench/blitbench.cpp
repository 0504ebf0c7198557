// Benchmark of the blitter on the game's heaviest frame: the full-screen
// room, the dog's pieces, tools, flies and effects as colour-keyed sprites,
// two opaque pictures and 20 font glyphs, composed into a 640 x 480 buffer
// of 32 and of 16 bits. The memcpy run copies the same number of bytes
// in one block, the ceiling for moving them.
#include "drv_blitter.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace {

const int kScreenW = 640;
const int kScreenH = 480;
const uint32_t kKey = 0x0000ff;

struct sPlacement
{
    int m_X, m_Y, m_W, m_H;
    bool m_Keyed;
};

// Sizes of the game's pictures and where a busy frame of play puts them.
const sPlacement kScene[] = {
    {160, 0, 260, 280, true},   // dog body
    {160, 0, 260, 280, true},   // dog head
    {160, 0, 260, 280, true},   // dog tail
    {100, -20, 220, 160, true}, // hair clouds
    {355, 35, 183, 166, false}, // flowers
    {94, 0, 168, 149, false},   // crooked painting
    {300, 200, 100, 100, true}, // watering can in hand
    {200, 120, 120, 120, true}, // perfume scent
    {474, 227, 110, 100, true}, // swatter lying
    {538, 155, 64, 64, true},   // razor lying
    {589, 320, 50, 70, true},   // perfume bottle
    {60, 300, 56, 67, true},    // flies
    {420, 80, 56, 67, true},
    {610, 400, 56, 67, true},   // half off the screen
    {230, -15, 70, 50, true},   // bow, above the top edge
    {3, 295, 59, 60, true},     // cat doll
    {250, 230, 40, 40, true},   // sparks
};
const int kGlyphs = 20;
const int kGlyphW = 24;
const int kGlyphH = 32;

// An owned bitmap.
struct sBuffer
{
    sBuffer(int w, int h, const cPixelFormat& format)
        : m_Memory(size_t(w) * h * format.GetBytesPerPixel()),
          m_Bitmap(m_Memory.data(), w * format.GetBytesPerPixel(), w, h, format)
    {
    }
    // Moving keeps the memory the view points into; copying would not.
    sBuffer(sBuffer&&) = default;
    sBuffer(const sBuffer&) = delete;

    std::vector<unsigned char> m_Memory;
    cBitmap m_Bitmap;
};

// A picture of an ellipse on the key colour, converted like a sprite's.
sBuffer makeSprite(int w, int h, const cPixelFormat& format, uint32_t& keyPixel)
{
    const cPixelFormat rgb(24, 0x0000ff, 0x00ff00, 0xff0000);
    sBuffer picture(w, h, rgb);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            double dx = (x - w / 2.0) / (w / 2.0), dy = (y - h / 2.0) / (h / 2.0);
            uint32_t colour = dx * dx + dy * dy < 0.8 ? 0x806040u + uint32_t(x ^ y) : kKey;
            unsigned char* p = picture.m_Bitmap.GetRow(y) + 3 * x;
            p[0] = uint8_t(colour >> 16), p[1] = uint8_t(colour >> 8), p[2] = uint8_t(colour);
        }
    sBuffer sprite(w, h, format);
    gConvertKeyed(sprite.m_Bitmap, picture.m_Bitmap, kKey, keyPixel);
    return sprite;
}

struct sFrame
{
    explicit sFrame(const cPixelFormat& format) : m_Screen(kScreenW, kScreenH, format), m_Room(kScreenW, kScreenH, format)
    {
        for (const sPlacement& p : kScene)
            m_Sprites.push_back(makeSprite(p.m_W, p.m_H, format, m_KeyPixel));
        m_Glyph.push_back(makeSprite(kGlyphW, kGlyphH, format, m_KeyPixel));
    }

    void Compose()
    {
        gBlit(m_Screen.m_Bitmap, m_Room.m_Bitmap, 0, 0);
        for (size_t i = 0; i < m_Sprites.size(); i++) {
            const sPlacement& p = kScene[i];
            if (p.m_Keyed)
                gBlitKeyed(m_Screen.m_Bitmap, m_Sprites[i].m_Bitmap, p.m_X, p.m_Y, m_KeyPixel);
            else
                gBlit(m_Screen.m_Bitmap, m_Sprites[i].m_Bitmap, p.m_X, p.m_Y);
        }
        for (int g = 0; g < kGlyphs; g++)
            gBlitKeyed(m_Screen.m_Bitmap, m_Glyph[0].m_Bitmap, 20 + (g % 10) * kGlyphW, g < 10 ? 5 : 440, m_KeyPixel);
    }

    sBuffer m_Screen;
    sBuffer m_Room;
    std::vector<sBuffer> m_Sprites;
    std::vector<sBuffer> m_Glyph;
    uint32_t m_KeyPixel = 0;
};

// Pixels the frame writes or tests (clipped parts left out).
long long framePixels()
{
    long long pixels = kScreenW * kScreenH + kGlyphs * kGlyphW * kGlyphH;
    for (const sPlacement& p : kScene) {
        int w = std::min(p.m_X + p.m_W, kScreenW) - std::max(p.m_X, 0);
        int h = std::min(p.m_Y + p.m_H, kScreenH) - std::max(p.m_Y, 0);
        pixels += static_cast<long long>(w) * h;
    }
    return pixels;
}

void composeFrame(benchmark::State& state, const cPixelFormat& format)
{
    sFrame frame(format);
    for (auto _ : state) {
        frame.Compose();
        benchmark::DoNotOptimize(frame.m_Screen.m_Memory.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(state.iterations() * framePixels() * format.GetBytesPerPixel());
}

void memcpyFrame(benchmark::State& state, int bytesPerPixel)
{
    size_t bytes = size_t(framePixels()) * bytesPerPixel;
    std::vector<unsigned char> from(bytes, 1), to(bytes);
    for (auto _ : state) {
        memcpy(to.data(), from.data(), bytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(state.iterations() * static_cast<long long>(bytes));
}

void BM_Frame32(benchmark::State& state) { composeFrame(state, cPixelFormat(32, 0xff0000, 0x00ff00, 0x0000ff)); }
void BM_Frame16(benchmark::State& state) { composeFrame(state, cPixelFormat(16, 0xf800, 0x07e0, 0x001f)); }
void BM_Memcpy32(benchmark::State& state) { memcpyFrame(state, 4); }
void BM_Memcpy16(benchmark::State& state) { memcpyFrame(state, 2); }

}

BENCHMARK(BM_Frame32);
BENCHMARK(BM_Memcpy32);
BENCHMARK(BM_Frame16);
BENCHMARK(BM_Memcpy16);
BENCHMARK_MAIN();
