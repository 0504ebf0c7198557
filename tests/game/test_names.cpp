// The game's sound functions keep their names whatever the system headers
// around them define: here the multimedia header, whose PlaySound macro
// would rename a function of that name, comes after the game's headers.
#define WIN32_LEAN_AND_MEAN
#include "game_fixture.h"

#include <mmsystem.h>

TEST_F(GameTest, SoundNamesDoNotDependOnTheIncludeOrder)
{
    fake::gRecord.Clear();
    gPlaySound(sndRazor);
    gStopSound(sndRazor);
    const std::vector<std::string> sounds = {"play chunk://sfx\\sfx_razor_active_LOOP.mp3",
                                             "stop chunk://sfx\\sfx_razor_active_LOOP.mp3"};
    EXPECT_EQ(sounds, fake::gRecord.m_Sounds);
}
