// Device set-up and loading against the recording engine classes: what the
// game asks of the devices, and the pictures and sounds it reads from the
// real archive.
#include "box_watcher.h"
#include "child_process.h"
#include "game_fixture.h"

#include "qel_chunksys.h"
#include "qel_log.h"

#include <cstdio>

namespace
{
class LoadingTest : public GameTest
{
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        // The recording sprites first, so that they win over pluginpack's,
        // whose streams and archives read the game's archive.
        static bool registered = false;
        if (!registered)
        {
            for (iClassDesc* d : {fake::cBmpSprite::Descriptor(), fake::cJpegSprite::Descriptor(),
                                  fake::cRussianSprite::Descriptor()})
                gGame.m_PluginSystem->Register(d);
            gGame.m_PluginSystem->LinkDLL("pluginpack.dll");
        }
        registered = true;
        cLog::New(m_LogName.c_str());
        m_Archive = gGame.m_StreamManager->Register(cUrl("file://poodle.qel"), 2);
        ASSERT_NE(nullptr, m_Archive);
    }

    void TearDown() override
    {
        gGame.m_StreamManager->Unregister(m_Archive);
        while (cLog::GetInstance())
            cLog::Delete();
        GameTest::TearDown();
    }

    // The bytes of the archive entry at the URL.
    int sizeOf(const char* url)
    {
        iIOStream* stream = gGame.m_StreamManager->Open(cUrl(url), 2);
        if (!stream)
            return -1;
        int size = stream->GetSize();
        stream->Close();
        return size;
    }

    int logged(const std::string& text)
    {
        std::string log = gReadFile(m_LogName);
        int n = 0;
        for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1))
            n++;
        return n;
    }

    std::string m_LogName = "game_loading.html";
    iChunkSys* m_Archive = nullptr;
};

struct sRow
{
    const char* m_Url;
    int m_Frames;
    bool m_Refresh;
};
#define QEL_LOAD_ROW(name, cls, key, file, frames, refresh) {"chunk://gfx\\" file, frames, refresh},
const sRow gRows[] = {QEL_GAME_SPRITES(QEL_LOAD_ROW)};
#undef QEL_LOAD_ROW
} // namespace

TEST_F(LoadingTest, InitDevicesSetsUpTheDisplayMouseAndSoundInOrder)
{
    struct sCase
    {
        int m_Working; // the first output whose start succeeds, -1 for none
        std::vector<std::string> m_Sound;
    };
    const std::string start = " 44100 32 1";
    const sCase cases[] = {
        {2, {"sound Init 2" + start}},
        {1, {"sound Init 2" + start, "sound SetOutput 1", "sound Init 1" + start}},
        {0, {"sound Init 2" + start, "sound SetOutput 1", "sound Init 1" + start, "sound SetOutput 0",
             "sound Init 0" + start}},
        {-1, {"sound Init 2" + start, "sound SetOutput 1", "sound Init 1" + start, "sound SetOutput 0",
              "sound Init 0" + start}},
    };
    for (const sCase& c : cases)
    {
        fake::gRecord.Clear();
        m_Sound.SetOutput(2);
        m_Sound.m_WorkingOutput = c.m_Working;
        fake::gRecord.Clear();
        cBoxWatcher* box = c.m_Working < 0 ? new cBoxWatcher("Error") : nullptr;
        gGame.InitDevices();
        if (box)
        {
            EXPECT_TRUE(box->Wait());
            EXPECT_EQ("Cannot initialize the sound system!", box->GetText());
            delete box;
        }
        std::vector<std::string> expected = {"video Init", "mouse Attach", "sound SetWindow"};
        expected.insert(expected.end(), c.m_Sound.begin(), c.m_Sound.end());
        EXPECT_EQ(expected, fake::gRecord.m_Calls) << "working output " << c.m_Working;
    }
    EXPECT_EQ(16, m_Video.m_Info.m_BitsPerPixel);
    EXPECT_EQ(2, m_Video.m_Info.m_BackBuffers);
    EXPECT_TRUE(m_Video.m_Info.m_FullScreen);
    EXPECT_STREQ("Tondeo", m_Video.m_Info.m_Caption);
    EXPECT_EQ(102, m_Video.m_Info.m_Icon);
    const int bounds[4] = {0, 0, 630, 470};
    EXPECT_TRUE(std::equal(bounds, bounds + 4, m_Mouse.m_Bounds));
    EXPECT_EQ(4, logged("SoundSystem = Fake driver")) << "with or without a working output";
    EXPECT_EQ(1, logged("Cannot initialize the sound system!"));
}

