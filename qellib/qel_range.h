// gCountWithin: how much of a run of count elements from pos lies inside
// a sequence of length elements. Strings and arrays cut every count with
// it, so a count near INT_MAX never overflows pos + count and a negative
// count, or a start at or beyond the end, covers nothing.
#pragma once

inline int gCountWithin(int pos, int count, int length)
{
    if (count <= 0 || pos < 0 || pos >= length)
        return 0;
    return count > length - pos ? length - pos : count;
}
