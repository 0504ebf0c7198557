// The file holds the five entries best first, each as the score XOR a mask
// (4 bytes, little-endian), the name length (4 bytes) and the name bytes
// XOR (position + an offset). Reading stops at the first record that ends
// early, holds a length outside 0 to 32 or a negative score; the defaults
// stand in for it and the records after it, and the table is put back in
// order. Writing goes to a file beside it that replaces it when complete.
#include "highscores.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>

#ifdef _WIN32
#include <windows.h>
#endif

namespace
{
const uint32_t kScoreMask = 0x5A3C96E1u;
const unsigned char kNameOffset = 0x47;
const int kNameBuffer = 32;

struct sDefault
{
    const char* m_Name;
    int m_Score;
};

const sDefault gDefaults[kHighScoreCount] = {
    {"Nopa", 250}, {"Bexo", 150}, {"Quorinda", 100}, {"Zelna", 50}, {"Morvikk", 25},
};

unsigned char nameKey(int position)
{
    return static_cast<unsigned char>(position + kNameOffset);
}

bool readWord(FILE* f, uint32_t& value)
{
    unsigned char b[4];
    if (fread(b, 1, 4, f) != 4)
        return false;
    value = uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
    return true;
}

void writeWord(FILE* f, uint32_t value)
{
    unsigned char b[4] = {static_cast<unsigned char>(value), static_cast<unsigned char>(value >> 8),
                          static_cast<unsigned char>(value >> 16), static_cast<unsigned char>(value >> 24)};
    fwrite(b, 1, 4, f);
}

bool writeTable(FILE* f, const HighScoreEntry* table)
{
    for (int i = 0; i < kHighScoreCount; i++)
    {
        const cString& name = table[i].name;
        writeWord(f, uint32_t(table[i].score) ^ kScoreMask);
        writeWord(f, uint32_t(name.GetLength()));
        for (int c = 0; c < name.GetLength(); c++)
            fputc(static_cast<unsigned char>(name[c]) ^ nameKey(i), f);
    }
    return fflush(f) == 0 && !ferror(f);
}

// Puts the complete new file in the place of the old one in one step.
bool replaceFile(const char* from, const char* to)
{
#ifdef _WIN32
    return MoveFileExA(from, to, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
#else
    return std::rename(from, to) == 0;
#endif
}

bool readEntry(FILE* f, int position, HighScoreEntry& entry)
{
    uint32_t score, length;
    if (!readWord(f, score) || !readWord(f, length) || int32_t(length) < 0 || length > uint32_t(kNameBuffer))
        return false;
    char name[kNameBuffer];
    if (fread(name, 1, length, f) != length)
        return false;
    for (uint32_t i = 0; i < length; i++)
        name[i] = char(name[i] ^ nameKey(position));
    if (int32_t(score ^ kScoreMask) < 0)
        return false;
    entry.name = cString(name, int(length));
    entry.score = int32_t(score ^ kScoreMask);
    return true;
}
} // namespace

bool gReadHighScores(const char* fileName, HighScoreEntry* table)
{
    FILE* f = fopen(fileName, "rb");
    if (!f)
        return false;
    gDefaultHighScores(table);
    for (int i = 0; i < kHighScoreCount && readEntry(f, i, table[i]); i++)
        if (table[i].name.GetLength() > kHighScoreName)
            table[i].name.SetLength(kHighScoreName);
    fclose(f);
    // The defaults after a damaged record may beat the records before it.
    std::stable_sort(table, table + kHighScoreCount,
                     [](const HighScoreEntry& a, const HighScoreEntry& b) { return a.score > b.score; });
    return true;
}

bool gWriteHighScores(const char* fileName, const HighScoreEntry* table)
{
    const std::string temporary = std::string(fileName) + ".tmp";
    FILE* f = fopen(temporary.c_str(), "wb");
    if (!f)
        return false;
    bool written = writeTable(f, table);
    written = fclose(f) == 0 && written;
    if (written && replaceFile(temporary.c_str(), fileName))
        return true;
    std::remove(temporary.c_str());
    return false;
}

void gDefaultHighScores(HighScoreEntry* table)
{
    for (int i = 0; i < kHighScoreCount; i++)
    {
        table[i].name = gDefaults[i].m_Name;
        table[i].score = gDefaults[i].m_Score;
    }
}

int gEnterHighScore(HighScoreEntry* table, int score)
{
    if (score <= table[kHighScoreCount - 1].score)
        return 0;
    int place = kHighScoreCount - 1;
    for (; place > 0 && score > table[place - 1].score; place--)
        table[place] = table[place - 1];
    table[place].name = "";
    table[place].score = score;
    return place + 1;
}
