// Reads a text of unknown length from a control: buffers of 128, 256, ...
// characters are offered until the text no longer fills one.
#pragma once

#include "qel_string.h"

#include <cstring>

// ask(buffer, size) copies at most size characters, the terminating zero
// included, into buffer. Some platforms leave a cut text without its zero,
// so the last character of the buffer is cleared before measuring.
template <class tAsk>
cString gReadGrowingText(tAsk ask)
{
    const int firstHalf = 64;
    cString text;
    text.AssureSize(firstHalf);
    int size;
    int length;
    do
    {
        text.AssureSize(2 * text.GetLength());
        size = text.GetLength();
        text[0] = 0;
        ask(text.GetPtr(), size);
        text[size - 1] = 0;
        length = static_cast<int>(strlen(text.GetReadPtr()));
    } while (length == size - 1);
    text.Refresh();
    return text;
}
