// The high-score screen with name entry and falling bows, and the loading
// and saving of the table.
#include "assets.h"
#include "font.h"
#include "gamegeometry.h"
#include "playstate.h"
#include "shavegame.h"

#include "qel_log.h"

#include <cstdlib>

namespace
{
const char* kSaveFile = "tondeo.sav";
const int kBowCount = 8;

struct sFallingBow
{
    float m_X;
    float m_Y;
    float m_Speed;

    void Restart()
    {
        m_X = float(rand() % 640);
        m_Y = -100;
        m_Speed = float(rand() % 10 + 1) * 0.05f;
    }
};

bool isLetter(int key)
{
    return (key >= 'A' && key <= 'Z') || (key >= 'a' && key <= 'z');
}

// One key typed into the new entry's name: Backspace, Enter or Escape to
// finish, or a letter.
void editName(cString& name, int key, bool& editing, int& rank)
{
    gPlaySound(sndKeyClick);
    int code = key & 0x1FF;
    if (code == iKeyboard::kyBackspace && !name.IsEmpty())
        name.SetLength(name.GetLength() - 1);
    else if (code == iKeyboard::kyEnter || code == iKeyboard::kyEscape)
        editing = false, rank = 0;
    else if (isLetter(code) && name.GetLength() < kHighScoreName)
        name.Add(char(code));
}
} // namespace

void cShaveGame::LoadHighScores()
{
    if (!gReadHighScores(kSaveFile, m_HighScores))
        gDefaultHighScores(m_HighScores);
}

void cShaveGame::SaveHighScores()
{
    gWriteHighScores(kSaveFile, m_HighScores);
}

void cShaveGame::HighScores(bool allowEntry)
{
    trace("cShaveGame::HighScores()");
    while (gMouseDown && !gWindowClosed)
        FrameTick();
    FrameTick();
    int rank = allowEntry ? gEnterHighScore(m_HighScores, gScore) : 0;
    bool editing = rank > 0;
    bool bows = rank > 0;
    float blinkTime = 0;
    sFallingBow falling[kBowCount];
    if (bows)
        for (sFallingBow& bow : falling)
            bow.Restart();
    bool leave = false;
    while (!leave && !gWindowClosed)
    {
        if (!FrameTick())
            continue;
        blinkTime += m_Delta;
        int blink = int(blinkTime * 15);
        if (m_Music == m_GameMusic)
            FadeMusicTo(m_TitleMusic);
        else if (m_Music == m_TitleMusic)
            FadeMusicIn();
        // One key per pass; while a name is entered, every key that waits,
        // so keys typed faster than the frames all reach the name.
        for (int key = m_Keyboard->ReadKey(); key != 0; key = m_Keyboard->ReadKey())
        {
            if (editing && rank > 0)
                editName(m_HighScores[rank - 1].name, key, editing, rank);
            if (!editing || !m_Keyboard->KeyPending())
                break;
        }
        if (bows)
            for (sFallingBow& bow : falling)
            {
                bow.m_Y += bow.m_Speed * m_Delta;
                if (bow.m_Y > 480)
                    bow.Restart();
            }
        // The button lights where it takes the click, and only there.
        bool onButton = HitTest(gScoresButtonClick);
        if (m_Keyboard->KeyPending() || (gClicked && onButton))
        {
            leave = true;
            gPlaySound(sndKeyClick);
        }
        BeginFrame(false);
        DrawSprite(gSprScoresBack, 0, 0, 0);
        if (onButton)
            DrawSprite(gSprScoresButton, gScoresButton.m_X, gScoresButton.m_Y, 0);
        if (bows)
            for (const sFallingBow& bow : falling)
                DrawSprite(gSprBow, int(bow.m_X), int(bow.m_Y), 0);
        for (int i = 0; i < kHighScoreCount; i++)
        {
            int y = gScoreRowY[i];
            cString name = m_HighScores[i].name;
            if (editing && rank == i + 1 && blink % 2 == 1)
                name.Add('I');
            DrawText(gScoreNameX, y, name);
            DrawText(gScoreValueX, y, cString::StringF("%5d", m_HighScores[i].score));
        }
        DrawPointer();
        EndFrame();
    }
}
