// cString::Explode and WordWrapped on any text: the pieces give the text
// again (without the separators when they are not kept), and wrapping them
// walks every word once, in order, into lines of at most the width (or of
// one longer word).
#include "fuzz_check.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <string>

namespace
{
bool isSeparator(const std::string& separators, char c)
{
    return c != 0 && separators.find(c) != std::string::npos;
}

void checkPieces(const cString& text, const std::string& separators, bool keep, const tArray<cString>& out)
{
    FUZZ_CHECK(out.GetLength() >= 1 && gSameBytes(out[0], "out is not emptied"));
    FUZZ_CHECK(!text.IsEmpty() || out.GetLength() == 1);
    cString joined, kept;
    for (int i = 1; i < out.GetLength(); i++)
    {
        joined.Add(out[i]);
        if (!keep)
            FUZZ_CHECK(!out[i].IsEmpty() || i == out.GetLength() - 1);
        for (int c = 0; !keep && c < out[i].GetLength(); c++)
            FUZZ_CHECK(!isSeparator(separators, out[i][c]));
    }
    for (int c = 0; c < text.GetLength(); c++)
        if (keep || !isSeparator(separators, text[c]))
            kept.Add(text[c]);
    FUZZ_CHECK(gSameBytes(joined, kept));
}

// One line: at least one word, the first word first, the words taken with
// at most one separator each; longer than the width only for one long word.
void checkLine(const cString& line, const tArray<cString>& words, int start, int end, int width, char separator)
{
    FUZZ_CHECK(end > start);
    const cString& first = words[start];
    FUZZ_CHECK(line.GetLength() >= first.GetLength() &&
               memcmp(line.GetReadPtr(), first.GetReadPtr(), size_t(first.GetLength())) == 0);
    int letters = 0;
    int filled = 0;
    for (int i = start; i < end; i++)
    {
        letters += words[i].GetLength();
        filled += words[i].IsEmpty() ? 0 : 1;
    }
    int separators = separator != 0 ? end - start : 0;
    FUZZ_CHECK(line.GetLength() >= letters && line.GetLength() <= letters + separators);
    FUZZ_CHECK(line.GetLength() <= width || filled <= 1);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider provider(data, size);
    std::string separators = provider.ConsumeRandomLengthString(8).c_str();
    bool keep = provider.ConsumeBool();
    int width = provider.ConsumeIntegralInRange<int>(-4, 120);
    char separator = provider.ConsumeBool() ? provider.ConsumeIntegral<char>() : ' ';
    std::string rest = provider.ConsumeRemainingBytesAsString();
    cString text = gFuzzText(reinterpret_cast<const uint8_t*>(rest.data()), rest.size());

    tArray<cString> words;
    words.Add("out is not emptied");
    text.Explode(words, separators.c_str(), keep);
    checkPieces(text, separators, keep, words);

    int index = 1;
    while (index < words.GetLength())
    {
        int start = index;
        cString line = cString::WordWrapped(words, index, width, separator);
        checkLine(line, words, start, index, width, separator);
    }
    FUZZ_CHECK(cString::WordWrapped(words, index, width, separator).IsEmpty() && index == words.GetLength());
    return 0;
}
