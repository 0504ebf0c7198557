/*
 * Checks cDisplayStore against a profile held in memory. A test seeds the fake's values or names
 * where it fails, runs Load or Save through the helpers, then looks at three results: the choice
 * returned, the values left in the profile and the problem lines collected. Load and Save get a
 * fresh store on each call, so a choice can pass between them only through the profile. The
 * profile and the problem list belong to the test and build up across calls until it clears them.
 */
#include "pp_displaystore.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace
{

// Tests compare the whole problem list with one of these texts, so both the exact wording and a
// single report are required.
const char* const kCannotKeep = "the display choice cannot be kept in the profile";
const char* const kCannotRead = "the display choice cannot be read from the profile";

// A profile in memory that can be made to fail from a value on.
class cFakeProfile : public iDisplayProfile
{
public:
    struct sValue
    {
        EValue m_Kind;
        int m_Value;
    };

    // False means the profile failed. A name that is absent, or kept under another kind, still
    // returns true and leaves value untouched, so whatever the caller put there beforehand stands.
    bool Read(const char* name, EValue kind, int& value) override
    {
        if (m_ReadFailsAt == name || m_ReadFailsAt == "*")
            return false;
        // find is used because operator[] would add an entry on a mere read and upset the tests
        // that count what the profile holds.
        auto kept = m_Values.find(name);
        if (kept != m_Values.end() && kept->second.m_Kind == kind)
            value = kept->second.m_Value;
        return true;
    }

    bool Write(const char* name, EValue kind, int value) override
    {
        // Refusing before the assignment means a failed write leaves no entry, and an older value
        // stays as it was.
        if (m_WriteFailsAt == name || m_WriteFailsAt == "*")
            return false;
        m_Values[name] = sValue{kind, value};
        return true;
    }

    std::map<std::string, sValue> m_Values;
    // Only the exact name fails, or every name with "*". The fake goes on serving other names
    // after a failure, so any stopping seen in a test is the store's doing.
    std::string m_ReadFailsAt;
    std::string m_WriteFailsAt;
};

// The store of a profile whose problems are added to problems.
cDisplayStore storeOf(cFakeProfile& profile, std::vector<std::string>& problems)
{
    // The callback holds a reference to problems, so the list must outlive the returned store. The
    // tests use the store only as a temporary within one expression.
    return cDisplayStore(profile, [&problems](const std::string& problem) { problems.push_back(problem); });
}

cDisplayChoice load(cFakeProfile& profile, bool fullScreen, std::vector<std::string>& problems)
{
    return storeOf(profile, problems).Load(fullScreen, 640, 480);
}

}

TEST(DisplayStore, NothingKeptGivesTheProgramsWishAndMarksTheProfile)
{
    // Both wishes are tried because a fixed default would satisfy one of them.
    for (bool fullScreen : {true, false})
    {
        cFakeProfile profile;
        std::vector<std::string> problems;
        cDisplayChoice choice = load(profile, fullScreen, problems);
        EXPECT_TRUE(problems.empty());
        EXPECT_EQ(fullScreen, choice.m_FullScreen);
        EXPECT_FALSE(choice.m_ModeChange);
        EXPECT_EQ(cDisplayChoice::kAutomatic, choice.m_Scale);
        EXPECT_EQ(0, choice.m_WindowWidth);
        EXPECT_EQ(0, choice.m_WindowHeight);
        // The size is checked before the lookups below, since operator[] would itself insert a
        // missing "Version". One entry means Load marks the profile without writing the choice it
        // fell back on.
        ASSERT_EQ(1u, profile.m_Values.size());
        EXPECT_EQ(iDisplayProfile::vaNumber, profile.m_Values["Version"].m_Kind);
        EXPECT_EQ(1, profile.m_Values["Version"].m_Value);
    }
}

TEST(DisplayStore, AKeptChoiceComesBackAsItWasKept)
{
    cFakeProfile profile;
    cDisplayChoice kept;
    kept.m_FullScreen = false;
    kept.m_ModeChange = true;
    kept.m_Scale = 3;
    kept.m_WindowWidth = 1000;
    kept.m_WindowHeight = 700;
    std::vector<std::string> problems;
    storeOf(profile, problems).Save(kept);
    EXPECT_TRUE(problems.empty());
    EXPECT_EQ(iDisplayProfile::vaFlag, profile.m_Values["FullScreen"].m_Kind);
    EXPECT_EQ(iDisplayProfile::vaFlag, profile.m_Values["ModeChange"].m_Kind);
    EXPECT_EQ(iDisplayProfile::vaNumber, profile.m_Values["Scale"].m_Kind);
    // The wish passed here is the opposite of the kept value, so a false result shows that the
    // profile wins over the program.
    cDisplayChoice choice = load(profile, true, problems);
    EXPECT_TRUE(problems.empty());
    EXPECT_FALSE(choice.m_FullScreen);
    EXPECT_TRUE(choice.m_ModeChange);
    EXPECT_EQ(3, choice.m_Scale);
    EXPECT_EQ(1000, choice.m_WindowWidth);
    EXPECT_EQ(700, choice.m_WindowHeight);
}

