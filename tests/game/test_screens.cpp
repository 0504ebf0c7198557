/*
 * Runs the game's screens in their own blocking loops and steers them from inside: the flip hook
 * moves the clock, then calls the test's script, which pushes keys and pointer events for the next
 * pass. A screen returns only when input, time or a closed window ends it, so the number of flips
 * tells when it ended. That count goes on from one screen to the next, so tests that run several
 * set m_Flips to 0 before each. MainMenu returns 0 for leave, 1 for start, 2 for the scores and 3
 * for help.
 */
#include "game_fixture.h"

namespace
{
// Screens run their own loops: every flip moves the clock by 10 ms, and a
// script feeds input at given flips.
class ScreenTest : public GameTest
{
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        // The hook reads m_Step and m_Script anew at each flip, so a test may change them between
        // screens. The clock moves first, so a script sees the new time.
        m_Video.m_OnFlip = [this](int flip) {
            gGame.SetTime(gGame.GetTime() + m_Step);
            if (m_Script)
                m_Script(flip);
            if (flip > m_MaxFlips)
                m_Keyboard.m_Keys.push_back(27); // a runaway loop still ends the test
        };
    }
    // Milliseconds per flip; larger steps take long waits in few frames.
    float m_Step = 10;
    // Beyond this many flips the hook presses Escape at every flip.
    int m_MaxFlips = 100000;
    std::function<void(int)> m_Script;
};
} // namespace

TEST_F(ScreenTest, EscapeInTheMenuLeavesAfterTheBlinkingCountdown)
{
    m_Script = [this](int flip) {
        if (flip == 5)
            m_Keyboard.m_Keys.push_back(27);
    };
    EXPECT_EQ(0, gGame.MainMenu());
    // The first step comes 500 ms after entry; the countdown then loses
    // the frame time (10 ms) in each 50 ms step: 16 steps.
    EXPECT_NEAR(50 + 15 * 5, m_Video.m_Flips, 2);
    EXPECT_FALSE(drawsOf("gSprMenuLeave").empty()) << "the chosen item blinks";
}

TEST_F(ScreenTest, KeysChooseStartAndHelpButNotTheScores)
{
    struct sCase
    {
        // Wider than a byte, because the key code 300 has to fit.
        unsigned short m_Key;
        int m_Result;
    };
    for (sCase c : {sCase{32, 1}, sCase{13, 1}, sCase{300, 3}})
    {
        m_Video.m_Flips = 0;
        m_Script = [this, c](int flip) {
            if (flip == 3)
                m_Keyboard.m_Keys.push_back(c.m_Key);
        };
        EXPECT_EQ(c.m_Result, gGame.MainMenu()) << c.m_Key;
    }
}

TEST_F(ScreenTest, ThirtySecondsInTheMenuShowTheScores)
{
    m_Step = 100;
    EXPECT_EQ(2, gGame.MainMenu());
    // 300 flips of 100 ms are the 30 seconds.
    EXPECT_NEAR(300, m_Video.m_Flips, 2);
}

TEST_F(ScreenTest, AChoiceJustBeforeThirtySecondsIsOverridden)
{
    m_Step = 100;
    m_Script = [this](int flip) {
        // Flip 298 is 29.8 seconds in. The chosen item still blinks when the 30 seconds are over,
        // so the result is 2 instead of the 1 for start.
        if (flip == 298)
            m_Keyboard.m_Keys.push_back(32);
    };
    EXPECT_EQ(2, gGame.MainMenu());
}

TEST_F(ScreenTest, TheDogWhinesOnlyWhenThePointerReachesIt)
{
    m_Script = [this](int flip) {
        if (flip == 2)
            m_Mouse.Push(0, 480, 300); // onto the dog
        if (flip == 100)
            m_Mouse.Push(0, 10, 10);
        if (flip == 200)
            m_Mouse.Push(0, 480, 300);
        if (flip == 300)
            m_Keyboard.m_Keys.push_back(27);
    };
    gGame.MainMenu();
    // The pointer rests on the dog from flip 2 to 100 and again from 200 on: one whine for each
    // arrival, none for staying.
    EXPECT_EQ(2, played("chunk://sfx\\sfx_mainscreen_unhappy_dog.mp3"));
}

