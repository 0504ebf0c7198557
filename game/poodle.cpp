/*
 * Runs the dog in ticks at least 25 ms apart: a tick shaves, perfumes, moves the body parts and
 * steps the hair cloud, in that order. m_Hair falls from 1000 and drives the poses, the bow and
 * the final bonus. shave() sets m_Shaved, which updateCloud() reads and which goes out as gShaving
 * for the flakes of the game loop. Points are appended to the owner list as cScore objects, so the
 * dog must be in a list before it is updated.
 */
#include "poodle.h"

#include "assets.h"
#include "gamegeometry.h"
#include "playstate.h"
#include "score.h"

#include "qel_log.h"

#include <cstdlib>

namespace
{
const int kStep = 25;
const int kPerfumeMax = 50;

// Animations by hair left: a row covers up to its limit.
struct sPose
{
    // Rows must stay in rising order, as UpdatePose takes the first one that reaches the hair
    // left: 350 hairs take the row of 400. Negative entries are skipped.
    int m_UpTo;
    int m_Anims[3];
};

const sPose gPoses[] = {
    {100, {12, 15, 8}}, {200, {9, -2, -2}}, {300, {14, 3, 8}},  {400, {14, 11, 8}}, {500, {2, -2, -2}},
    {600, {1, -2, -2}}, {700, {5, -2, -2}}, {800, {6, -2, -2}}, {900, {4, -2, -2}}, {1000, {7, 10, 13}},
};
} // namespace

bool gInPoodleBody()
{
    return HitTest(gDogBody);
}

bool gInPoodleFace()
{
    return HitTest(gDogFace);
}

bool gInShockArea()
{
    return HitTest(gTableLive) && !HitTest(gTableTop);
}

cPoodle::cPoodle()
    : m_Shaved(false), m_Hair(1000), m_Perfume(0), m_Head(new cBodyPart), m_Body(new cBodyPart), m_Tail(new cBodyPart),
      m_BowOn(false), m_CloudFrame(-1), m_CloudCount(-1), m_ShockUntil(gGameTime), m_ShockFrame(0),
      m_NextTick(gGameTime + 50), m_PerfumeArmed(true), m_LastX(0), m_LastY(0), m_RazorActive(false)
{
    UpdatePose();
}

cPoodle::~cPoodle()
{
    delete m_Head;
    delete m_Body;
    delete m_Tail;
}

void cPoodle::Update()
{
    if (gTimeOver)
    {
        m_CloudCount = m_CloudFrame = -1;
        // The tick below is no longer reached, so without this the loop would go on throwing
        // flakes.
        gShaving = false;
        return;
    }
    if (gGameTime < m_NextTick)
        return;
    m_ShockFrame = (m_ShockFrame + 1) % 6;
    // Counted from now, so a long frame gives one late tick and no run of catch-up ticks.
    m_NextTick = gGameTime + kStep;
    m_Shaved = false;
    m_RazorActive = gMouseDown && gTool == toolRazor && !gLightsOut;
    shave();
    perfume();
    gShaving = m_Shaved;
    if (rand() % 150 == 0)
        UpdatePose();
    m_Head->Update();
    m_Body->Update();
    m_Tail->Update();
    updateCloud();
}

void cPoodle::shave()
{
    if (gInShockArea() && m_RazorActive)
    {
        Shock();
        return;
    }
    if (!gInPoodleBody() || m_Hair <= 0 || !m_RazorActive)
        return;
    // A resting razor cuts nothing; a moving one takes a hair in about half of the ticks.
    if (gMouseX != m_LastX || gMouseY != m_LastY)
    {
        m_Shaved = true;
        if (rand() % 2 == 0)
            m_Hair--;
        // Row limits are inclusive multiples of 100, so the pose changes just as a count like 900
        // is reached.
        if (m_Hair % 100 == 0)
            UpdatePose();
        m_LastX = gMouseX;
        m_LastY = gMouseY;
    }
    if (m_BowOn && m_Hair < 300)
        m_BowOn = false;
}

