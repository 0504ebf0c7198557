// Benchmark of the blitter on the game's heaviest frame (blitscene.h), each
// way of drawing it a benchmark of its own, at 32 and 16 bits:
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
#include "blitscene.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace
{

struct sSdlSurfaceFree
{
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using tSdlSurface = std::unique_ptr<SDL_Surface, sSdlSurfaceFree>;

Uint32 sdlFormat(const cPixelFormat& format)
{
    return format.GetBytesPerPixel() == 2 ? SDL_PIXELFORMAT_RGB565 : SDL_PIXELFORMAT_RGB888;
}

// An SDL surface of its own holding a copy of the bitmap.
tSdlSurface sdlCopy(const cBitmap& bitmap)
{
    tSdlSurface surface(SDL_CreateRGBSurfaceWithFormat(0, bitmap.m_Width, bitmap.m_Height,
                                                       bitmap.m_Format.GetBitsPerPixel(), sdlFormat(bitmap.m_Format)));
    size_t row = size_t(bitmap.m_Width) * bitmap.m_Format.GetBytesPerPixel();
    for (int y = 0; y < bitmap.m_Height; y++)
        memcpy(static_cast<unsigned char*>(surface->pixels) + size_t(y) * surface->pitch, bitmap.GetRow(y), row);
    return surface;
}

// The scene and the same pictures as SDL surfaces, keyed plain and RLE.
struct sFrame
{
    explicit sFrame(int bits) : m_Scene(bits)
    {
        for (size_t i = 0; i < m_Scene.m_Places.size(); i++)
        {
            const cBitmap& picture = m_Scene.m_Pictures[size_t(m_Scene.m_PictureOf[i])].m_Bitmap;
            m_SdlKey.push_back(sdlCopy(picture));
            m_SdlRle.push_back(sdlCopy(picture));
            if (m_Scene.m_Places[i].m_Keyed)
            {
                SDL_SetColorKey(m_SdlKey.back().get(), SDL_TRUE, m_Scene.m_KeyPixel);
                SDL_SetColorKey(m_SdlRle.back().get(), SDL_TRUE, m_Scene.m_KeyPixel);
                SDL_SetSurfaceRLE(m_SdlRle.back().get(), 1);
            }
        }
        const cBitmap& screen = m_Scene.m_Screen.m_Bitmap;
        m_SdlScreen = tSdlSurface(SDL_CreateRGBSurfaceWithFormatFrom(screen.m_Pixels, screen.m_Width, screen.m_Height,
                                                                     screen.m_Format.GetBitsPerPixel(), screen.m_Pitch,
                                                                     sdlFormat(screen.m_Format)));
        // The first RLE blit encodes the surfaces; it is not timed.
        ComposeSdl(m_SdlRle);
    }

    void ComposeSdl(const std::vector<tSdlSurface>& surfaces)
    {
        for (size_t i = 0; i < m_Scene.m_Places.size(); i++)
        {
            SDL_Rect at{m_Scene.m_Places[i].m_X, m_Scene.m_Places[i].m_Y, 0, 0};
            SDL_BlitSurface(surfaces[i].get(), nullptr, m_SdlScreen.get(), &at);
        }
    }

    bool RlePresent() const
    {
        return std::any_of(m_SdlRle.begin(), m_SdlRle.end(),
                           [](const tSdlSurface& s) { return SDL_HasSurfaceRLE(s.get()) == SDL_TRUE; });
    }

    cBlitScene m_Scene;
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
    switch (way)
    {
    case wyKeyed:
        frame.m_Scene.Compose(cBlitScene::wyKeyed);
        break;
    case wyRuns:
        frame.m_Scene.Compose(cBlitScene::wyRuns);
        break;
    case wySdlKey:
        frame.ComposeSdl(frame.m_SdlKey);
        break;
    case wySdlRle:
        frame.ComposeSdl(frame.m_SdlRle);
        break;
    case wyMemcpy:
        frame.m_Scene.Compose(cBlitScene::wyMemcpy);
        break;
    }
}

// Every way but memcpy gives the plain keyed copy's pixels.
bool samePixels(int bits)
{
    sFrame frame(bits);
    std::vector<unsigned char>& screen = frame.m_Scene.m_Screen.m_Memory;
    compose(frame, wyKeyed);
    const std::vector<unsigned char> keyed = screen;
    bool same = true;
    for (EWay way : {wyRuns, wySdlKey, wySdlRle})
    {
        std::fill(screen.begin(), screen.end(), 0x5a);
        compose(frame, way);
        bool equal = screen == keyed;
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
    sFrame frame(bits);
    for (auto _ : state)
    {
        compose(frame, way);
        benchmark::DoNotOptimize(frame.m_Scene.m_Screen.m_Memory.data());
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
        for (const auto& way : ways)
        {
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