TEST_F(ScreenTest, TheHelpScreenEndsAfter100SecondsOrAtAKey)
{
    m_Step = 1000;
    gGame.HelpScreen();
    // At a second per flip, 100 seconds take about 101 frames. Time running out makes no click
    // sound, while the key below does.
    EXPECT_NEAR(101, m_Video.m_Flips, 2);
    EXPECT_EQ(0, played("chunk://sfx\\sfx_keyclick.mp3"));

    m_Video.m_Flips = 0;
    m_Step = 10;
    m_Keyboard.m_Keys.push_back('x');
    gGame.HelpScreen();
    EXPECT_EQ(1, m_Video.m_Flips) << "a key waiting at the start ends it at once";
    EXPECT_EQ(1, played("chunk://sfx\\sfx_keyclick.mp3"));
}

TEST_F(ScreenTest, TheProductScreenWithoutMusicClosesAfterOneFrame)
{
    // No music has been started here, unlike in the fading test further down, so the screen waits
    // neither for input nor for the time to pass.
    gGame.ShowProductInfo();
    EXPECT_EQ(1, m_Video.m_Flips);
}

TEST_F(ScreenTest, AClickOnTheBlinkingChoiceRestartsItsCountdown)
{
    // Escape chooses leave; clicks during the blink choose it again, so the
    // menu ends later than without them.
    m_Script = [this](int flip) {
        if (flip == 5)
            m_Keyboard.m_Keys.push_back(27);
        // The clicks come at flips 63, 70 and so on up to 196. Without them the menu would be gone
        // by about flip 125.
        if (flip >= 60 && flip < 200 && flip % 7 == 0)
        {
            m_Mouse.Push(1, 400, 400);
            m_Mouse.Push(2, 400, 400);
        }
    };
    EXPECT_EQ(0, gGame.MainMenu());
    EXPECT_GT(m_Video.m_Flips, 200) << "the last click restarted the countdown";
    EXPECT_GE(played("chunk://sfx\\sfx_keyclick.mp3"), 1);
}

TEST_F(ScreenTest, ClosingTheWindowEndsEveryScreenAtOnce)
{
    // A window of the test stands in for the device's; the device marks it
    // when the player closes it.
    HWND window = CreateWindowExA(0, "STATIC", "", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, window);
    m_Video.m_Window = window;
    struct sCase
    {
        const char* m_Screen;
        std::function<void()> m_Run;
    };
    const sCase cases[] = {
        {"menu", [] { EXPECT_EQ(0, gGame.MainMenu()) << "as if leave was chosen"; }},
        {"game",
         [] {
             gGame.PlayGame();
             EXPECT_EQ(0, gScore) << "a game in progress ends without a score";
         }},
        {"scores", [] { gGame.HighScores(true); }},
        {"help", [] { gGame.HelpScreen(); }},
    };
    for (const sCase& c : cases)
    {
        // The case before left the window marked as closed, so the flag and the property are both
        // taken back; otherwise the next screen would not start open.
        gWindowClosed = false;
        RemovePropA(window, kWindowClosedProperty);
        gDefaultHighScores(gGame.m_HighScores);
        m_Video.m_Flips = 0;
        int closedAt = -1;
        m_Script = [&](int flip) {
            if (flip == 3)
                m_Mouse.Push(1, 300, 150); // a button held does not keep a screen open
            // 700 would be enough for a place in the table, whose last default score is 25. That
            // row still holding 25 shows that nothing was entered.
            if (flip == 3)
                gScore = 700;
            if (flip == 50)
                SetPropA(window, kWindowClosedProperty, window), closedAt = flip;
        };
        c.m_Run();
        // The mark is set inside flip 50, and the loop must see it before it draws flip 51.
        EXPECT_EQ(50, m_Video.m_Flips) << c.m_Screen << ": no frame after the close";
        EXPECT_EQ(50, closedAt) << c.m_Screen;
        EXPECT_EQ(25, gGame.m_HighScores[4].score) << c.m_Screen << ": no entry in the table";
        // The press of flip 3 is never released, so the waiting events and the held button are
        // cleared for the next case.
        m_Mouse.m_Events.clear();
        gMouseDown = 0;
    }
    // Properties have to be removed before their window is destroyed.
    RemovePropA(window, kWindowClosedProperty);
    DestroyWindow(window);
}

