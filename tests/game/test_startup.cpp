/*
 * Starts the game as a child process and judges it from outside, by its exit code, its message
 * box, its HTML log and the save file. The mode on the command line chooses a full run or a device
 * that is missing. The log and the save outlive a run, so old ones are deleted before the child
 * starts; otherwise a test could pass on the results of an earlier one.
 */
#include "box_watcher.h"
#include "child_process.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

namespace
{
// The markup the log puts before an error; searching for it together with the text shows that the
// message was logged as an error.
const std::string kError = "<Font Color=\"#FF0000\"><B>Error     : </B></Font><Font Color=\"#FF0000\" Size=\"+2\"><B>";
const std::string kInfo = "<Font Color=\"#0000FF\">Info      : </Font>";

// Positions of the texts in the log, -1 for those missing.
std::vector<long> positions(const std::string& log, const std::vector<std::string>& texts)
{
    std::vector<long> at;
    // For a missing text find returns npos, all bits set, which turns into -1 as a long.
    for (const std::string& t : texts)
        at.push_back(long(log.find(t)));
    return at;
}

std::string runGame(const std::string& mode, const std::string& dir, long& code)
{
    std::string log = dir + "\\startup_child.html";
    // Without this, a child that fails to start would be judged by the log of the run before.
    DeleteFileA(log.c_str());
    code = gRunExact("startup_child.exe", "startup_child.exe " + mode, dir);
    return gReadFile(log);
}
} // namespace

TEST(GameStartup, AFullRunGoesThroughTheScreensAndSavesTheScores)
{
    DeleteFileA("tondeo.sav");
    long code = -1;
    std::string log = runGame("play", ".", code);
    EXPECT_EQ(0, code);
    std::vector<long> at = positions(log, {"cShaveGame::Init()", "cShaveGame::Run()", "SoundSystem = Fake driver",
                                           "cShaveGame::Load()", "cShaveGame::MainMenu()", "exit callback ran",
                                           "Norvaline Poodle game has finished.", "Log killed"});
    // Each text must be present and begin after the one before it. Presence is checked on its own,
    // since a -1 would pass as the smaller side of the comparison.
    for (size_t i = 0; i < at.size(); i++)
    {
        EXPECT_NE(-1, at[i]) << i;
        if (i > 0)
        {
            EXPECT_LT(at[i - 1], at[i]) << i;
        }
    }
    // The devices in their order, the sound system's three settings between
    // the sound system and the display.
    std::vector<long> calls = positions(log, {"[made cDefaultKeyboard]", "[made cDefaultMouse]", "[made cFModSystem]",
                                              "[sound SetDriver 0] [sound SetOutput 2] "
                                              "[sound SetMixMode 4] [made cDirectDraw]",
                                              "[video Init]"});
    for (size_t i = 0; i < calls.size(); i++)
    {
        EXPECT_NE(-1, calls[i]) << i;
        if (i > 0)
        {
            EXPECT_LT(calls[i - 1], calls[i]) << i;
        }
    }
    EXPECT_EQ(std::string::npos, log.find("Failed to load")) << "every sound is in the archive";
    EXPECT_EQ(std::string::npos, log.find("Can't read picture")) << "every picture is in the archive";
    // The sum is 68 bytes, and the size must match exactly.
    EXPECT_EQ(40u + 4 + 4 + 8 + 5 + 7, gReadFile("tondeo.sav").size());
}

TEST(GameStartup, AMissingDeviceEndsInitWithItsMessage)
{
    struct sCase
    {
        const char* m_Mode;
        const char* m_Log;
        const char* m_Box;
    };
    // The log has a space where the message box breaks the line, so the two texts are kept apart.
    const sCase cases[] = {
        {"nokeyboard", "Can't initialize keyboard drivers", "Can't initialize keyboard drivers"},
        {"nomouse", "Can't initialize mouse drivers. You should install DirectX 7.0 or above",
         "Can't initialize mouse drivers.\nYou should install DirectX 7.0 or above"},
        {"nosound", "Can't create a sound system!", "Can't create a sound system!"},
        {"novideo", "Can't initialize video drivers. You should install DirectX 7.0 or above",
         "Can't initialize video drivers.\nYou should install DirectX 7.0 or above"},
    };
    for (const sCase& c : cases)
    {
        DeleteFileA("tondeo.sav");
        // The watcher must exist before the run: runGame returns only when the child has ended,
        // and by then its box is gone.
        cBoxWatcher box("Error");
        long code = -1;
        std::string log = runGame(c.m_Mode, ".", code);
        ASSERT_TRUE(box.Wait()) << c.m_Mode;
        EXPECT_EQ(c.m_Box, box.GetText()) << c.m_Mode;
        // A failed start also ends with code 0, so only the box and the log tell it from a good
        // one.
        EXPECT_EQ(0, code) << c.m_Mode;
        EXPECT_NE(std::string::npos, log.find(kError + c.m_Log + "</B></Font>")) << c.m_Mode;
        EXPECT_EQ(std::string::npos, log.find("cShaveGame::Run()")) << c.m_Mode;
        EXPECT_EQ(std::string::npos, log.find("Norvaline Poodle game has finished.")) << c.m_Mode;
        EXPECT_NE(std::string::npos, log.find(kInfo + "exit callback ran")) << c.m_Mode;
        // The save was deleted before the run and a missing file reads as empty, so this shows
        // that none was written.
        EXPECT_TRUE(gReadFile("tondeo.sav").empty()) << "Finish is skipped: " << c.m_Mode;
    }
}

TEST(GameStartup, AMissingArchiveIsNamedAndTheGameLeaves)
{
    // A folder of its own, without the archive. If it is there from an earlier run the call fails,
    // which does no harm.
    CreateDirectoryA("no_archive", nullptr);
    DeleteFileA("no_archive\\tondeo.sav");
    cBoxWatcher box("Error");
    long code = -1;
    std::string log = runGame("play", "no_archive", code);
    ASSERT_TRUE(box.Wait());
    EXPECT_NE(std::string::npos, box.GetText().find("poodle.qel"));
    EXPECT_EQ(0, code);
    // The closing tags are left out of the search, unlike in the device cases, so more text may
    // follow the archive's name.
    EXPECT_NE(std::string::npos, log.find(kError + "Can't open the game archive poodle.qel"));
    EXPECT_EQ(std::string::npos, log.find("cShaveGame::Run()"));
    EXPECT_TRUE(gReadFile("no_archive\\tondeo.sav").empty());
}
