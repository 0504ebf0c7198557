// blitframe.exe: times the game's heaviest frame (blitscene.h) drawn with
// the key runs and the plain keyed copy of Dravon.dll, and memcpy of the
// same rectangles, at 32 and 16 bits; for each the median of five rounds of
// about a quarter of a second, one line each:
//   <bits> <way> <microseconds per frame>
#include "blitscene.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace
{

double seconds()
{
    LARGE_INTEGER count, frequency;
    QueryPerformanceCounter(&count);
    QueryPerformanceFrequency(&frequency);
    return double(count.QuadPart) / double(frequency.QuadPart);
}

// Microseconds per frame: the median of five rounds.
double timeFrames(cBlitScene& scene, cBlitScene::EWay way)
{
    std::vector<double> rounds;
    for (int round = 0; round < 5; round++)
    {
        int frames = 0;
        double start = seconds(), now = start;
        for (; now - start < 0.25; now = seconds(), frames++)
            scene.Compose(way);
        rounds.push_back((now - start) * 1e6 / frames);
    }
    std::sort(rounds.begin(), rounds.end());
    return rounds[2];
}

}

int main()
{
    const struct
    {
        const char* m_Name;
        cBlitScene::EWay m_Way;
    } ways[] = {{"Runs", cBlitScene::wyRuns}, {"Keyed", cBlitScene::wyKeyed}, {"Memcpy", cBlitScene::wyMemcpy}};
    for (int bits : {32, 16})
    {
        cBlitScene scene(bits);
        for (const auto& way : ways)
            printf("%d %s %.1f\n", bits, way.m_Name, timeFrames(scene, way.m_Way));
    }
    return 0;
}
