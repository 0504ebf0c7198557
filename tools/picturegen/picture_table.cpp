#include "picture_table.h"

#include "effect_art.h"
#include "font_art.h"
#include "poodle_art.h"
#include "room_art.h"
#include "screen_art.h"
#include "tool_art.h"

#include <cstring>

namespace
{
constexpr uint32_t gBlue = 0x0000ff, gMagenta = 0xff00ff, gNone = cPicture::gOpaque;
constexpr cSpot gLocal{0, 0};
constexpr cSize gFull = gScreen;
constexpr cSize gSizeOf(const cBox& b) { return {b.m_W, b.m_H}; }
constexpr cSpot gAt(const cBox& b) { return {b.m_X, b.m_Y}; }
}

const cPicture gPictures[] = {
    {"loading.jpg", 1, gLoadingFrame, gLocal, gNone, gDrawLoading},
    {"mainscreen.jpg", 1, gFull, gLocal, gNone, gDrawMainScreen},
    {"MainHelp01.bmp", 2, gSizeOf(gMenuHelp), gAt(gMenuHelp), gNone, gDrawMenuHelp},
    {"MainHigh01.bmp", 1, gSizeOf(gMenuHigh), gAt(gMenuHigh), gNone, gDrawMenuHigh},
    {"MainLeave01.bmp", 1, gSizeOf(gMenuLeave), gAt(gMenuLeave), gNone, gDrawMenuLeave},
    {"Logo.bmp", 1, gLogoFrame, gLocal, gMagenta, gDrawLogo},
    {"MainStart01.bmp", 1, gSizeOf(gMenuStart), gAt(gMenuStart), gNone, gDrawMenuStart},
    {"Pulldog.jpg", 3, gPulldogFrame, gPulldogAt, gNone, gDrawPulldog},
    {"Main02.jpg", 1, gFull, gLocal, gNone, gDrawMain02},
    {"HelpBG.jpg", 1, gFull, gLocal, gNone, gDrawHelpBack},
    {"HelpBtn.jpg", 1, gSizeOf(gHelpBack), gAt(gHelpBack), gNone, gDrawHelpButton},
    {"scoresback.jpg", 1, gFull, gLocal, gNone, gDrawScoresBack},
    {"ScrBtn.bmp", 1, gSizeOf(gScoresButton), gAt(gScoresButton), gNone, gDrawScoresButton},
    {"electrodog.bmp", 6, gDogFrame, gDogAt, gBlue, gDrawElectroDog},
    {"poodle_hocken.bmp", 10, gDogFrame, gDogAt, gBlue, gDrawHocken},
    {"poodle_head_base.bmp", 1, gDogFrame, gDogAt, gBlue, gDrawHeadBase},
    {"poodle_head_ridge.bmp", 1, gDogFrame, gDogAt, gBlue, gDrawHeadRidge},
    {"poodle_body_base.bmp", 1, gDogFrame, gDogAt, gBlue, gDrawBodyBase},
    {"poodle_body_ridge.bmp", 1, gDogFrame, gDogAt, gBlue, gDrawBodyRidge},
    {"poodle_body_nekkid.bmp", 1, gDogFrame, gDogAt, gBlue, gDrawBodyNaked},
    {"poodle_head_hecheln.bmp", 6, gDogFrame, gDogAt, gBlue, gDrawHeadPanting},
    {"poodle_knurren.bmp", 7, gDogFrame, gDogAt, gBlue, gDrawGrowl},
    {"poodle_pawing.bmp", 12, gDogFrame, gDogAt, gBlue, gDrawPawing},
    {"poodle_husten.bmp", 16, gDogFrame, gDogAt, gBlue, gDrawCough},
    {"poodle_schutteln.bmp", 3, gDogFrame, gDogAt, gBlue, gDrawShake},
    {"poodle_tailfull.bmp", 10, gDogFrame, gDogAt, gBlue, gDrawTailFull},
    {"poodle_tailnekkid.bmp", 10, gDogFrame, gDogAt, gBlue, gDrawTailNaked},
    {"poodle_wedeln.bmp", 10, gDogFrame, gDogAt, gBlue, gDrawWag},
    {"poodle_head_howl.bmp", 9, gHowlFrame, gHowlAt, gBlue, gDrawHeadHowl},
    {"playback.jpg", 1, gFull, gLocal, gNone, gDrawPlayBack},
    {"wolken.bmp", 6, gCloudsFrame, gCloudsAt, gBlue, gDrawClouds},
    {"flowers.jpg", 5, gFlowersFrame, gAt(gFlowersBox), gNone, gDrawFlowers},
    {"shaver.bmp", 1, gShaverLook.m_Frame, gLocal, gBlue, gDrawShaver},
    {"kanne.bmp", 6, gCanLook.m_Frame, gLocal, gBlue, gDrawCan},
    {"swatter.bmp", 5, gSwatterLook.m_Frame, gLocal, gBlue, gDrawSwatter},
    {"painting.bmp", 1, gSizeOf(gPaintingBox), gAt(gPaintingBox), gNone, gDrawPaintingCrooked},
    {"radioon.bmp", 1, gSizeOf(gRadioSwitch), gAt(gRadioSwitch), gNone, gDrawRadioOn},
    {"cat.bmp", 2, gCatFrame, gCatAt, gNone, gDrawCat},
    {"sicherung.bmp", 1, gSizeOf(gFuseSwitch), gAt(gFuseSwitch), gNone, gDrawFuseBlown},
    {"font.bmp", gGlyphCount, gGlyphFrame, gLocal, gMagenta, gDrawGlyph},
    {"fly.bmp", 8, gFlyFrame, gLocal, gBlue, gDrawFly},
    {"flakes.bmp", 8, gFlakeFrame, gLocal, gBlue, gDrawFlake},
    {"flacon.bmp", 1, gFlaconLook.m_Frame, gLocal, gBlue, gDrawFlacon},
    {"schleife.bmp", 1, gBowFrame, gLocal, gBlue, gDrawBow},
    {"duft.bmp", 10, gScentLook.m_Frame, gLocal, gBlue, gDrawScent},
    {"sparks.bmp", 9, gSparkFrame, gLocal, gBlue, gDrawSpark},
    {"productinfo.jpg", 1, gFull, gLocal, gNone, gDrawProductInfo},
};

const int gPictureCount = int(sizeof(gPictures) / sizeof(gPictures[0]));

bool cPicture::IsJpeg() const
{
    const size_t n = std::strlen(m_File);
    return n > 4 && std::strcmp(m_File + n - 4, ".jpg") == 0;
}