TEST_F(LoadingTest, PicturesLoadInTableOrderUnderTheLoadingPicture)
{
    gGame.Load();
    // Each picture is read whole from its own entry; after the marked rows
    // and at the end the loading picture is drawn on black.
    const std::vector<std::string> refresh = {"GetSurface 2", "FillRect 640x480 0", "Lock", "Unlock", "Flip"};
    std::vector<std::string> expected;
    for (const sRow& row : gRows)
    {
        expected.push_back("CreateFrom read " + std::to_string(sizeOf(row.m_Url)) + " " +
                           std::to_string(row.m_Frames));
        if (row.m_Refresh)
            expected.insert(expected.end(), refresh.begin(), refresh.end());
    }
    expected.insert(expected.end(), refresh.begin(), refresh.end());
    EXPECT_EQ(expected, fake::gRecord.m_Calls);
    const std::string loading = static_cast<fake::cSprite*>(gSprLoading)->m_Name;
    ASSERT_FALSE(fake::gRecord.m_Draws.empty());
    for (const fake::sDraw& d : fake::gRecord.m_Draws)
    {
        EXPECT_EQ(loading, d.m_Sprite);
        EXPECT_EQ(200, d.m_X);
        EXPECT_EQ(150, d.m_Y);
        EXPECT_EQ(0, d.m_Frame);
    }
    EXPECT_EQ(0, logged("Can't read picture"));
}

TEST_F(LoadingTest, AMissingSampleIsNamedAndTheOthersLoad)
{
    m_Sound.m_Missing = {"chunk://sfx\\sfx_fly.mp3"};
    gGame.Load();
    for (int i = 0; i < sndCount; i++)
        EXPECT_EQ(i != sndFly, gSounds[i].sample != nullptr) << i;
    EXPECT_EQ(1, logged("Failed to load chunk://sfx\\sfx_fly.mp3"));
    EXPECT_EQ(1, logged("Failed to load"));
    EXPECT_EQ(2, static_cast<fake::cSample*>(gSounds[sndRazor].sample)->m_LoopMode) << "the razor loops";
    EXPECT_EQ("chunk://sfx\\Brassmoth_-_Tondeo_-_Title.MP3", static_cast<fake::cMusic*>(gGame.m_TitleMusic)->m_Url);
    EXPECT_EQ("chunk://sfx\\Brassmoth_-_Tondeo_-_Ingame.MP3", static_cast<fake::cMusic*>(gGame.m_GameMusic)->m_Url);
}

// The effects' lines follow the music's, each effect's report before the
// line that names it, whichever thread loaded it.
TEST_F(LoadingTest, EffectsAreLoggedAfterTheMusicInTheirOrder)
{
    const std::string fly = "chunk://sfx\\sfx_fly.mp3", watering = "chunk://sfx\\sfx_watering_plant.mp3",
                      title = "chunk://sfx\\Brassmoth_-_Tondeo_-_Title.MP3";
    m_Sound.m_Missing = {watering, title, fly};
    gGame.Load();
    const std::string log = gReadFile(m_LogName);
    const std::string lines[] = {"fake LoadStream(" + title + "): missing", "fake LoadSample(" + fly + "): missing",
                                 "Failed to load " + fly, "fake LoadSample(" + watering + "): missing",
                                 "Failed to load " + watering};
    size_t at = log.find("cShaveGame::Load()");
    ASSERT_NE(std::string::npos, at);
    for (const std::string& line : lines)
    {
        at = log.find(line, at);
        ASSERT_NE(std::string::npos, at) << line << " in its place";
        EXPECT_EQ(std::string::npos, log.find(line, at + 1)) << line << " once";
    }
    for (int i = 0; i < sndCount; i++)
        EXPECT_EQ(i != sndFly && i != sndWatering, gSounds[i].sample != nullptr) << i;
    EXPECT_EQ(nullptr, gSounds[sndFly].channel);
}

TEST_F(LoadingTest, APictureThatCannotBeReadIsNamed)
{
    FILE* empty = fopen("empty_picture.bmp", "wb");
    fclose(empty);
    for (const char* url : {"file://empty_picture.bmp", "file://no_such_picture.bmp", "chunk://gfx\\nothing.bmp"})
    {
        fake::cSprite sprite;
        gGame.LoadBmpSprite(cUrl(url), &sprite, 1);
        EXPECT_EQ(1, logged(std::string("Can't read picture ") + url)) << url;
    }
}
