// Benchmark of the blitter on the game's heaviest frame: the full-screen
// room, the dog's pieces, tools, flies and effects as colour-keyed sprites,
// two opaque pictures and 20 font glyphs, composed into a 640 x 480 buffer
// of 32 and of 16 bits, each way of drawing it a benchmark of its own:
//
//   Keyed   the plain keyed copy of whole sprites (gBlitKeyed)
//   Runs    the sprites' key runs (cKeyRuns), what the game draws with
//   SdlKey  SDL_BlitSurface of the same surfaces with a colour key
//   SdlRle  the same with SDL_RLEACCEL, the surfaces encoded before timing
//   Memcpy  memcpy of the same clipped rectangles, row by row
//
// Before timing, every way composes the frame once and the pixels are
// compared with the plain keyed copy's; a difference ends the program with
// exit code 1.
#include "drv_blitter.h"
#include "drv_keyruns.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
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

// Sizes of the game's pictures and where a busy frame of play puts them;
// the room comes first, the glyphs last.
const sPlacement kScene[] = {
    {0, 0, kScreenW, kScreenH, false}, // room
    {160, 0, 260, 280, true},          // dog body
    {160, 0, 260, 280, true},          // dog head
    {160, 0, 260, 280, true},          // dog tail
    {100, -20, 220, 160, true},        // hair clouds
    {355, 35, 183, 166, false},        // flowers
    {94, 0, 168, 149, false},          // crooked painting
    {300, 200, 100, 100, true},        // watering can in hand
    {200, 120, 120, 120, true},        // perfume scent
    {474, 227, 110, 100, true},        // swatter lying
    {538, 155, 64, 64, true},          // razor lying
    {589, 320, 50, 70, true},          // perfume bottle
    {60, 300, 56, 67, true},           // flies
    {420, 80, 56, 67, true},
    {610, 400, 56, 67, true},          // half off the screen
    {230, -15, 70, 50, true},          // bow, above the top edge
    {3, 295, 59, 60, true},            // cat doll
    {250, 230, 40, 40, true},          // sparks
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

struct sSdlSurfaceFree
{
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using tSdlSurface = std::unique_ptr<SDL_Surface, sSdlSurfaceFree>;

// An SDL surface of its own holding a copy of the bitmap.
tSdlSurface sdlCopy(const cBitmap& bitmap)
{
    Uint32 format = bitmap.m_Format.GetBytesPerPixel() == 2 ? SDL_PIXELFORMAT_RGB565 : SDL_PIXELFORMAT_RGB888;
    tSdlSurface surface(SDL_CreateRGBSurfaceWithFormat(0, bitmap.m_Width, bitmap.m_Height,
                                                       bitmap.m_Format.GetBitsPerPixel(), format));
    size_t row = size_t(bitmap.m_Width) * bitmap.m_Format.GetBytesPerPixel();
    for (int y = 0; y < bitmap.m_Height; y++)
        memcpy(static_cast<unsigned char*>(surface->pixels) + size_t(y) * surface->pitch, bitmap.GetRow(y), row);
    return surface;
}

// A picture: an ellipse of shaded colours on the key colour (the room and
// the opaque pictures are shaded all over), converted like a sprite's.
sBuffer makePicture(const sPlacement& p, const cPixelFormat& format, uint32_t& keyPixel)
{
    const cPixelFormat rgb(24, 0x0000ff, 0x00ff00, 0xff0000);
    sBuffer picture(p.m_W, p.m_H, rgb);
    for (int y = 0; y < p.m_H; y++)
        for (int x = 0; x < p.m_W; x++) {
            double dx = (x - p.m_W / 2.0) / (p.m_W / 2.0), dy = (y - p.m_H / 2.0) / (p.m_H / 2.0);
            bool inside = !p.m_Keyed || dx * dx + dy * dy < 0.8;
            uint32_t colour = inside ? 0x806040u + uint32_t(x ^ y) : kKey;
            unsigned char* px = picture.m_Bitmap.GetRow(y) + 3 * x;
            px[0] = uint8_t(colour >> 16), px[1] = uint8_t(colour >> 8), px[2] = uint8_t(colour);
        }
    sBuffer converted(p.m_W, p.m_H, format);
    gConvertKeyed(converted.m_Bitmap, picture.m_Bitmap, kKey, keyPixel);
    return converted;
}

// Where the glyphs go: two rows of ten along the top and bottom edges.
sPlacement glyphPlace(int g)
{
    return {20 + (g % 10) * kGlyphW, g < 10 ? 5 : 440, kGlyphW, kGlyphH, true};
}

// The scene's pictures in one format, ready for every way of drawing.
struct sFrame
{
    explicit sFrame(const cPixelFormat& format) : m_Screen(kScreenW, kScreenH, format)
    {
        std::vector<sPlacement> places(std::begin(kScene), std::end(kScene));
        for (int g = 0; g < kGlyphs; g++)
            places.push_back(glyphPlace(g));
        for (const sPlacement& p : places) {
            // Glyphs share one picture, as the font's frames are drawn.
            bool glyph = &p - places.data() >= int(std::size(kScene));
            if (!glyph || m_Pictures.size() == std::size(kScene))
                m_Pictures.push_back(makePicture(p, format, m_KeyPixel));
            const cBitmap& picture = m_Pictures.back().m_Bitmap;
            m_Runs.emplace_back();
            m_Runs.back().Build(picture, m_KeyPixel);
            m_SdlKey.push_back(sdlCopy(picture));
            m_SdlRle.push_back(sdlCopy(picture));
            if (p.m_Keyed) {
                SDL_SetColorKey(m_SdlKey.back().get(), SDL_TRUE, m_KeyPixel);
                SDL_SetColorKey(m_SdlRle.back().get(), SDL_TRUE, m_KeyPixel);
                SDL_SetSurfaceRLE(m_SdlRle.back().get(), 1);
            }
            m_Places.push_back(p);
            m_PictureOf.push_back(int(m_Pictures.size()) - 1);
        }
        m_SdlScreen = tSdlSurface(SDL_CreateRGBSurfaceWithFormatFrom(
            m_Screen.m_Memory.data(), kScreenW, kScreenH, format.GetBitsPerPixel(), m_Screen.m_Bitmap.m_Pitch,
            format.GetBytesPerPixel() == 2 ? SDL_PIXELFORMAT_RGB565 : SDL_PIXELFORMAT_RGB888));
        // The first RLE blit encodes the surfaces; it is not timed.
        ComposeSdl(m_SdlRle);
    }

    void ComposeKeyed()
    {
        for (size_t i = 0; i < m_Places.size(); i++) {
            const sPlacement& p = m_Places[i];
            const cBitmap& picture = m_Pictures[size_t(m_PictureOf[i])].m_Bitmap;
            if (p.m_Keyed)
                gBlitKeyed(m_Screen.m_Bitmap, picture, p.m_X, p.m_Y, m_KeyPixel);
            else
                gBlit(m_Screen.m_Bitmap, picture, p.m_X, p.m_Y);
        }
    }

    void ComposeRuns()
    {
        for (size_t i = 0; i < m_Places.size(); i++) {
            const sPlacement& p = m_Places[i];
            if (p.m_Keyed)
                m_Runs[i].Draw(m_Screen.m_Bitmap, p.m_X, p.m_Y);
            else
                gBlit(m_Screen.m_Bitmap, m_Pictures[size_t(m_PictureOf[i])].m_Bitmap, p.m_X, p.m_Y);
        }
    }

    void ComposeSdl(const std::vector<tSdlSurface>& surfaces)
    {
        for (size_t i = 0; i < m_Places.size(); i++) {
            SDL_Rect at{m_Places[i].m_X, m_Places[i].m_Y, 0, 0};
            SDL_BlitSurface(surfaces[i].get(), nullptr, m_SdlScreen.get(), &at);
        }
    }

    // The clipped rectangle of every placement copied row by row.
    void ComposeMemcpy()
    {
        const int bytes = m_Screen.m_Bitmap.m_Format.GetBytesPerPixel();
        for (size_t i = 0; i < m_Places.size(); i++) {
            const sPlacement& p = m_Places[i];
            const cBitmap& picture = m_Pictures[size_t(m_PictureOf[i])].m_Bitmap;
            int left = std::max(p.m_X, 0), top = std::max(p.m_Y, 0);
            int right = std::min(p.m_X + p.m_W, kScreenW), bottom = std::min(p.m_Y + p.m_H, kScreenH);
            for (int y = top; y < bottom; y++)
                memcpy(m_Screen.m_Bitmap.GetRow(y) + left * bytes, picture.GetRow(y - p.m_Y) + (left - p.m_X) * bytes,
                       size_t(right - left) * bytes);
        }
    }

    bool RlePresent() const
    {
        return std::any_of(m_SdlRle.begin(), m_SdlRle.end(),
                           [](const tSdlSurface& s) { return SDL_HasSurfaceRLE(s.get()) == SDL_TRUE; });
    }

    sBuffer m_Screen;
    uint32_t m_KeyPixel = 0;
    std::vector<sBuffer> m_Pictures;
    std::vector<sPlacement> m_Places;
    std::vector<int> m_PictureOf;
    std::vector<cKeyRuns> m_Runs;
    std::vector<tSdlSurface> m_SdlKey;
    std::vector<tSdlSurface> m_SdlRle;
    tSdlSurface m_SdlScreen;
};

enum EWay
{
    wyKeyed,
    wyRuns,
    wySdlKey,
    wySdlRle,
    wyMemcpy
};

void compose(sFrame& frame, EWay way)
{
    switch (way) {
    case wyKeyed: frame.ComposeKeyed(); break;
    case wyRuns: frame.ComposeRuns(); break;
    case wySdlKey: frame.ComposeSdl(frame.m_SdlKey); break;
    case wySdlRle: frame.ComposeSdl(frame.m_SdlRle); break;
    case wyMemcpy: frame.ComposeMemcpy(); break;
    }
}

cPixelFormat formatOf(int bits)
{
    return bits == 16 ? cPixelFormat(16, 0xf800, 0x07e0, 0x001f) : cPixelFormat(32, 0xff0000, 0x00ff00, 0x0000ff);
}

// Every way but memcpy gives the plain keyed copy's pixels.
bool samePixels(int bits)
{
    sFrame frame(formatOf(bits));
    frame.ComposeKeyed();
    const std::vector<unsigned char> keyed = frame.m_Screen.m_Memory;
    bool same = true;
    for (EWay way : {wyRuns, wySdlKey, wySdlRle}) {
        std::fill(frame.m_Screen.m_Memory.begin(), frame.m_Screen.m_Memory.end(), 0x5a);
        compose(frame, way);
        bool equal = frame.m_Screen.m_Memory == keyed;
        if (!equal)
            fprintf(stderr, "blitbench: %d bits, way %d draws other pixels than the keyed copy\n", bits, int(way));
        same = same && equal;
    }
    printf("blitbench: %d bits: the runs, SDL and SDL RLE frames are identical to the keyed copy: %s"
           " (SDL RLE in use: %s)\n",
           bits, same ? "yes" : "no", frame.RlePresent() ? "yes" : "no");
    return same;
}

void frameBenchmark(benchmark::State& state, EWay way, int bits)
{
    sFrame frame(formatOf(bits));
    for (auto _ : state) {
        compose(frame, way);
        benchmark::DoNotOptimize(frame.m_Screen.m_Memory.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}

void registerBenchmarks()
{
    const struct
    {
        const char* m_Name;
        EWay m_Way;
    } ways[] = {{"Keyed", wyKeyed}, {"Runs", wyRuns}, {"SdlKey", wySdlKey}, {"SdlRle", wySdlRle}, {"Memcpy", wyMemcpy}};
    for (int bits : {32, 16})
        for (const auto& way : ways) {
            std::string name = std::string("Frame") + std::to_string(bits) + "/" + way.m_Name;
            benchmark::RegisterBenchmark(name.c_str(), frameBenchmark, way.m_Way, bits)->Unit(benchmark::kMicrosecond);
        }
}

}

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (!samePixels(32) || !samePixels(16))
        return 1;
    fflush(stdout);
    registerBenchmarks();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
