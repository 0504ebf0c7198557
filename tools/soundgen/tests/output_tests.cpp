// The tool as the build runs it: every file of the game, decodable by an
// independent decoder, of the right length, audible, the razor loop
// seamless, and the same bytes on every run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "gamesounds.h"
#include "mp3_decoder.h"

namespace fs = std::filesystem;

namespace
{

struct cExpected
{
    const char* m_File;
    double m_MinSeconds, m_MaxSeconds;
    int m_Channels;
    bool m_Loops; // repeated by the game; a one-shot must die away by its end
};

// What the game needs of each file, written out here: the name it loads, a
// length that suits when it plays, mono effects and stereo music.
const cExpected gExpected[] = {
    {"Brassmoth_-_Tondeo_-_Game_Over.MP3", 2.0, 6.0, 2, false},
    {"sfx_razor_active_LOOP.mp3", 0.5, 4.0, 1, true},
    {"sfx_fly.mp3", 1.5, 5.0, 1, false},
    {"sfx_fly_dies.mp3", 0.2, 1.5, 1, false},
    {"sfx_keyclick.mp3", 0.03, 0.25, 1, false},
    {"sfx_radio_on_switch.mp3", 0.2, 1.5, 1, false},
    {"sfx_timerunningout.mp3", 0.1, 0.8, 1, false}, // plays once a second
    {"sfx_exchange_razor_for_other_object.mp3", 0.15, 1.0, 1, false},
    {"sfx_light_back_on.mp3", 0.3, 1.5, 1, false},
    {"sfx_light_switches_off.mp3", 0.3, 1.5, 1, false},
    {"sfx_mainscreen_unhappy_dog.mp3", 0.5, 2.0, 1, false},
    {"sfx_switch_screens.mp3", 0.2, 1.0, 1, false},
    {"sfx_teddybear_head_back_on.mp3", 0.1, 1.0, 1, false},
    {"sfx_teddybear_head_falloff.mp3", 0.2, 1.5, 1, false},
    {"sfx_watering_plant.mp3", 0.7, 2.5, 1, false}, // a pour takes 10 steps of 75 ms
    {"Brassmoth_-_Tondeo_-_Title.MP3", 55.0, 65.0, 2, true},
    {"Brassmoth_-_Tondeo_-_Ingame.MP3", 85.0, 95.0, 2, true},
};

const double gAudibleRms = 0.02; // about -34 dBFS

// Power of one frequency over the whole signal (Goertzel).
double gPowerAt(const std::vector<double>& x, double hz)
{
    const double k = 2 * std::cos(2 * M_PI * hz / 44100.0);
    double s1 = 0, s2 = 0;
    for (double v : x)
    {
        const double s0 = v + k * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    return s1 * s1 + s2 * s2 - k * s1 * s2;
}

// Step from the last sample back to the first, against the steps inside:
// a loop must join no worse than the steepest hundredth of them.
void gExpectSmoothSeam(const std::vector<double>& x)
{
    std::vector<double> steps;
    for (size_t i = 1; i < x.size(); ++i)
        steps.push_back(std::fabs(x[i] - x[i - 1]));
    std::sort(steps.begin(), steps.end());
    const double seam = std::fabs(x.front() - x.back());
    EXPECT_LE(seam, steps[steps.size() * 99 / 100]) << "median step " << steps[steps.size() / 2];
}

std::string gRead(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

int gRunTool(const std::string& args)
{
    const int status = std::system((std::string("\"") + SOUNDGEN_EXE + "\" " + args + " >/dev/null 2>&1").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class SoundFiles : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        m_Root = fs::temp_directory_path() / ("soundgen_tests_" + std::to_string(::getpid()));
        fs::remove_all(m_Root);
        m_FirstRun = gRunTool((m_Root / "first").string());
        m_SecondRun = gRunTool((m_Root / "second").string());
    }
    static void TearDownTestSuite() { fs::remove_all(m_Root); }

    static fs::path First(const char* file) { return m_Root / "first" / file; }

    static fs::path m_Root;
    static int m_FirstRun, m_SecondRun;
};

fs::path SoundFiles::m_Root;
int SoundFiles::m_FirstRun = -1;
int SoundFiles::m_SecondRun = -1;

// The files the game's table names, the files written and the files
// expected above are one set.
TEST_F(SoundFiles, ToolWritesExactlyTheGameFiles)
{
    ASSERT_EQ(m_FirstRun, 0);
    std::set<std::string> written, loaded, wanted;
    for (const auto& entry : fs::directory_iterator(m_Root / "first"))
        written.insert(entry.path().filename().string());
#define QEL_LOADED_FILE(name, file, beforeGame) loaded.insert(file);
    QEL_GAME_SOUNDS(QEL_LOADED_FILE)
#undef QEL_LOADED_FILE
    for (const cExpected& e : gExpected)
        wanted.insert(e.m_File);
    EXPECT_EQ(written, loaded); // names are case-exact: .MP3 for the music
    EXPECT_EQ(wanted, loaded);
}

TEST_F(SoundFiles, EveryFileDecodesWithItsLengthAndIsAudible)
{
    ASSERT_EQ(m_FirstRun, 0);
    for (const cExpected& e : gExpected)
    {
        SCOPED_TRACE(e.m_File);
        const cDecoded sound = gDecodeMp3(First(e.m_File).string());
        ASSERT_EQ(sound.m_Error, "");
        EXPECT_EQ(sound.m_Rate, 44100);
        EXPECT_EQ(sound.m_Channels, e.m_Channels);
        EXPECT_GE(sound.Seconds(), e.m_MinSeconds);
        EXPECT_LE(sound.Seconds(), e.m_MaxSeconds);
        for (int c = 0; c < sound.m_Channels; ++c)
        {
            const std::vector<double> samples = sound.Channel(c);
            EXPECT_GT(gRms(samples, 0, samples.size()), gAudibleRms) << "channel " << c;
            const double peak = std::fabs(*std::max_element(
                samples.begin(), samples.end(), [](double a, double b) { return std::fabs(a) < std::fabs(b); }));
            EXPECT_LT(peak, 0.999) << "channel " << c << " clips";
            const size_t tail = 220; // 5 ms
            if (e.m_Loops)
                gExpectSmoothSeam(samples);
            else
                EXPECT_LT(gRms(samples, samples.size() - tail, tail), 0.02) << "channel " << c << " ends abruptly";
        }
    }
}

// The razor hum repeats while the button is held: after decoding, its end
// must run into its start as smoothly as any two neighbouring samples
// inside, with no silent gap at either end, and its hum must fit the loop a
// whole number of times (else every repeat jumps in phase).
TEST_F(SoundFiles, RazorLoopJoinsWithoutClickOrGap)
{
    ASSERT_EQ(m_FirstRun, 0);
    const cDecoded sound = gDecodeMp3(First("sfx_razor_active_LOOP.mp3").string());
    ASSERT_EQ(sound.m_Error, "");
    const std::vector<double> x = sound.Channel(0);
    ASSERT_GT(x.size(), 4410u);
    // The gapless length is a whole number of motor periods only if nothing
    // was added: 2 s of 118 Hz.
    EXPECT_EQ(x.size(), 88200u);

    gExpectSmoothSeam(x);

    const size_t edge = 441; // 10 ms
    const double whole = gRms(x, 0, x.size());
    EXPECT_GT(gRms(x, 0, edge), whole * 0.5);
    EXPECT_GT(gRms(x, x.size() - edge, edge), whole * 0.5);

    // A tone that repeats a whole number of times in the loop falls exactly on
    // one frequency bin of the loop (steps of 1 / 2 s); any misfit leaks into
    // the bins beside it.
    const double bin = 44100.0 / double(x.size());
    double hum = 0, humPower = 0;
    for (double hz = 60; hz <= 400; hz += bin)
    {
        const double power = gPowerAt(x, hz);
        if (power > humPower)
            hum = hz, humPower = power;
    }
    const double beside = std::max(gPowerAt(x, hum - bin), gPowerAt(x, hum + bin));
    EXPECT_GT(humPower, 1000 * beside) << "hum at " << hum << " Hz";
}

TEST_F(SoundFiles, TwoRunsGiveTheSameBytes)
{
    ASSERT_EQ(m_FirstRun, 0);
    ASSERT_EQ(m_SecondRun, 0);
    for (const cExpected& e : gExpected)
    {
        SCOPED_TRACE(e.m_File);
        const std::string first = gRead(First(e.m_File));
        EXPECT_FALSE(first.empty());
        EXPECT_TRUE(first == gRead(m_Root / "second" / e.m_File));
    }
}

TEST(SoundTool, RefusesBadCommandLines)
{
    const fs::path root = fs::temp_directory_path() / ("soundgen_cli_" + std::to_string(::getpid()));
    fs::create_directories(root);
    std::ofstream(root / "file") << "x";
    EXPECT_EQ(gRunTool(""), 2);
    EXPECT_EQ(gRunTool("a b"), 2);
    // An output path that is a file, or lies below one, is an error.
    EXPECT_EQ(gRunTool((root / "file").string()), 1);
    EXPECT_EQ(gRunTool((root / "file" / "sfx").string()), 1);
    EXPECT_EQ(gRead(root / "file"), "x");
    fs::remove_all(root);
}

} // namespace
