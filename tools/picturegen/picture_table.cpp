/*
 * Builds the table of pictures by joining two sources: the game's own list, expanded through
 * QEL_PICTURE_ROW, and the cArt constants, which add frame size, origin and drawing function. The
 * two meet by name at compile time, so the finished table needs no lookup or set-up at run time.
 */
#include "picture_table.h"

#include "effect_art.h"
#include "font_art.h"
#include "gamepictures.h"
#include "poodle_art.h"
#include "room_art.h"
#include "screen_art.h"
#include "tool_art.h"

#include <cstring>

namespace
{
// A value above 0xffffff, so it cannot clash with a real 0xRRGGBB key.
constexpr uint32_t gNone = cPicture::gOpaque;
constexpr cSpot gLocal{0, 0};
constexpr cSize gFull = gScreen;
constexpr cSize gSizeOf(const cBox& b)
{
    return {b.m_W, b.m_H};
}
constexpr cSpot gAt(const cBox& b)
{
    return {b.m_X, b.m_Y};
}

// The art of each picture of the game's table, by its sprite's name: the
// frame size, where the art's coordinates put each frame, and the drawing.
struct cArt
{
    // Size and origin have to suit the coordinates m_Draw paints in, otherwise the art is shifted
    // or cut off at the frame's edge.
    cSize m_Frame;
    cSpot m_Origin;
    void (*m_Draw)(cairo_t* cr, int frame);
};
constexpr cArt gSprLoadingArt{gLoadingFrame, gLocal, gDrawLoading};
constexpr cArt gSprMainScreenArt{gFull, gLocal, gDrawMainScreen};
// One box gives both the size and the origin here, so art drawn in screen coordinates fills
// exactly the part of the screen that the box covers.
constexpr cArt gSprMenuHelpArt{gSizeOf(gMenuHelp), gAt(gMenuHelp), gDrawMenuHelp};
constexpr cArt gSprMenuHighArt{gSizeOf(gMenuHigh), gAt(gMenuHigh), gDrawMenuHigh};
constexpr cArt gSprMenuLeaveArt{gSizeOf(gMenuLeave), gAt(gMenuLeave), gDrawMenuLeave};
constexpr cArt gSprLogoArt{gLogoFrame, gLocal, gDrawLogo};
constexpr cArt gSprMenuStartArt{gSizeOf(gMenuStart), gAt(gMenuStart), gDrawMenuStart};
constexpr cArt gSprPulldogArt{gPulldogFrame, gPulldogAt, gDrawPulldog};
constexpr cArt gSprMain02Art{gFull, gLocal, gDrawMain02};
constexpr cArt gSprHelpBackArt{gFull, gLocal, gDrawHelpBack};
constexpr cArt gSprHelpButtonArt{gSizeOf(gHelpBack), gAt(gHelpBack), gDrawHelpButton};
constexpr cArt gSprScoresBackArt{gFull, gLocal, gDrawScoresBack};
constexpr cArt gSprScoresButtonArt{gSizeOf(gScoresButton), gAt(gScoresButton), gDrawScoresButton};
// The dog sprites down to the wag share one frame and one origin. Head, body and tail drawn as
// separate pictures therefore line up when laid over each other.
constexpr cArt gSprElectroDogArt{gDogFrame, gDogAt, gDrawElectroDog};
constexpr cArt gSprHockenArt{gDogFrame, gDogAt, gDrawHocken};
constexpr cArt gSprHeadBaseArt{gDogFrame, gDogAt, gDrawHeadBase};
constexpr cArt gSprHeadRidgeArt{gDogFrame, gDogAt, gDrawHeadRidge};
constexpr cArt gSprBodyBaseArt{gDogFrame, gDogAt, gDrawBodyBase};
constexpr cArt gSprBodyRidgeArt{gDogFrame, gDogAt, gDrawBodyRidge};
constexpr cArt gSprBodyNakedArt{gDogFrame, gDogAt, gDrawBodyNaked};
constexpr cArt gSprHeadPantingArt{gDogFrame, gDogAt, gDrawHeadPanting};
constexpr cArt gSprGrowlArt{gDogFrame, gDogAt, gDrawGrowl};
constexpr cArt gSprPawingArt{gDogFrame, gDogAt, gDrawPawing};
constexpr cArt gSprCoughArt{gDogFrame, gDogAt, gDrawCough};
constexpr cArt gSprShakeArt{gDogFrame, gDogAt, gDrawShake};
constexpr cArt gSprTailFullArt{gDogFrame, gDogAt, gDrawTailFull};
constexpr cArt gSprTailNakedArt{gDogFrame, gDogAt, gDrawTailNaked};
constexpr cArt gSprWagArt{gDogFrame, gDogAt, gDrawWag};
// The howl has a frame and origin of its own, unlike the other dog sprites.
constexpr cArt gSprHeadHowlArt{gHowlFrame, gHowlAt, gDrawHeadHowl};
constexpr cArt gSprPlayBackArt{gFull, gLocal, gDrawPlayBack};
constexpr cArt gSprCloudsArt{gCloudsFrame, gCloudsAt, gDrawClouds};
constexpr cArt gSprFlowersArt{gFlowersFrame, gAt(gFlowersBox), gDrawFlowers};
// Tools take the frame size from their look and are drawn from 0, 0.
constexpr cArt gSprShaverArt{gShaverLook.m_Frame, gLocal, gDrawShaver};
constexpr cArt gSprCanArt{gCanLook.m_Frame, gLocal, gDrawCan};
constexpr cArt gSprSwatterArt{gSwatterLook.m_Frame, gLocal, gDrawSwatter};
constexpr cArt gSprPaintingArt{gSizeOf(gPaintingBox), gAt(gPaintingBox), gDrawPaintingCrooked};
constexpr cArt gSprRadioOnArt{gSizeOf(gRadioSwitch), gAt(gRadioSwitch), gDrawRadioOn};
constexpr cArt gSprCatArt{gCatFrame, gCatAt, gDrawCat};
constexpr cArt gSprFuseArt{gSizeOf(gFuseSwitch), gAt(gFuseSwitch), gDrawFuseBlown};
constexpr cArt gSprFontArt{gGlyphFrame, gLocal, gDrawGlyph};
constexpr cArt gSprFlyArt{gFlyFrame, gLocal, gDrawFly};
constexpr cArt gSprFlakesArt{gFlakeFrame, gLocal, gDrawFlake};
constexpr cArt gSprFlaconArt{gFlaconLook.m_Frame, gLocal, gDrawFlacon};
constexpr cArt gSprBowArt{gBowFrame, gLocal, gDrawBow};
constexpr cArt gSprScentArt{gScentLook.m_Frame, gLocal, gDrawScent};
constexpr cArt gSprSparksArt{gSparkFrame, gLocal, gDrawSpark};
constexpr cArt gSprProductInfoArt{gFull, gLocal, gDrawProductInfo};

// The game's colour key 0 means none.
#define QEL_PICTURE_ROW(name, cls, key, file, frames, refresh, beforeGame) \
    {file, frames, name##Art.m_Frame, name##Art.m_Origin, key ? uint32_t(key) : gNone, name##Art.m_Draw},
} // namespace

// Rows come out in the order of the game's list. The macro pastes Art onto each sprite name, so a
// new entry in that list does not compile until a constant of that name exists above.
const cPicture gPictures[] = {QEL_GAME_PICTURES(QEL_PICTURE_ROW)};
#undef QEL_PICTURE_ROW

// Counted here because the header declares the array without a size, so other files cannot use
// sizeof on it.
const int gPictureCount = int(sizeof(gPictures) / sizeof(gPictures[0]));

// The test is case sensitive and knows only this one spelling. The length check comes first so
// that the pointer never starts before the name: "a.jpg" has 5 characters and is compared from
// index 1.
bool cPicture::IsJpeg() const
{
    const size_t n = std::strlen(m_File);
    return n > 4 && std::strcmp(m_File + n - 4, ".jpg") == 0;
}
