// cString::Explode and WordWrapped on any text: the pieces give the text
// again (without the separators when they are not kept), and wrapping them
// walks every word once, in order, into lines of at most the width (or of
// one longer word). Mid and DeleteIndex with counts over the whole int
// range cut at the end, and the split forms whose output is the string
// itself give what they give from a copy.
#include "fuzz_check.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <climits>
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
void checkCount(const cString& text, int pos, int count)
{
    const int length = text.GetLength();
    const int within = count <= 0 ? 0 : count > length - pos ? length - pos : count;
    cString mid = text.Mid(pos, count);
    FUZZ_CHECK(gSameBytes(mid, cString(text.GetReadPtr() + pos, within)));
    cString cut(text);
    cut.DeleteIndex(pos, count);
    FUZZ_CHECK(
        gSameBytes(cut, cString(text.GetReadPtr(), pos, text.GetReadPtr() + pos + within, length - pos - within)));
}

void checkSelfSplit(const cString& text, char c, bool skip)
{
    cString left, right;
    bool found = text.SplitOn(c, skip, left, right);
    cString self(text), other;
    FUZZ_CHECK(self.SplitOn(c, skip, self, other) == found);
    FUZZ_CHECK(!found || (gSameBytes(self, left) && gSameBytes(other, right)));
    cString tail(text);
    FUZZ_CHECK(tail.RSplitOn(c, skip, tail) == (text.RFind(c, INT_MAX) >= 0));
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

    // Positions and counts from the width, so the corpus keeps its meaning.
    int pos = text.IsEmpty() ? 0 : (width < 0 ? -width : width) % (text.GetLength() + 1);
    for (int count : {width, -width, width * 17895697, INT_MAX, INT_MIN})
        checkCount(text, pos, count);
    checkSelfSplit(text, separator, keep);
    return 0;
}
