// The title menu: four items chosen by pointer or key, the unhappy dog,
// the flickering lights, the flying logo and the 30-second switch to the
// high scores.
#include "assets.h"
#include "gamegeometry.h"
#include "playstate.h"
#include "shavegame.h"

#include "qel_log.h"

#include <cmath>
#include <cstdlib>

namespace
{
// One menu row, indexed by the selection. m_Highlight points at the global sprite pointer, not at
// the sprite, because the sprite itself is only made later, in loading.
struct sMenuItem
{
    cBox m_Box;
    cSprite** m_Highlight;
    int m_Result;
};

// By selection 1 to 4: help, high scores, leave, start.
const sMenuItem gItems[5] = {
    {{0, 0, 0, 0}, nullptr, -1},     {gMenuHelp, &gSprMenuHelp, 3},   {gMenuHigh, &gSprMenuHigh, 2},
    {gMenuLeave, &gSprMenuLeave, 0}, {gMenuStart, &gSprMenuStart, 1},
};

// Taken off only in animation steps, by the delta of that one frame: with a delta of 16 the choice
// takes ten steps.
const float kCountdown = 160;
const int kMenuSeconds = 30000;

int selectionOfKey(int key)
{
    switch (key)
    {
    case iKeyboard::kyEscape:
        return 3;
    case iKeyboard::kySpace:
    case iKeyboard::kyEnter:
        return 4;
    case iKeyboard::kyHelp:
        return 1;
    default:
        return 0;
    }
}

// A result of -1 keeps the menu open. A countdown of -1 means nothing is chosen, and 0 that the
// chosen item now takes effect. The members without a value here must be set before the first
// step; MainMenu does that.
struct sMenuState
{
    int result = -1;
    int selection = 0;
    float countdown = -1;
    bool blink = false;
    float dogFrame = 0;
    int flickerEnd;
    bool showFlicker = false;
    int nextStep;
    int entryTime;
    double logoX = -400;
    double logoY = 0;
    int logoDirection = 1;
    int logoBase;
};

void animationStep(sMenuState& s, float delta)
{
    s.blink = !s.blink;
    if (rand() % 125 == 0)
        s.flickerEnd = gGameTime + 1000 + rand() % 500;
    s.showFlicker = (rand() % 3 == 0) && s.flickerEnd >= gGameTime;
    if (HitTest(gPulldogHover))
    {
        // Only a dog fully at rest makes the sound, so a pointer that stays on it does not repeat
        // it; the frame climbs by halves to 2 in four steps.
        if (s.dogFrame == 0)
            gPlaySound(sndUnhappyDog);
        s.dogFrame = s.dogFrame < 2 ? s.dogFrame + 0.5f : 2;
    }
    else
        s.dogFrame = s.dogFrame > 0 ? s.dogFrame - 0.5f : 0;
    if (s.countdown > 0)
    {
        // Stopping at exactly 0 lets the test below see the end; a value below 0 would look like
        // no choice.
        s.countdown -= delta;
        if (s.countdown < 0)
            s.countdown = 0;
    }
    if (s.countdown == 0)
        s.result = gItems[s.selection].m_Result;
    // Counted from now, so a late frame gives one step, not several to catch up.
    s.nextStep = gGameTime + 50;
    // A wave of 20 pixels either way, about 157 pixels long, around a base height that changes
    // only where the logo turns.
    s.logoY = s.logoBase + 20 * sin(0.04 * s.logoX);
    s.logoX += s.logoDirection * 5;
    if (s.logoX > 800)
    {
        s.logoDirection = -1;
        s.logoBase = rand() % 320;
    }
    if (s.logoX < -400)
    {
        s.logoDirection = 1;
        s.logoBase = rand() % 320;
    }
}

// Draws the highlights and returns the item under the pointer or blinking.
int drawItems(const sMenuState& s)
{
    int hover = 0;
    for (int i = 1; i <= 4; i++)
    {
        const sMenuItem& item = gItems[i];
        bool pointed = HitTest(item.m_Box) && s.selection != i;
        if (pointed || (s.blink && s.selection == i))
        {
            DrawSprite(*item.m_Highlight, item.m_Box.m_X, item.m_Box.m_Y, 0);
            hover = i;
        }
    }
    return hover;
}
} // namespace

int cShaveGame::MainMenu()
{
    trace("cShaveGame::MainMenu()");
    sMenuState s;
    s.flickerEnd = gGameTime;
    s.nextStep = gGameTime + 500;
    s.entryTime = int(m_Clock);
    s.logoBase = rand() % 320;
    if (m_Music != m_TitleMusic)
        StartMusic(m_TitleMusic);
    FrameTick();
    // Drops keys typed before the menu showed, so that none of them picks an item.
    while (m_Keyboard->ReadKey() != 0)
    {
    }
    while (s.result == -1 && !gWindowClosed)
    {
        if (!FrameTick())
            continue;
        if (s.selection <= 2)
            FadeMusicIn();
        if (gGameTime >= s.nextStep)
            animationStep(s, m_Delta);
        if (int chosen = selectionOfKey(m_Keyboard->ReadKey()))
        {
            s.selection = chosen;
            s.countdown = kCountdown;
        }
        if (m_Clock - s.entryTime >= kMenuSeconds)
            s.result = 2;
        BeginFrame(false);
        DrawSprite(gSprMainScreen, 0, 0, 0);
        if (s.showFlicker)
            DrawSprite(gSprMain02, 0, 0, 0);
        int hover = drawItems(s);
        if (gClicked && hover != 0)
        {
            s.selection = hover;
            s.blink = false;
            s.countdown = kCountdown;
            gPlaySound(sndKeyClick);
        }
        DrawSprite(gSprPulldog, gPulldogAt.m_X, gPulldogAt.m_Y, int(s.dogFrame));
        DrawSprite(gSprLogo, int(s.logoX), int(s.logoY), 0);
        DrawPointer();
        EndFrame();
    }
    // A closed window gives the same answer as the leave item.
    return gWindowClosed ? 0 : s.result;
}