TEST_F(ScreenTest, TheScoresLineUpAndANewEntryHasItsCursorAndBows)
{
    gDefaultHighScores(gGame.m_HighScores);
    // Five digits against the two of 25 show the alignment to the right: 12345 begins at x 240 and
    // 25 at 312, and both end at 336. The player's 30 beats only the 25 and so takes the last row,
    // at y 230.
    gGame.m_HighScores[0].score = 12345;
    gScore = 30;
    // 7 ms frames: the blink counter (milliseconds times 15) is odd in
    // every other frame.
    m_Step = 7;
    // 7 * 15 = 105 is odd, so the counter's parity changes with each frame; steps of 10 ms would
    // add 150 and never change it.
    std::vector<std::string> names;
    std::vector<int> bows;
    bool aligned = true;
    m_Script = [&](int flip) {
        for (int y = 110; y <= 230; y += 30)
        {
            // The name from x 70, the score's last digit at 240 + 4 * 24.
            int nameFrom = 70, lastDigit = 0;
            std::string name;
            // Letters are frames 0 to 25 of the font and lie left of x 240; whatever is drawn from
            // 240 on belongs to the score.
            for (const fake::sDraw& d : drawsOf("gSprFont"))
                if (d.m_Y == y && d.m_X < 240)
                    name += d.m_Frame < 26 ? char('A' + d.m_Frame) : '?', nameFrom = std::min(nameFrom, d.m_X);
                else if (d.m_Y == y)
                    lastDigit = std::max(lastDigit, d.m_X);
            aligned = aligned && nameFrom == 70 && lastDigit == 240 + 4 * 24;
            if (y == 230)
                names.push_back(name);
        }
        bows.push_back(int(drawsOf("gSprBow").size()));
        fake::gRecord.Clear();
        if (flip == 5)
            m_Keyboard.m_Keys.push_back('r');
        // Enter ends the typing and the space after it leaves the screen.
        if (flip == 40)
            m_Keyboard.m_Keys.insert(m_Keyboard.m_Keys.end(), {13, 32});
    };
    gGame.HighScores(true);
    EXPECT_TRUE(aligned) << "names at 70, the scores' last digits in one column";
    // The r is typed at flip 5 and Enter comes at flip 40, so these 20 frames all lie within the
    // typing: 10 with the cursor, drawn as an I, and 10 without.
    EXPECT_EQ(10, std::count(names.begin() + 10, names.begin() + 30, "RI")) << "the cursor in every other frame";
    EXPECT_EQ(10, std::count(names.begin() + 10, names.begin() + 30, "R"));
    EXPECT_EQ("R", names.back()) << "no cursor once entered";
    EXPECT_EQ(8, bows.back()) << "the bows fall for a new entry";

    bows.clear();
    // Starting the count again lets the script send its keys a second time.
    m_Video.m_Flips = 0;
    gGame.HighScores(false);
    EXPECT_EQ(0, *std::max_element(bows.begin(), bows.end())) << "and only then";
}

TEST_F(ScreenTest, EveryKeyTypedDuringNameEntryGoesIntoTheName)
{
    // The keys of a name and Enter arrive 1, 2 or 3 to a frame; then the
    // button is clicked. The name holds every letter, as typed.
    const std::string typed = "GrooMer\r";
    for (int perFrame : {1, 2, 3})
    {
        gDefaultHighScores(gGame.m_HighScores);
        gScore = 1000;
        m_Video.m_Flips = 0;
        size_t next = 0;
        int leftAt = -1;
        m_Script = [&](int flip) {
            if (flip < 3)
                return;
            for (int i = 0; i < perFrame && next < typed.size(); ++i)
                m_Keyboard.m_Keys.push_back((unsigned char)typed[next++]);
            // The click goes out in the same flip as the last key, and the next pass handles both
            // and still draws its frame, hence flip + 1. With 3 keys a frame the 8 keys go out at
            // flips 3, 4 and 5, and the screen ends at 6.
            if (next == typed.size() && leftAt < 0)
                m_Mouse.Push(1, 540, 450), m_Mouse.Push(2, 540, 450), leftAt = flip + 1;
        };
        gGame.HighScores(true);
        EXPECT_EQ("GrooMer", std::string(gGame.m_HighScores[0].name.GetReadPtr())) << perFrame << " keys a frame";
        EXPECT_EQ(leftAt, m_Video.m_Flips) << perFrame << " keys a frame: left by the button";
        // Events left over from one speed must not reach the next.
        m_Mouse.m_Events.clear();
        m_Keyboard.m_Keys.clear();
    }
}

