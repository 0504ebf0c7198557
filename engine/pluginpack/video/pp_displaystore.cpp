/*
 * Loads and saves a cDisplayChoice through an iDisplayProfile, value by value. Load starts from
 * the defaults and the program's wish for full screen, then lets the profile's values replace
 * them. The read helpers return false only when the profile fails; a missing or unusable value
 * leaves the choice as it was and still counts as read. Save writes the same names back, all but
 * the version, which Load writes.
 */
#include "pp_displaystore.h"

namespace
{

const char* const kFullScreenValue = "FullScreen";
const char* const kScaleValue = "Scale";
const char* const kWindowWidthValue = "WindowWidth";
const char* const kWindowHeightValue = "WindowHeight";
const char* const kModeChangeValue = "ModeChange";
const char* const kVersionValue = "Version";
const char* const kCannotKeep = "the display choice cannot be kept in the profile";
const char* const kCannotRead = "the display choice cannot be read from the profile";
// The largest kept window, in multiples of the picture.
const int kMostWindowMultiple = 16;

bool readFlag(iDisplayProfile& profile, const char* name, bool& flag)
{
    // The present flag goes in as the starting value, so a name the profile does not hold gives
    // the same flag back.
    int value = flag ? 1 : 0;
    if (!profile.Read(name, iDisplayProfile::vaFlag, value))
        return false;
    flag = value != 0;
    return true;
}

}

// The profile is held by reference and must outlive the store. The report is called without a test
// for empty, so it must hold a function.
cDisplayStore::cDisplayStore(iDisplayProfile& profile, const tReport& report) : m_Profile(profile), m_Report(report) {}

cDisplayChoice cDisplayStore::Load(bool fullScreen, int width, int height)
{
    cDisplayChoice choice;
    choice.m_FullScreen = fullScreen;
    if (!m_Profile.Write(kVersionValue, iDisplayProfile::vaNumber, 1))
        m_Report(kCannotKeep);
    // The chain stops at the first failed read: values read before it stay, those after it keep
    // their defaults, and a single report is made.
    bool read = readFlag(m_Profile, kFullScreenValue, choice.m_FullScreen) &&
                readFlag(m_Profile, kModeChangeValue, choice.m_ModeChange) && readScale(choice) &&
                readWindowSize(choice, width, height);
    if (!read)
        m_Report(kCannotRead);
    return choice;
}

bool cDisplayStore::readScale(cDisplayChoice& choice)
{
    int scale = cDisplayChoice::kAutomatic;
    if (!m_Profile.Read(kScaleValue, iDisplayProfile::vaNumber, scale))
        return false;
    if (scale >= cDisplayChoice::kAutomatic && scale <= cDisplayChoice::kMostMultiple)
        choice.m_Scale = scale;
    return true;
}

bool cDisplayStore::readWindowSize(cDisplayChoice& choice, int width, int height)
{
    // Zeros stand for a missing value, so a width kept without its height fails the test below and
    // neither is taken.
    int windowWidth = 0, windowHeight = 0;
    if (!m_Profile.Read(kWindowWidthValue, iDisplayProfile::vaNumber, windowWidth) ||
        !m_Profile.Read(kWindowHeightValue, iDisplayProfile::vaNumber, windowHeight))
        return false;
    // For a picture of 320 x 200, widths up to 5120 and heights up to 3200 are taken.
    if (windowWidth > 0 && windowHeight > 0 && windowWidth <= kMostWindowMultiple * width &&
        windowHeight <= kMostWindowMultiple * height)
    {
        choice.m_WindowWidth = windowWidth;
        choice.m_WindowHeight = windowHeight;
    }
    return true;
}

void cDisplayStore::Save(const cDisplayChoice& choice)
{
    struct sValue
    {
        const char* m_Name;
        iDisplayProfile::EValue m_Kind;
        int m_Value;
    };
    const sValue values[] = {
        {kFullScreenValue, iDisplayProfile::vaFlag, choice.m_FullScreen ? 1 : 0},
        {kModeChangeValue, iDisplayProfile::vaFlag, choice.m_ModeChange ? 1 : 0},
        {kScaleValue, iDisplayProfile::vaNumber, choice.m_Scale},
        {kWindowWidthValue, iDisplayProfile::vaNumber, choice.m_WindowWidth},
        {kWindowHeightValue, iDisplayProfile::vaNumber, choice.m_WindowHeight},
    };
    // Values written before a failure stay in the profile, so it may then hold a mix of new and
    // old ones.
    for (const sValue& value : values)
        if (!m_Profile.Write(value.m_Name, value.m_Kind, value.m_Value))
        {
            m_Report(kCannotKeep);
            return;
        }
}
