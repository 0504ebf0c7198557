// The game object wired to fake engine classes, with the clock paused and
// moved by hand, so a test drives frames, time and input exactly.
#pragma once

#include "fake_engine.h"

#include "assets.h"
#include "playstate.h"
#include "shavegame.h"

#include "qel_pluginsystem.h"
#include "qel_streammanager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>

class GameTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gGame.m_Video = &m_Video;
        gGame.m_Mouse = &m_Mouse;
        gGame.m_Keyboard = &m_Keyboard;
        gGame.m_Sound = &m_Sound;
        gGame.m_PluginSystem = cPluginSystem::GetInstance();
        if (!cStreamManager::GetInstance())
            cStreamManager::New();
        gGame.m_StreamManager = cStreamManager::GetInstance();
        gGame.ScaleTime(1000);
        gGame.PauseTime();
        gGame.SetTime(0);
        gGame.m_Now = gGame.m_Before = gGame.m_Delta = gGame.m_Clock = 0;
        gGame.m_Music = gGame.m_TitleMusic = gGame.m_GameMusic = nullptr;
        gGame.m_MusicChannel = nullptr;
        gGame.m_MusicVolume = 0;
        gGameTime = 0;
        gMouseDown = gClicked = 0;
        gWindowClosed = false;
        gMouseX = gMouseY = 0;
        srand(7);
        makeSprites();
        makeSounds();
        fake::gRecord.Clear();
    }

    void TearDown() override
    {
        for (SoundEntry& entry : gSounds)
            entry.sample = nullptr, entry.channel = nullptr;
    }

    // Every sprite is a recording sprite named after its variable.
    void makeSprites()
    {
#define QEL_FAKE_SPRITE(name, cls, key, file, frames, refresh, beforeGame) \
    m_Sprites.emplace_back(new fake::cSprite);                             \
    m_Sprites.back()->m_Name = #name;                                      \
    m_Sprites.back()->m_Width = 20;                                        \
    name = m_Sprites.back().get();
        QEL_GAME_SPRITES(QEL_FAKE_SPRITE)
#undef QEL_FAKE_SPRITE
    }

    void makeSounds()
    {
        for (SoundEntry& entry : gSounds)
            entry.sample = m_Sound.LoadSample(entry.url, 2);
    }

    // One frame at time t (milliseconds of the game clock).
    bool frameAt(float t)
    {
        gGame.SetTime(t);
        return gGame.FrameTick();
    }

    int played(const char* url) const
    {
        int n = 0;
        for (const std::string& s : fake::gRecord.m_Sounds)
            n += s == std::string("play ") + url;
        return n;
    }

    std::vector<fake::sDraw> drawsOf(const std::string& sprite) const
    {
        std::vector<fake::sDraw> found;
        for (const fake::sDraw& d : fake::gRecord.m_Draws)
            if (d.m_Sprite == sprite)
                found.push_back(d);
        return found;
    }

    // The text drawn in the game's font at height y, read back left to
    // right (a space for each 24 pixels without a glyph); from gets where
    // it starts.
    std::string textAt(int y, int* from = nullptr) const
    {
        static const char glyphs[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890.;,:-!?()'=&%";
        std::map<int, char> line;
        for (const fake::sDraw& d : drawsOf("gSprFont"))
            if (d.m_Y == y && d.m_Frame >= 0 && d.m_Frame < 49)
                line[d.m_X] = glyphs[d.m_Frame];
        std::string text;
        for (auto& [x, c] : line)
        {
            if (text.empty() && from)
                *from = x;
            int gap = text.empty() ? 0 : (x - line.begin()->first) / 24 - int(text.size());
            text.append(gap > 0 ? gap : 0, ' ');
            text += c;
        }
        return text;
    }

    fake::cDirectDraw m_Video;
    fake::cDefaultMouse m_Mouse;
    fake::cDefaultKeyboard m_Keyboard;
    fake::cFModSystem m_Sound;
    std::vector<std::unique_ptr<fake::cSprite>> m_Sprites;
};
