// The table of the five best results and its file "tondeo.sav".
#pragma once

#include "qel_string.h"

struct HighScoreEntry
{
    cString name;
    int score;
};

enum
{
    kHighScoreCount = 5,
    kHighScoreName = 8
};

// Reads the table from the file: the records that are whole and valid and
// the defaults for the rest, best first; a name longer than kHighScoreName
// letters is cut to that length. False (and the table untouched) when the file cannot be opened.
bool gReadHighScores(const char* fileName, HighScoreEntry* table);
// Writes the table into "<fileName>.tmp" and puts that in the file's place
// once complete; false, and the old file kept, when that fails.
bool gWriteHighScores(const char* fileName, const HighScoreEntry* table);
// The table of a first run.
void gDefaultHighScores(HighScoreEntry* table);
// Puts score into the table when it beats the fifth entry; the rank from 1
// (best) to 5 of the new, empty-named entry, or 0.
int gEnterHighScore(HighScoreEntry* table, int score);
