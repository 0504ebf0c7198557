// Device set-up and loading against the recording engine classes: what the
// game asks of the devices, and the pictures and sounds it reads from the
// real archive; and the game's picture table against the picture list.
#include "box_watcher.h"
#include "child_process.h"
#include "game_fixture.h"

#include "qel_chunksys.h"
#include "qel_log.h"

#include <cstdio>
#include <iterator>
#include <map>

namespace
{
// Wraps GameTest with what loading needs: the sprite and archive classes, a log file and the
// opened archive. SetUp builds on top of the base fixture, and TearDown takes its own parts down
// before the base fixture goes.
class LoadingTest : public GameTest
{
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        // The recording sprites first, so that they win over pluginpack's,
        // whose streams and archives read the game's archive.
        static bool registered = false;
        // SetUp runs before each test, but the classes are registered once per process: the static
        // flag lets only the first test through. Registration therefore has to hold for all later
        // tests in the same run.
        if (!registered)
        {
            for (iClassDesc* d :
                 {fake::cBmpSprite::Descriptor(), fake::cJpegSprite::Descriptor(), fake::cRussianSprite::Descriptor()})
                gGame.m_PluginSystem->Register(d);
            gGame.m_PluginSystem->LinkDLL("pluginpack.dll");
        }
        registered = true;
        // The log has to exist before a test calls into the game, since logged() reads this same
        // file to find what the game reported.
        cLog::New(m_LogName.c_str());
        m_Archive = gGame.m_StreamManager->Register(cUrl("file://poodle.qel"), 2);
        ASSERT_NE(nullptr, m_Archive);
    }

    void TearDown() override
    {
        gGame.m_StreamManager->Unregister(m_Archive);
        // Deletes until no instance is left, so a log opened by the game on top of the one from
        // SetUp does not stay behind for the next test.
        while (cLog::GetInstance())
            cLog::Delete();
        GameTest::TearDown();
    }

    // The bytes of the archive entry at the URL.
    int sizeOf(const char* url)
    {
        // Opens the entry only to ask for its size. A URL that does not open gives -1, which stays
        // distinct from the 0 of an empty entry.
        iIOStream* stream = gGame.m_StreamManager->Open(cUrl(url), 2);
        if (!stream)
            return -1;
        // The size is taken before Close, because the stream must not be used afterwards.
        int size = stream->GetSize();
        stream->Close();
        return size;
    }

    // Counts how often the text stands in the log. The file is read afresh at each call, so a
    // later call also sees lines written in between, and counts add up over a whole test. A short
    // text such as "Failed to load" counts the lines of all URLs, one with a URL only its own.
    int logged(const std::string& text)
    {
        std::string log = gReadFile(m_LogName);
        int n = 0;
        for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1))
            n++;
        return n;
    }

    // SetUp opens the log under this name and logged() reads it back, so both have to use the same
    // one.
    std::string m_LogName = "game_loading.html";
    // What Register returned; TearDown needs it to unregister the archive.
    iChunkSys* m_Archive = nullptr;
};

