// The file holds the five entries best first, each as the score XOR a mask
// (4 bytes, little-endian), the name length (4 bytes) and the name bytes
// XOR (position + an offset). Reading stops at the first record that ends
// early or holds a length outside 0 to 32; the defaults stand in for it and
// the records after it.
#include "highscores.h"

#include <cstdint>
#include <cstdio>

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
    return true;
}

bool gWriteHighScores(const char* fileName, const HighScoreEntry* table)
{
    FILE* f = fopen(fileName, "wb");
    if (!f)
        return false;
    for (int i = 0; i < kHighScoreCount; i++)
    {
        const cString& name = table[i].name;
        writeWord(f, uint32_t(table[i].score) ^ kScoreMask);
        writeWord(f, uint32_t(name.GetLength()));
        for (int c = 0; c < name.GetLength(); c++)
            fputc(static_cast<unsigned char>(name[c]) ^ nameKey(i), f);
    }
    return fclose(f) == 0;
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
