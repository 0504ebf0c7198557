// A scene of the test's own with the objects a test adds; the clock starts
// at 0 and moves in 10 ms frames, each followed by an update pass.
#pragma once

#include "game_fixture.h"

#include "poodle.h"

class PlayTest : public GameTest
{
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        gScore = 0;
        gTool = toolRazor;
        gToolFrame = gToolStep = 0;
        gTimeOver = gLightsOut = gQuitPlay = false;
    }
    void TearDown() override
    {
        m_Scene.DeleteAll();
        GameTest::TearDown();
    }
    void runTo(int t)
    {
        for (int now = gGameTime + 10; now <= t; now += 10)
        {
            frameAt(float(now));
            m_Scene.UpdateAll();
        }
    }
    void clickAt(int x, int y)
    {
        m_Mouse.Push(1, x, y);
        m_Mouse.Push(2, x, y);
        runTo(gGameTime + 10);
    }
    cPoodle* addPoodle()
    {
        gPoodle = static_cast<cPoodle*>(m_Scene.Append(new cPoodle));
        return gPoodle;
    }
    template <class T>
    T* add(T* object)
    {
        return static_cast<T*>(m_Scene.Append(object));
    }
    cSceneList m_Scene;
};
