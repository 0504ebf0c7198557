// soundgen: synthesises the game's sound effects and music into MP3 files.
#include <cstdio>
#include <exception>

#include "snd_catalogue.h"

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: soundgen OUTPUT_FOLDER\n");
        return 2;
    }
    try
    {
        gWriteAssets(argv[1]);
    }
    catch (const std::exception& e)
    {
        std::fprintf(stderr, "soundgen: %s\n", e.what());
        return 1;
    }
    std::printf("soundgen: %zu sounds in %s\n", gAssets().size(), argv[1]);
    return 0;
}
