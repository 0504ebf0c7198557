// Writes the binary seeds of the fuzzers, made with the project's own
// writers, into <seed folder>/<fuzzer>/:
//   seedmaker SEEDS PICTURE... WAVE_OR_MP3...
// Pictures (BMP or JPEG files made by ImageMagick) get the parameter bytes
// of fuzz_picture in front; sound files are copied as they are.
#include "highscores.h"
#include "samplearchive.h"

#include <cstdio>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace
{
bool writeSeed(const std::string& folder, const std::string& name, const std::vector<uint8_t>& bytes)
{
    mkdir(folder.c_str(), 0755);
    std::string path = folder + "/" + name;
    FILE* f = fopen(path.c_str(), "wb");
    bool written = f && fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    if (f && fclose(f) != 0)
        written = false;
    if (!written)
        fprintf(stderr, "seedmaker: could not write %s\n", path.c_str());
    return written;
}

std::vector<uint8_t> readFile(const std::string& path)
{
    std::vector<uint8_t> bytes;
    FILE* f = fopen(path.c_str(), "rb");
    for (int c; f && (c = fgetc(f)) != EOF;)
        bytes.push_back(uint8_t(c));
    if (f)
        fclose(f);
    return bytes;
}

std::string baseName(const std::string& path)
{
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The samples of the archive tests (stored and deflated), an empty archive,
// one deep and one with names the fuzzer's new entry meets.
bool archiveSeeds(const std::string& folder)
{
    cMemoryByteFile empty;
    cArchive archive;
    archive.Create(empty);
    archive.Detach();

    cMemoryByteFile deep;
    archive.Create(deep);
    for (int level = 0; level < 5; level++)
    {
        addFile(archive, "file" + std::to_string(level), patternBytes(size_t(level) * 5));
        archive.EnterDirectory(archive.AddDirectory("level" + std::to_string(level)));
    }
    archive.Detach();

    cMemoryByteFile names;
    archive.Create(names);
    addFile(archive, "FUZZ.NEW", "upper case");
    archive.EnterDirectory(archive.AddDirectory("sub"));
    archive.AddDirectory("fuzz.new");
    archive.Detach();

    return writeSeed(folder, "sample.qel", makeSampleArchive()) &&
           writeSeed(folder, "deflated.qel", makeDeflatedArchive()) && writeSeed(folder, "empty.qel", empty.m_Bytes) &&
           writeSeed(folder, "deep.qel", deep.m_Bytes) && writeSeed(folder, "names.qel", names.m_Bytes);
}

bool highScoreSeeds(const std::string& folder)
{
    HighScoreEntry table[kHighScoreCount];
    gDefaultHighScores(table);
    bool written = gWriteHighScores((folder + "/default.sav").c_str(), table);
    table[0].name = "abcdefghijklmnopqrstuvwxyz012345";
    table[1].name = "";
    table[2].score = -1;
    table[3].score = 2147483647;
    return written && gWriteHighScores((folder + "/edges.sav").c_str(), table);
}

// Each picture twice: as a BMP or JPEG file with its display format and
// frame count, and keyed into another format with frames that do not fit.
bool pictureSeeds(const std::string& folder, const std::string& path)
{
    std::vector<uint8_t> file = readFile(path);
    if (file.empty())
    {
        fprintf(stderr, "seedmaker: could not read %s\n", path.c_str());
        return false;
    }
    uint8_t format = file[0] == 'B' ? 0 : 1;
    const uint8_t parameters[2][4] = {{uint8_t(format | 2), 2, 3, 0xfd}, {uint8_t(format | 4 | 8), 15, 0x90, 7}};
    bool written = true;
    for (int i = 0; i < 2; i++)
    {
        std::vector<uint8_t> seed(parameters[i], parameters[i] + 4);
        seed.insert(seed.end(), file.begin(), file.end());
        written = writeSeed(folder, std::to_string(i) + "_" + baseName(path), seed) && written;
    }
    return written;
}

// Fixed noise of a few sizes: any bytes are calls of the blitter.
bool blitterSeeds(const std::string& folder)
{
    uint32_t state = 12345;
    bool written = true;
    for (size_t size : {16, 64, 256, 1024})
    {
        std::vector<uint8_t> bytes;
        for (size_t i = 0; i < size; i++)
        {
            state = state * 1103515245u + 12345u;
            bytes.push_back(uint8_t(state >> 24));
        }
        written = writeSeed(folder, "noise" + std::to_string(size), bytes) && written;
    }
    return written;
}

void putU32(std::vector<uint8_t>& bytes, uint32_t value, int count = 4)
{
    for (int i = 0; i < count; i++)
        bytes.push_back(uint8_t(value >> (8 * i)));
}

// A short 16-bit mono PCM WAVE file.
std::vector<uint8_t> waveFile()
{
    std::vector<uint8_t> wave = {'R', 'I', 'F', 'F'};
    const uint32_t samples = 32;
    putU32(wave, 36 + samples * 2);
    wave.insert(wave.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    putU32(wave, 16);
    putU32(wave, 1, 2);
    putU32(wave, 1, 2);
    putU32(wave, 22050);
    putU32(wave, 44100);
    putU32(wave, 2, 2);
    putU32(wave, 16, 2);
    wave.insert(wave.end(), {'d', 'a', 't', 'a'});
    putU32(wave, samples * 2);
    for (uint32_t i = 0; i < samples; i++)
        putU32(wave, i * 997, 2);
    return wave;
}

bool isPicture(const std::string& path)
{
    std::string name = baseName(path);
    return name.size() > 4 &&
           (name.compare(name.size() - 4, 4, ".bmp") == 0 || name.compare(name.size() - 4, 4, ".jpg") == 0);
}
} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
    {
        fprintf(stderr, "usage: seedmaker SEEDS [PICTURE | SOUND]...\n");
        return 2;
    }
    std::string seeds = argv[1];
    mkdir(seeds.c_str(), 0755);
    mkdir((seeds + "/fuzz_highscores").c_str(), 0755);
    bool ok = archiveSeeds(seeds + "/fuzz_archive") && highScoreSeeds(seeds + "/fuzz_highscores") &&
              blitterSeeds(seeds + "/fuzz_blitter") && writeSeed(seeds + "/fuzz_soundfile", "tone.wav", waveFile());
    for (int i = 2; i < argc; i++)
        ok = (isPicture(argv[i]) ? pictureSeeds(seeds + "/fuzz_picture", argv[i])
                                 : writeSeed(seeds + "/fuzz_soundfile", baseName(argv[i]), readFile(argv[i]))) &&
             ok;
    return ok ? 0 : 1;
}
