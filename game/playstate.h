// The state shared by the screens and the scene objects: input and clock
// values written by FrameTick, and the play state of the running game.
#pragma once

class cSurface;
class cPoodle;
class cSicherung;
struct cBox;

// Tools the player can hold.
enum ETool
{
    toolNone = 0,
    toolRazor = 1,
    toolCan = 2,
    toolSwatter = 3,
    toolFlacon = 4
};

// Input and clock, written only by cShaveGame::FrameTick.
extern int gGameTime;
extern float gFrameFactor;
extern int gMouseX;
extern int gMouseY;
extern int gMouseDown;
extern int gClicked;
// A press began during this frame's poll (also when its release came in the
// same poll), so a press shorter than a frame is still seen.
extern int gPressed;
// The player closed the window: every screen ends at once, a running game
// without a score, and the program leaves without its product screen.
extern bool gWindowClosed;

// Play state of the running game.
extern cSurface* gSurface;
extern int gScore;
extern ETool gTool;
extern int gToolFrame;
extern int gToolStep;
extern bool gQuitPlay;
extern bool gLightsOut;
extern bool gTimeOver;
extern bool gShaving;
extern cPoodle* gPoodle;
extern cSicherung* gFuseBox;
extern int gFlyCount;

// True when the pointer lies in the box, its edges included.
bool HitTest(int x, int y, int w, int h);
// The same for a box of gamegeometry.h.
bool HitTest(const cBox& box);