// Every picture as the game must load it, written out from the game's
// picture list rather than taken from the table the code uses: the sprite,
// the class, the colour key (0 for none), the file, the frames, whether
// the loading picture is drawn again after it and whether a screen before
// the first game shows it. The product picture comes last; the others are
// the sprites in loading order.
struct sPicture
{
    const char* m_Sprite;
    const char* m_Class;
    uint32_t m_Key;
    // The bare file name; urlOf puts the archive's directory before it.
    const char* m_File;
    int m_Frames;
    // In the expected calls the redraw belongs to the row's place in the list, even when the
    // picture itself is read later.
    bool m_Refresh;
    // Splits the rows in two: true means the frames are there when Load returns, false that they
    // are certain only after FinishLoading.
    bool m_BeforeGame;
};
// The order counts: rows are compared with the game's table by index, and the expected device
// calls are built from them in sequence. A new sprite goes in at its loading position, and before
// the last row, which gSpriteCount leaves out.
const sPicture gPictures[] = {
    {"gSprLoading", "cBmpSprite", 0, "loading.jpg", 1, true, true},
    {"gSprMainScreen", "cBmpSprite", 0, "mainscreen.jpg", 1, false, true},
    {"gSprMenuHelp", "cRussianSprite", 0, "MainHelp01.bmp", 2, false, true},
    {"gSprMenuHigh", "cBmpSprite", 0, "MainHigh01.bmp", 1, false, true},
    {"gSprMenuLeave", "cBmpSprite", 0, "MainLeave01.bmp", 1, false, true},
    {"gSprLogo", "cRussianSprite", 0xff00ff, "Logo.bmp", 1, true, true},
    {"gSprMenuStart", "cBmpSprite", 0, "MainStart01.bmp", 1, false, true},
    {"gSprPulldog", "cRussianSprite", 0, "Pulldog.jpg", 3, false, true},
    {"gSprMain02", "cBmpSprite", 0, "Main02.jpg", 1, true, true},
    {"gSprHelpBack", "cBmpSprite", 0, "HelpBG.jpg", 1, false, true},
    {"gSprHelpButton", "cBmpSprite", 0, "HelpBtn.jpg", 1, true, true},
    {"gSprScoresBack", "cBmpSprite", 0, "scoresback.jpg", 1, false, true},
    {"gSprScoresButton", "cBmpSprite", 0, "ScrBtn.bmp", 1, true, true},
    {"gSprElectroDog", "cRussianSprite", 0x0000ff, "electrodog.bmp", 6, false, false},
    {"gSprHocken", "cRussianSprite", 0x0000ff, "poodle_hocken.bmp", 10, false, false},
    {"gSprHeadBase", "cRussianSprite", 0x0000ff, "poodle_head_base.bmp", 1, false, false},
    {"gSprHeadRidge", "cRussianSprite", 0x0000ff, "poodle_head_ridge.bmp", 1, true, false},
    {"gSprBodyBase", "cRussianSprite", 0x0000ff, "poodle_body_base.bmp", 1, false, false},
    {"gSprBodyRidge", "cRussianSprite", 0x0000ff, "poodle_body_ridge.bmp", 1, false, false},
    {"gSprBodyNaked", "cRussianSprite", 0x0000ff, "poodle_body_nekkid.bmp", 1, false, false},
    {"gSprHeadPanting", "cRussianSprite", 0x0000ff, "poodle_head_hecheln.bmp", 6, false, false},
    {"gSprGrowl", "cRussianSprite", 0x0000ff, "poodle_knurren.bmp", 7, true, false},
    {"gSprPawing", "cRussianSprite", 0x0000ff, "poodle_pawing.bmp", 12, false, false},
    {"gSprCough", "cRussianSprite", 0x0000ff, "poodle_husten.bmp", 16, false, false},
    {"gSprShake", "cRussianSprite", 0x0000ff, "poodle_schutteln.bmp", 3, true, false},
    {"gSprTailFull", "cRussianSprite", 0x0000ff, "poodle_tailfull.bmp", 10, false, false},
    {"gSprTailNaked", "cRussianSprite", 0x0000ff, "poodle_tailnekkid.bmp", 10, false, false},
    {"gSprWag", "cRussianSprite", 0x0000ff, "poodle_wedeln.bmp", 10, false, false},
    {"gSprHeadHowl", "cRussianSprite", 0x0000ff, "poodle_head_howl.bmp", 9, true, false},
    {"gSprPlayBack", "cBmpSprite", 0, "playback.jpg", 1, false, false},
    {"gSprClouds", "cRussianSprite", 0x0000ff, "wolken.bmp", 6, false, false},
    {"gSprFlowers", "cRussianSprite", 0, "flowers.jpg", 5, true, false},
    {"gSprShaver", "cRussianSprite", 0x0000ff, "shaver.bmp", 1, false, true},
    {"gSprCan", "cRussianSprite", 0x0000ff, "kanne.bmp", 6, false, false},
    {"gSprSwatter", "cRussianSprite", 0x0000ff, "swatter.bmp", 5, true, false},
    {"gSprPainting", "cBmpSprite", 0, "painting.bmp", 1, false, false},
    {"gSprRadioOn", "cBmpSprite", 0, "radioon.bmp", 1, false, false},
    {"gSprCat", "cRussianSprite", 0, "cat.bmp", 2, true, false},
    {"gSprFuse", "cBmpSprite", 0, "sicherung.bmp", 1, true, false},
    {"gSprFont", "cRussianSprite", 0xff00ff, "font.bmp", 49, false, true},
    {"gSprFly", "cRussianSprite", 0x0000ff, "fly.bmp", 8, false, false},
    {"gSprFlakes", "cRussianSprite", 0x0000ff, "flakes.bmp", 8, false, false},
    {"gSprFlacon", "cRussianSprite", 0x0000ff, "flacon.bmp", 1, false, false},
    {"gSprBow", "cRussianSprite", 0x0000ff, "schleife.bmp", 1, false, true},
    {"gSprScent", "cRussianSprite", 0x0000ff, "duft.bmp", 10, false, false},
    {"gSprSparks", "cRussianSprite", 0x0000ff, "sparks.bmp", 9, true, false},
    {"gSprProductInfo", "cBmpSprite", 0, "productinfo.jpg", 1, false, false},
};
// The product picture has a row in the table but no sprite variable, so the tests of the variables
// stop before it: 47 rows give 46 sprites.
const size_t gSpriteCount = std::size(gPictures) - 1;

