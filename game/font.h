// Text in the game's bitmap font gSprFont on gSurface: 24 pixels per
// character, letters in capitals.
#pragma once

// Windows names its own text function DrawText (a macro for DrawTextA);
// the game's text routine keeps its name.
#include <windows.h>
#undef DrawText

void DrawText(int x, int y, const char* text);
// The text ends at x.
void DrawTextRight(int x, int y, const char* text);
// The text is centred on x.
void DrawTextCentred(int x, int y, const char* text);