void cPoodle::perfume()
{
    // At 75 ms a tool step, frames 3 to 5 last some nine ticks, so one full spray on the body adds
    // about 9.
    bool spraying = gInPoodleBody() && gTool == toolFlacon && gToolFrame >= 3 && gToolFrame <= 5;
    if (!spraying)
    {
        m_PerfumeArmed = true;
        return;
    }
    // The face costs points once per spray; the flag is armed again when the spraying frames end
    // or the pointer leaves the body.
    if (gInPoodleFace() && gToolFrame == 4 && m_PerfumeArmed)
    {
        owner->Append(new cScore(210, 75, -60));
        m_PerfumeArmed = false;
    }
    else if (m_Perfume < kPerfumeMax)
        m_Perfume++;
}

void cPoodle::updateCloud()
{
    if (!m_Shaved)
    {
        m_CloudCount = -1;
        // Without shaving the cloud shrinks by a frame per tick down to -1, which means no cloud.
        if (m_CloudFrame > -1)
            m_CloudFrame--;
        return;
    }
    // Three ticks flicker between frames 0 and 1, then the frame climbs to 5 and loops through 2
    // to 5.
    m_CloudCount++;
    if (m_CloudCount < 3)
        m_CloudFrame = rand() % 2;
    else
        m_CloudFrame = m_CloudFrame >= 5 ? 2 : m_CloudFrame + 1;
}

void cPoodle::Shock()
{
    // A shock still running blocks the next one, so a razor or a pour that calls this in a row
    // costs 250 points once.
    if (m_ShockUntil >= gGameTime)
        return;
    owner->Append(new cScore(285, 100, -250));
    m_ShockUntil = gGameTime + 1000;
}

void cPoodle::AttachBow()
{
    m_BowOn = true;
    owner->Append(new cScore(270, kPopupTop, 150));
}

void cPoodle::FinalBonus()
{
    // Both curves meet at 350 hairs with about 1500, from 650 * 650 * 0.0035503 and 350 * 350 *
    // 0.012245, and fall to 0 at 1000 and at 0 hairs.
    double hair = m_Hair > 350 ? (1000 - m_Hair) * double(1000 - m_Hair) * 0.0035503
                               : m_Hair * double(m_Hair) * 0.012245;
    // Perfume is best at 25, worth 25 * 25 * 0.64 = 400, and worth nothing at 0 or 50.
    int p = m_Perfume < 25 ? m_Perfume : 50 - m_Perfume;
    double bonus = p * double(p) * 0.64 + int(hair);
    trace("cPoodle::FinalBonus(): %d hairs left, perfume %d, bonus %d", m_Hair, m_Perfume, int(bonus));
    owner->Append(new cScore(285, 100, int(bonus)));
}

void cPoodle::UpdatePose()
{
    for (const sPose& pose : gPoses)
    {
        if (m_Hair > pose.m_UpTo)
            continue;
        for (int anim : pose.m_Anims)
            if (anim >= 0)
                PlayAnimation(anim);
        return;
    }
}

void cPoodle::PlayAnimation(int anim)
{
    if (anim == -1)
    {
        m_Head->Play(-1);
        m_Body->Play(-1);
        m_Tail->Play(-1);
        return;
    }
    // Parts outside the mask keep their animation, so the entries of one pose can run side by
    // side.
    int parts = gBodyAnims[anim].parts;
    if (parts & BodyAnimation::partHead)
        m_Head->Play(anim);
    if (parts & BodyAnimation::partBody)
        m_Body->Play(anim);
    if (parts & BodyAnimation::partTail)
        m_Tail->Play(anim);
}

void cPoodle::Draw()
{
    if (gLightsOut)
        return;
    if (m_ShockUntil >= gGameTime)
    {
        DrawSprite(gSprElectroDog, gDogAt.m_X, gDogAt.m_Y, m_ShockFrame);
        return;
    }
    m_Tail->Draw();
    m_Body->Draw();
    m_Head->Draw();
    if (m_BowOn)
        DrawSprite(gSprBow, gBowOnDogAt.m_X, gBowOnDogAt.m_Y, 0);
    if (m_CloudFrame != -1)
        DrawSprite(gSprClouds, gCloudsAt.m_X, gCloudsAt.m_Y, m_CloudFrame);
}