std::string urlOf(const sPicture& picture)
{
    return std::string("chunk://gfx\\") + picture.m_File;
}

// The sprite variables by name.
std::map<std::string, cSprite**> spriteVariables()
{
    std::map<std::string, cSprite**> variables;
// The macro runs once per sprite of the game's list, taking the variable's name as the key and its
// address as the value. Because the address is kept and not the sprite, a lookup sees whatever the
// variable holds at that moment. A name listed twice would collapse into one entry and show up as
// a wrong map size.
#define QEL_SPRITE_VARIABLE(name, cls, key, file, frames, refresh, beforeGame) variables[#name] = &name;
    QEL_GAME_SPRITES(QEL_SPRITE_VARIABLE)
#undef QEL_SPRITE_VARIABLE
    return variables;
}

// The effects in index order, and the two music pieces, by URL.
const char* const gEffectUrls[] = {
    "chunk://sfx\\Brassmoth_-_Tondeo_-_Game_Over.MP3",
    "chunk://sfx\\sfx_razor_active_LOOP.mp3",
    "chunk://sfx\\sfx_fly.mp3",
    "chunk://sfx\\sfx_fly_dies.mp3",
    "chunk://sfx\\sfx_keyclick.mp3",
    "chunk://sfx\\sfx_radio_on_switch.mp3",
    "chunk://sfx\\sfx_timerunningout.mp3",
    "chunk://sfx\\sfx_exchange_razor_for_other_object.mp3",
    "chunk://sfx\\sfx_light_back_on.mp3",
    "chunk://sfx\\sfx_light_switches_off.mp3",
    "chunk://sfx\\sfx_mainscreen_unhappy_dog.mp3",
    "chunk://sfx\\sfx_switch_screens.mp3",
    "chunk://sfx\\sfx_teddybear_head_back_on.mp3",
    "chunk://sfx\\sfx_teddybear_head_falloff.mp3",
    "chunk://sfx\\sfx_watering_plant.mp3",
};
// The music stands apart from the effects because it has no index in gSounds; the game holds the
// two pieces in members of their own.
const char* const gTitleMusicUrl = "chunk://sfx\\Brassmoth_-_Tondeo_-_Title.MP3";
const char* const gGameMusicUrl = "chunk://sfx\\Brassmoth_-_Tondeo_-_Ingame.MP3";
} // namespace

