// One game: the scene is built, then updated and drawn each pass until the
// clock has run out and the player clicked or waited, or Escape is pressed.
#include "assets.h"
#include "font.h"
#include "gamegeometry.h"
#include "particles.h"
#include "playstate.h"
#include "poodle.h"
#include "shavegame.h"
#include "timer.h"

#include "room/bow.h"
#include "room/catdoll.h"
#include "room/flacon.h"
#include "room/flowers.h"
#include "room/fly.h"
#include "room/geeter.h"
#include "room/painting.h"
#include "room/radio.h"
#include "room/sicherung.h"

#include "qel_log.h"

#include <cstdlib>

namespace
{
const int kToolStep = 75;

// Presses between two tool steps: a press shorter than a step still starts
// the tool at the next step, unless it was made with another tool (the
// click that took this one from its place).
struct sPressLatch
{
    bool m_Pending = false;
    ETool m_Tool = toolNone;

    // Called once per frame, before the scene reacts to the frame's click.
    void See()
    {
        if (gPressed && !m_Pending)
            m_Pending = true, m_Tool = gTool;
    }

    // At a tool step: the button is held, or a press came since the last step.
    bool Take()
    {
        const bool press = gMouseDown || (m_Pending && m_Tool == gTool);
        m_Pending = false;
        return press;
    }
};

// One step of the tool animation of a tool that runs its frames once per
// press: frames 0 to last - 1, then back to rest.
void stepOnce(ETool tool, int frames, bool press)
{
    if (press && gTool == tool && gToolStep == 0)
        gToolStep = 1;
    if (gTool == tool && gToolStep != 0 && ++gToolFrame >= frames)
        gToolFrame = gToolStep = 0;
}

// The watering can pours forward to frame 5 and back to 0.
void stepCan(bool press)
{
    if (press && gTool == toolCan && gToolStep == 0)
    {
        gToolStep = 1;
        gPlaySound(sndWatering);
    }
    if (gTool != toolCan || gToolStep == 0)
        return;
    gToolFrame += gToolStep;
    if (gToolFrame == 5)
        gToolStep = -1;
    else if (gToolFrame == 0)
        gToolStep = 0;
}

// A frame of a tool in hand, its hot spot on the pointer.
void drawHeld(cSprite* sprite, const cToolLook& look, int frame)
{
    DrawSprite(sprite, gMouseX - look.m_HotSpot.m_X, gMouseY - look.m_HotSpot.m_Y, frame);
}

void drawTool()
{
    switch (gTool)
    {
    case toolRazor:
        drawHeld(gSprShaver, gShaverLook, 0);
        break;
    case toolCan:
        drawHeld(gSprCan, gCanLook, gToolFrame);
        break;
    case toolSwatter:
        drawHeld(gSprSwatter, gSwatterLook, gToolFrame);
        break;
    case toolFlacon:
        drawHeld(gSprFlacon, gFlaconLook, 0);
        if (gToolStep != 0)
            drawHeld(gSprScent, gScentLook, gToolFrame);
        break;
    default:
        break;
    }
}
} // namespace

void cShaveGame::SpawnFly()
{
    if (gFlyCount != 0)
        return;
    bool fromLeft = rand() % 2 == 0;
    int vy = rand() % 8 - 4;
    int vx = fromLeft ? rand() % 4 + 8 : rand() % 4 - 10;
    int y = rand() % 480;
    m_Scene->Append(new cFly(fromLeft ? -60 : 650, y, vx, vy));
}

void cShaveGame::PlayGame()
{
    trace("cShaveGame::PlayGame() -- INIT");
    FinishLoading();
    m_Scene = new cSceneList;
    m_Scene->Append(new cFlowers);
    m_Scene->Append(new cGeeter);
    m_Scene->Append(new cPainting);
    m_Scene->Append(new cRadio);
    m_Scene->Append(new cCatDoll);
    m_Scene->Append(new cSicherung);
    gPoodle = static_cast<cPoodle*>(m_Scene->Append(new cPoodle));
    // The hair flakes fly in front of the dog, from the razor.
    cParticleGenerator* flakes = new cParticleGenerator(320, 240, 30, 15, 5, 5, 1, gSprFlakes, 8);
    m_Scene->Append(flakes);
    flakes->m_Active = false;
    m_Scene->Append(new cBow);
    m_Scene->Append(new cFlacon);
    m_Scene->Append(new cTimer);
    gTool = toolRazor;
    gToolFrame = 0;
    gToolStep = 0;
    gScore = 0;
    gShaving = false;

    trace("cShaveGame::PlayGame() -- ENGINE");
    int exitCode = -1;
    int nextToolStep = 0;
    bool razorOn = false;
    sPressLatch latch;
    gQuitPlay = false;
    do
    {
        if (!FrameTick())
            continue;
        latch.See();
        m_Scene->UpdateAll();
        if (gShaving)
            flakes->Burst(gMouseX, gMouseY);
        if (m_Keyboard->ReadKey() == iKeyboard::kyEscape)
        {
            exitCode = 0;
            gPlaySound(sndGameOver);
            gScore = 0;
        }
        FadeMusicTo(m_GameMusic);
        if (gMouseDown && gTool == toolRazor && !gLightsOut && !gTimeOver && !razorOn)
        {
            razorOn = true;
            gPlaySound(sndRazor);
        }
        if (!gMouseDown || gTimeOver)
        {
            razorOn = false;
            gStopSound(sndRazor);
        }
        if (gGameTime >= nextToolStep)
        {
            const bool press = latch.Take();
            stepCan(press);
            stepOnce(toolFlacon, 10, press);
            stepOnce(toolSwatter, 5, press);
            if (rand() % 200 == 0)
                SpawnFly();
            nextToolStep = gGameTime + kToolStep;
        }
        BeginFrame(gLightsOut);
        if (!gLightsOut)
            DrawSprite(gSprPlayBack, 0, 0, 0);
        m_Scene->DrawAll();
        cString score;
        score.Format("%d", gScore);
        DrawTextRight(gScoreEnd.m_X, gScoreEnd.m_Y, score);
        drawTool();
        EndFrame();
    } while (!gQuitPlay && exitCode == -1 && !gWindowClosed);
    // A game whose window was closed counts for nothing.
    if (gWindowClosed)
        gScore = 0;
    m_Keyboard->Reset();
    trace("cShaveGame::PlayGame() -- EXIT");
    m_Scene->DeleteAll();
    delete m_Scene;
    m_Scene = nullptr;
}