// Values a damaged or hand-edited profile may hold are ignored one by one.
TEST(DisplayStore, KeptValuesOutOfTheirRangeAreIgnored)
{
    struct sCase
    {
        const char* m_Name;
        int m_Scale, m_Width, m_Height;
        int m_ChosenScale, m_ChosenWidth, m_ChosenHeight;
    };
    // Each row gives the kept values, then the expected ones. A refused scale becomes -1, while
    // the window size stands or falls as a pair: 10241 x 480 gives 0 x 0 although 480 alone is in
    // range. The largest size accepted, 10240 x 7680, is 16 times the 640 x 480 that load passes.
    const sCase cases[] = {
        {"in range", 16, 10240, 7680, 16, 10240, 7680},
        {"smooth and the smallest window", 0, 1, 1, 0, 1, 1},
        {"scale too large, window too wide", 17, 10241, 480, -1, 0, 0},
        {"scale below automatic, window too high", -2, 640, 7681, -1, 0, 0},
        {"no width", 2, 0, 480, 2, 0, 0},
        {"negative height", 2, 640, -480, 2, 0, 0},
    };
    for (const sCase& c : cases)
    {
        cFakeProfile profile;
        // The kind has to match the one Load asks for, or the fake would treat the value as absent
        // and the range would go untested.
        profile.m_Values["Scale"] = {iDisplayProfile::vaNumber, c.m_Scale};
        profile.m_Values["WindowWidth"] = {iDisplayProfile::vaNumber, c.m_Width};
        profile.m_Values["WindowHeight"] = {iDisplayProfile::vaNumber, c.m_Height};
        std::vector<std::string> problems;
        cDisplayChoice choice = load(profile, true, problems);
        EXPECT_TRUE(problems.empty()) << c.m_Name;
        EXPECT_EQ(c.m_ChosenScale, choice.m_Scale) << c.m_Name;
        EXPECT_EQ(c.m_ChosenWidth, choice.m_WindowWidth) << c.m_Name;
        EXPECT_EQ(c.m_ChosenHeight, choice.m_WindowHeight) << c.m_Name;
    }
    // A width without a height is no window size.
    cFakeProfile profile;
    // Here the height is absent, not out of range: its read succeeds without supplying a value.
    profile.m_Values["WindowWidth"] = {iDisplayProfile::vaNumber, 800};
    std::vector<std::string> problems;
    EXPECT_EQ(0, load(profile, true, problems).m_WindowWidth);
}

TEST(DisplayStore, AProfileThatMayOnlyBeReadStillGivesTheKeptChoice)
{
    cFakeProfile profile;
    profile.m_Values["FullScreen"] = {iDisplayProfile::vaFlag, 0};
    profile.m_Values["Scale"] = {iDisplayProfile::vaNumber, 2};
    // No "Version" is seeded, so Load tries to write the mark and fails. That costs one problem
    // line but not the values read.
    profile.m_WriteFailsAt = "*";
    std::vector<std::string> problems;
    cDisplayChoice choice = load(profile, true, problems);
    EXPECT_EQ(std::vector<std::string>{kCannotKeep}, problems);
    EXPECT_FALSE(choice.m_FullScreen);
    EXPECT_EQ(2, choice.m_Scale);
}

// A read that fails ends the reading; what was read before it stays.
TEST(DisplayStore, AProfileThatCannotBeReadKeepsWhatWasReadBefore)
{
    cFakeProfile profile;
    profile.m_Values["FullScreen"] = {iDisplayProfile::vaFlag, 0};
    profile.m_Values["ModeChange"] = {iDisplayProfile::vaFlag, 1};
    profile.m_Values["Scale"] = {iDisplayProfile::vaNumber, 2};
    profile.m_Values["WindowWidth"] = {iDisplayProfile::vaNumber, 800};
    profile.m_Values["WindowHeight"] = {iDisplayProfile::vaNumber, 600};
    // The width of 800 can still be read, yet the expected width is 0: a size counts only once
    // both halves have arrived.
    profile.m_ReadFailsAt = "WindowHeight";
    std::vector<std::string> problems;
    cDisplayChoice choice = load(profile, true, problems);
    EXPECT_EQ(std::vector<std::string>{kCannotRead}, problems);
    EXPECT_FALSE(choice.m_FullScreen);
    EXPECT_TRUE(choice.m_ModeChange);
    EXPECT_EQ(2, choice.m_Scale);
    EXPECT_EQ(0, choice.m_WindowWidth) << "half a window size was taken";

    profile.m_ReadFailsAt = "*";
    // The list still holds the line from the first load, which would make the comparison below see
    // two.
    problems.clear();
    choice = load(profile, true, problems);
    EXPECT_EQ(std::vector<std::string>{kCannotRead}, problems);
    // The profile still keeps 0 for "FullScreen", but no read succeeds, so the wish passed to load
    // stands.
    EXPECT_TRUE(choice.m_FullScreen);
    EXPECT_EQ(cDisplayChoice::kAutomatic, choice.m_Scale);
}

// The first value that cannot be kept ends the saving with one line.
TEST(DisplayStore, AWriteThatFailsIsToldOnceAndKeepsNothingAfterIt)
{
    cFakeProfile profile;
    // Failing in the middle shows the order of saving: "FullScreen" and "ModeChange" go before
    // "Scale", the window size after it.
    profile.m_WriteFailsAt = "Scale";
    cDisplayChoice choice;
    choice.m_FullScreen = false;
    // A real size is given so that its absence from the profile afterwards comes from the failed
    // write.
    choice.m_WindowWidth = 1280;
    choice.m_WindowHeight = 960;
    std::vector<std::string> problems;
    storeOf(profile, problems).Save(choice);
    EXPECT_EQ(std::vector<std::string>{kCannotKeep}, problems);
    EXPECT_EQ(0, profile.m_Values["FullScreen"].m_Value);
    EXPECT_EQ(1u, profile.m_Values.count("ModeChange"));
    EXPECT_EQ(0u, profile.m_Values.count("WindowWidth"));
    EXPECT_EQ(0u, profile.m_Values.count("WindowHeight"));
}
