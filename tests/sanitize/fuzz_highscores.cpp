// The save-file reader on any file: every file it can open gives a whole
// table (its valid records, the defaults for the rest) with names of at
// most 8 bytes, and that table survives writing and reading again.
#include "fuzz_check.h"
#include "highscores.h"

#include <string>
#include <unistd.h>

namespace
{
// The fuzzer's own files in the working folder, removed when it ends.
struct sScratchFiles
{
    sScratchFiles()
        : m_Input("fuzz_highscores_" + std::to_string(getpid()) + ".sav"),
          m_Again("fuzz_highscores_" + std::to_string(getpid()) + "_again.sav")
    {
    }
    ~sScratchFiles()
    {
        remove(m_Input.c_str());
        remove(m_Again.c_str());
    }

    const std::string m_Input;
    const std::string m_Again;
};

bool writeFile(const std::string& name, const uint8_t* data, size_t size)
{
    FILE* f = fopen(name.c_str(), "wb");
    if (!f)
        return false;
    bool written = fwrite(data, 1, size, f) == size;
    return fclose(f) == 0 && written;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const sScratchFiles files;
    const std::string& input = files.m_Input;
    const std::string& again = files.m_Again;
    FUZZ_CHECK(writeFile(input, data, size));

    HighScoreEntry table[kHighScoreCount];
    FUZZ_CHECK(gReadHighScores(input.c_str(), table));
    for (const HighScoreEntry& entry : table)
        FUZZ_CHECK(entry.name.GetLength() <= kHighScoreName);

    FUZZ_CHECK(gWriteHighScores(again.c_str(), table));
    HighScoreEntry reread[kHighScoreCount];
    FUZZ_CHECK(gReadHighScores(again.c_str(), reread));
    for (int i = 0; i < kHighScoreCount; i++)
        FUZZ_CHECK(gSameBytes(reread[i].name, table[i].name) && reread[i].score == table[i].score);
    return 0;
}