// The table the game, the picture generator and the other tests follow,
// row by row against the list above.
TEST(PictureTable, HoldsEveryPictureOfTheGame)
{
// Turns each table row into an initialiser for sPicture. Only the name needs the # to become text;
// the class and file are strings in the table already.
#define QEL_TABLE_ROW(name, cls, key, file, frames, refresh, beforeGame) \
    {#name, cls, key, file, frames, refresh, beforeGame},
    const sPicture rows[] = {QEL_GAME_PICTURES(QEL_TABLE_ROW)};
#undef QEL_TABLE_ROW
    // Fatal, because the loop below indexes gPictures by the table's length and would run past its
    // end if the table were longer.
    ASSERT_EQ(std::size(gPictures), std::size(rows));
    for (size_t i = 0; i < std::size(rows); i++)
    {
        const sPicture& want = gPictures[i];
        const sPicture& row = rows[i];
        // Adds the sprite's name to each failure in this round, which would otherwise show only
        // two differing values.
        SCOPED_TRACE(want.m_Sprite);
        EXPECT_STREQ(want.m_Sprite, row.m_Sprite);
        EXPECT_STREQ(want.m_Class, row.m_Class);
        EXPECT_EQ(want.m_Key, row.m_Key);
        EXPECT_STREQ(want.m_File, row.m_File);
        EXPECT_EQ(want.m_Frames, row.m_Frames);
        EXPECT_EQ(want.m_Refresh, row.m_Refresh);
        EXPECT_EQ(want.m_BeforeGame, row.m_BeforeGame);
    }
}

// Runs InitDevices once per case with a different output working, and compares the complete list
// of device calls, so an extra call or a changed order fails too.
TEST_F(LoadingTest, InitDevicesSetsUpTheDisplayMouseAndSoundInOrder)
{
    struct sCase
    {
        int m_Working; // the first output whose start succeeds, -1 for none
        // The sound calls expected after the window is set, in order.
        std::vector<std::string> m_Sound;
    };
    const std::string start = " 44100 32 1";
    // The game tries output 2 first, then steps down to 1 and 0 until a start succeeds. With 1
    // working, the start on 2 fails, 1 is selected and started, and the search ends there. The
    // last two cases make the same calls: in one the start on 0 succeeds, in the other it fails as
    // well and the error box appears.
    const sCase cases[] = {
        {2, {"sound Init 2" + start}},
        {1, {"sound Init 2" + start, "sound SetOutput 1", "sound Init 1" + start}},
        {0,
         {"sound Init 2" + start, "sound SetOutput 1", "sound Init 1" + start, "sound SetOutput 0",
          "sound Init 0" + start}},
        {-1,
         {"sound Init 2" + start, "sound SetOutput 1", "sound Init 1" + start, "sound SetOutput 0",
          "sound Init 0" + start}},
    };
    for (const sCase& c : cases)
    {
        fake::gRecord.Clear();
        // The case before may have left a lower output selected, and InitDevices starts the
        // current one without selecting it first.
        m_Sound.SetOutput(2);
        m_Sound.m_WorkingOutput = c.m_Working;
        // Cleared again so that the test's own SetOutput is not taken for a call of the game.
        fake::gRecord.Clear();
        // The watcher has to be in place before InitDevices, since the box comes up during that
        // call. The other cases expect no box and make none.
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
    // The display and mouse settings are checked once, as the last case left them.
    EXPECT_EQ(16, m_Video.m_Info.m_BitsPerPixel);
    EXPECT_EQ(2, m_Video.m_Info.m_BackBuffers);
    EXPECT_TRUE(m_Video.m_Info.m_FullScreen);
    EXPECT_STREQ("Tondeo", m_Video.m_Info.m_Caption);
    EXPECT_EQ(102, m_Video.m_Info.m_Icon);
    const int bounds[4] = {0, 0, 630, 470};
    EXPECT_TRUE(std::equal(bounds, bounds + 4, m_Mouse.m_Bounds));
    // The log gathers the lines of all four cases: each names the driver once, while the error
    // below comes only from the case without a working output.
    EXPECT_EQ(4, logged("SoundSystem = Fake driver")) << "with or without a working output";
    EXPECT_EQ(1, logged("Cannot initialize the sound system!"));
}

TEST_F(LoadingTest, PicturesLoadInTableOrderUnderTheLoadingPicture)
{
    gGame.Load();
    // What a screen before the first game shows has its frames when Load
    // returns; the loading thread may still be filling the others.
    const std::map<std::string, cSprite**> variables = spriteVariables();
    // Together with the lookup of each name below, equal counts mean that the list and the game's
    // variables match one to one.
    ASSERT_EQ(gSpriteCount, variables.size());
    for (size_t i = 0; i < gSpriteCount; i++)
    {
        const sPicture& picture = gPictures[i];
        ASSERT_EQ(1u, variables.count(picture.m_Sprite)) << picture.m_Sprite;
        // The cast gives null for an empty variable and also for a sprite that isn't one of the
        // recording classes, so it shows as well that those won over the plugin's.
        fake::cSprite* sprite = dynamic_cast<fake::cSprite*>(*variables.at(picture.m_Sprite));
        ASSERT_NE(nullptr, sprite) << picture.m_Sprite << " is made by Load";
        // Frame counts of the other rows are left alone here, as another thread may be changing
        // them.
        if (picture.m_BeforeGame)
        {
            EXPECT_EQ(picture.m_Frames, sprite->m_Frames) << picture.m_Sprite;
        }
    }
    // Once this returns the loading is over, so the record and the sprites can be read without the
    // loading thread writing to them.
    gGame.FinishLoading();
    // Each picture is read whole from its own entry; after the marked rows
    // and at the end the loading picture is drawn on black. The pictures
    // only a game shows follow, in their order.
    const std::vector<std::string> refresh = {"GetSurface 2", "FillRect 640x480 0", "Lock", "Unlock", "Flip"};
    // Two lists, because the calls come in two stretches: first the pictures for the early screens
    // with all redraws, then the pictures only a game shows.
    std::vector<std::string> expected, later;
    for (size_t i = 0; i < gSpriteCount; i++)
    {
        const sPicture& picture = gPictures[i];
        (picture.m_BeforeGame ? expected : later)
            .push_back("CreateFrom read " + std::to_string(sizeOf(urlOf(picture).c_str())) + " " +
                       std::to_string(picture.m_Frames));
        // The redraw goes into the first list even if the row's picture went into the second.
        // After gSprScoresButton and its own redraw, five more redraws follow directly, for
        // gSprHeadRidge to gSprFlowers, before gSprShaver is read.
        if (picture.m_Refresh)
            expected.insert(expected.end(), refresh.begin(), refresh.end());
    }
    expected.insert(expected.end(), refresh.begin(), refresh.end());
    // In all 16 early pictures, 15 redraws of five calls (14 marked rows and the one at the end)
    // and 30 later pictures: 121 calls.
    expected.insert(expected.end(), later.begin(), later.end());
    EXPECT_EQ(expected, fake::gRecord.m_Calls);
    // Each variable holds a display sprite of its class, keyed before it
    // took its frames.
    for (size_t i = 0; i < gSpriteCount; i++)
    {
        const sPicture& picture = gPictures[i];
        SCOPED_TRACE(picture.m_Sprite);
        fake::cSprite* sprite = dynamic_cast<fake::cSprite*>(*variables.at(picture.m_Sprite));
        ASSERT_NE(nullptr, sprite);
        EXPECT_STREQ(picture.m_Class, sprite->GetClassNameA());
        EXPECT_EQ(picture.m_Key, sprite->m_KeyAtCreate);
        EXPECT_EQ(picture.m_Frames, sprite->m_Frames);
    }
    // The static_cast relies on the loop above, which has just shown that gSprLoading, the first
    // row, is a recording sprite.
    const std::string loading = static_cast<fake::cSprite*>(gSprLoading)->m_Name;
    // Without this the loop below would pass with nothing drawn at all.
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
    const std::string keyClick = "chunk://sfx\\sfx_keyclick.mp3", fly = "chunk://sfx\\sfx_fly.mp3";
    // One missing effect from each stretch of loading: the key click is due when Load returns, the
    // fly only after FinishLoading.
    m_Sound.m_Missing = {keyClick, fly};
    gGame.Load();
    // The effects a screen before the first game plays are loaded (or
    // named) when Load returns.
    for (ESound early : {sndKeyClick, sndUnhappyDog, sndSwitchScreens})
        EXPECT_EQ(early != sndKeyClick, gSounds[early].sample != nullptr) << early;
    EXPECT_EQ(1, logged("Failed to load " + keyClick));
    gGame.FinishLoading();
    // Fatal, because the loop indexes the URL list by the game's effect numbers.
    ASSERT_EQ(std::size(gEffectUrls), size_t(sndCount));
    for (int i = 0; i < sndCount; i++)
    {
        // A missing effect still keeps its URL and mode; only its sample stays null. The
        // std::string makes this a comparison of text, not of pointers.
        EXPECT_EQ(gEffectUrls[i], std::string(gSounds[i].url.GetText().GetReadPtr())) << i;
        EXPECT_EQ(2, gSounds[i].mode) << i;
        EXPECT_EQ(i != sndFly && i != sndKeyClick, gSounds[i].sample != nullptr) << i;
    }
    EXPECT_EQ(1, logged("Failed to load " + fly));
    // Each missing effect was found once, so a total of two means that no other one failed.
    EXPECT_EQ(2, logged("Failed to load"));
    EXPECT_EQ(2, static_cast<fake::cSample*>(gSounds[sndRazor].sample)->m_LoopMode) << "the razor loops";
    EXPECT_EQ(gTitleMusicUrl, static_cast<fake::cMusic*>(gGame.m_TitleMusic)->m_Url);
    EXPECT_EQ(gGameMusicUrl, static_cast<fake::cMusic*>(gGame.m_GameMusic)->m_Url);
    // Before the next game nothing is loaded again.
    cSample* razor = gSounds[sndRazor].sample;
    // A second call must neither try the missing fly again, which would add a log line, nor
    // replace a sample already there, which would change the razor's pointer.
    gGame.FinishLoading();
    EXPECT_EQ(1, logged("Failed to load " + fly));
    EXPECT_EQ(razor, gSounds[sndRazor].sample);
}

// The effects' lines follow the music's, each effect's report before the
// line that names it, whichever thread loaded it.
TEST_F(LoadingTest, EffectsAreLoggedAfterTheMusicInTheirOrder)
{
    const std::string fly = "chunk://sfx\\sfx_fly.mp3", watering = "chunk://sfx\\sfx_watering_plant.mp3",
                      title = "chunk://sfx\\Brassmoth_-_Tondeo_-_Title.MP3";
    // The title is missing too because its failure leaves a line in the log that marks the music's
    // place. The effects are given out of order on purpose of comparison: the log has to follow
    // their index, fly before watering.
    m_Sound.m_Missing = {watering, title, fly};
    gGame.Load();
    gGame.FinishLoading();
    const std::string log = gReadFile(m_LogName);
    const std::string lines[] = {"fake LoadStream(" + title + "): missing", "fake LoadSample(" + fly + "): missing",
                                 "Failed to load " + fly, "fake LoadSample(" + watering + "): missing",
                                 "Failed to load " + watering};
    // The search starts at Load's own line, so nothing logged before it can match.
    size_t at = log.find("cShaveGame::Load()");
    ASSERT_NE(std::string::npos, at);
    for (const std::string& line : lines)
    {
        // Each search goes on from the match before, which checks the order: a line that came too
        // early is not found. The second search then looks for a repeat further on.
        at = log.find(line, at);
        ASSERT_NE(std::string::npos, at) << line << " in its place";
        EXPECT_EQ(std::string::npos, log.find(line, at + 1)) << line << " once";
    }
    for (int i = 0; i < sndCount; i++)
        EXPECT_EQ(i != sndFly && i != sndWatering, gSounds[i].sample != nullptr) << i;
    // An effect without a sample gets no channel either.
    EXPECT_EQ(nullptr, gSounds[sndFly].channel);
}

TEST_F(LoadingTest, APictureThatCannotBeReadIsNamed)
{
    FILE* empty = fopen("empty_picture.bmp", "wb");
    fclose(empty);
    // Three ways to fail: a file that opens but holds no bytes, a file that does not exist, and an
    // entry the archive does not have.
    for (const char* url : {"file://empty_picture.bmp", "file://no_such_picture.bmp", "chunk://gfx\\nothing.bmp"})
    {
        fake::cSprite sprite;
        gGame.LoadBmpSprite(cUrl(url), &sprite, 1);
        // The log keeps the lines of earlier rounds, so the URL is part of the text counted.
        EXPECT_EQ(1, logged(std::string("Can't read picture ") + url)) << url;
    }
}