TEST_F(ScreenTest, TheBackButtonLightsWhereItIsClickedAndOnlyThere)
{
    // Points on and just off the edges of the button: lit exactly where a
    // click leaves the screen.
    struct sCase
    {
        int m_X, m_Y;
        bool m_On;
    };
    // The button covers x 468 to 628 and y 421 to 478, edges included. Two opposite corners are on
    // it; 467, 629, 420 and 479 are each one pixel off.
    const sCase cases[] = {{468, 421, true},  {628, 478, true},  {540, 450, true},  {467, 450, false},
                           {540, 420, false}, {629, 450, false}, {466, 414, false}, {540, 479, false}};
    for (const sCase& c : cases)
    {
        m_Video.m_Flips = 0;
        bool lit = false;
        m_Script = [&](int flip) {
            if (flip == 2)
                m_Mouse.Push(0, c.m_X, c.m_Y);
            // The move of flip 2 has been drawn by now, and since the record is emptied at each
            // flip, these are the draws of a single frame.
            if (flip == 4)
                lit = !drawsOf("gSprScoresButton").empty();
            if (flip == 5)
                m_Mouse.Push(1, c.m_X, c.m_Y), m_Mouse.Push(2, c.m_X, c.m_Y);
            // If the click did nothing, these keys end the screen, one frame later at 11; a click
            // that works ends it at 6.
            if (flip == 10)
                m_Keyboard.m_Keys.insert(m_Keyboard.m_Keys.end(), {32, 32});
            fake::gRecord.Clear();
        };
        gGame.HighScores(false);
        EXPECT_EQ(c.m_On, lit) << c.m_X << ", " << c.m_Y;
        EXPECT_EQ(c.m_On ? 6 : 11, m_Video.m_Flips)
            << c.m_X << ", " << c.m_Y << (c.m_On ? ": the click leaves" : ": the click does nothing");
    }
}

TEST_F(ScreenTest, TheProductScreenFadesOutAfterInputAndAfterThreeMinutesEndsAtOnce)
{
    struct sCase
    {
        const char* m_What;
        int m_ClickAt;  // flip of the click, 100 ms apart
        int m_EndsAt;   // flips until the screen closes
        float m_Volume; // the music's volume at the end
    };
    // A flip is 100 ms. The click at flip 50 starts a fade of one second, 10 flips, down to
    // silence at 60. Flip 1900 is 190 seconds in, past the three minutes, so the screen ends
    // without a fade and the music keeps its 0.45.
    const sCase cases[] = {
        {"a click fades the music out over a second", 50, 60, 0},
        {"after three minutes a click ends it in its pass", 1900, 1900, 0.45f},
    };
    for (const sCase& c : cases)
    {
        fake::cMusic title;
        title.m_Url = "title";
        gGame.StartMusic(&title);
        // A single call with a frame time of a second raises the volume before the screen opens,
        // so that there is something to fade.
        gGame.m_Delta = 1000;
        gGame.FadeMusicIn();
        m_Video.m_Flips = 0;
        m_Step = 100;
        m_Script = [&](int flip) {
            if (flip == c.m_ClickAt)
                m_Mouse.Push(1, 10, 10), m_Mouse.Push(2, 10, 10);
        };
        fake::gRecord.Clear();
        gGame.ShowProductInfo();
        EXPECT_NEAR(c.m_EndsAt, m_Video.m_Flips, 1) << c.m_What;
        EXPECT_NEAR(c.m_Volume, title.m_Channel.m_Volume, 1e-4) << c.m_What;
        EXPECT_EQ(1, played("chunk://sfx\\sfx_keyclick.mp3")) << c.m_What;
        // title dies at the end of this pass together with its channel, so the game must not keep
        // pointers to them.
        gGame.m_Music = nullptr;
        gGame.m_MusicChannel = nullptr;
    }
}
