/*
 * Holds the storage for the shared input, clock and play values, with the pointer test that reads
 * them.
 */
#include "playstate.h"

#include "gamegeometry.h"

int gGameTime = 0;
float gFrameFactor = 0;
int gMouseX = 0;
int gMouseY = 0;
int gMouseDown = 0;
int gClicked = 0;
int gPressed = 0;
bool gWindowClosed = false;

cSurface* gSurface = nullptr;
int gScore = 0;
ETool gTool = toolNone;
int gToolFrame = 0;
int gToolStep = 0;
bool gQuitPlay = false;
bool gLightsOut = false;
bool gTimeOver = false;
bool gShaving = false;
cPoodle* gPoodle = nullptr;
cSicherung* gFuseBox = nullptr;
int gFlyCount = 0;

bool HitTest(int x, int y, int w, int h)
{
    // Both edges count, so a box at x 10 with width 5 takes the pointer from 10 to 15, six
    // columns.
    return x <= gMouseX && gMouseX <= x + w && y <= gMouseY && gMouseY <= y + h;
}

bool HitTest(const cBox& box)
{
    return HitTest(box.m_X, box.m_Y, box.m_W, box.m_H);
}
