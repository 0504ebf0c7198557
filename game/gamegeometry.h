// The one table of screen positions: the game hit-tests and draws from it,
// and the picture generator draws the pictures from it. Every box the game
// tests against the pointer, the places of the sprites drawn on them and
// every frame size live here, so what the player sees sits on what the game
// hit-tests. All values are pixels on the 640 x 480 screen. Plain
// constants, so that the native tools can include it.
#pragma once

struct cBox
{
    int m_X, m_Y, m_W, m_H;
    int Right() const { return m_X + m_W; }
    int Bottom() const { return m_Y + m_H; }
    double CentreX() const { return m_X + m_W * 0.5; }
    double CentreY() const { return m_Y + m_H * 0.5; }
};

struct cSpot
{
    int m_X, m_Y;
};

struct cSize
{
    int m_W, m_H;
};

constexpr cSize gScreen{640, 480};

// Title menu: the words, their highlight sprites (exactly the box), the dog.
constexpr cBox gMenuHelp{125, 313, 55, 31};
constexpr cBox gMenuHigh{385, 363, 109, 26};
constexpr cBox gMenuLeave{366, 390, 165, 37};
constexpr cBox gMenuStart{377, 173, 68, 29};
constexpr cSpot gPulldogAt{411, 202};
constexpr cSize gPulldogFrame{152, 160};
constexpr cBox gPulldogHover{427, 217, 122, 148};
constexpr cSize gLogoFrame{360, 110};
// Main02 flickers only the lamp light; it stays clear of every box above.
constexpr cBox gMenuLampGlow{0, 0, 360, 168};

// Loading picture, drawn on black.
constexpr cSpot gLoadingAt{200, 150};
constexpr cSize gLoadingFrame{240, 180};

// Help and high-score screens.
constexpr cBox gHelpBack{22, 413, 162, 56};
// The Back button's picture, and the one box that both lights it and
// takes its click: its plate is drawn inside that box.
constexpr cBox gScoresButton{466, 414, 163, 59};
constexpr cBox gScoresButtonClick{468, 421, 160, 57};
constexpr int gScoreRowY[5] = {110, 140, 170, 200, 230};
constexpr int gScoreNameX = 70;
constexpr int gScoreValueX = 240;

// Bitmap font: one glyph per frame, written 24 pixels apart.
constexpr int gGlyphCount = 49;
constexpr cSize gGlyphFrame{24, 34};

// Room: the incidents, their hit boxes and the sprites drawn over them.
constexpr cBox gPaintingBox{94, 0, 168, 149};
constexpr cBox gFlowersBox{355, 35, 183, 166};
// One pixel wider than the box, so every frame starts on a JPEG block (8 x 8)
// and no frame's block bleeds into its neighbour.
constexpr cSize gFlowersFrame{184, 166};
// Where a pour reaches the flowers: the heads, and clear of the fuse box.
constexpr cBox gFlowersWater{355, 35, 161, 166};
constexpr cBox gRadioBox{22, 68, 123, 168};
constexpr cBox gRadioSwitch{58, 150, 61, 61};
constexpr cBox gFuseBoxArea{517, 7, 93, 138};
constexpr cBox gFuseSwitch{545, 37, 48, 55};
constexpr cBox gCatHead{18, 295, 59, 39};
constexpr cBox gCatHeadLying{99, 330, 44, 40};
constexpr cSpot gCatAt{3, 295};
constexpr cSize gCatFrame{150, 95};
constexpr cBox gBowShelf{15, 10, 58, 67};
constexpr cBox gRackPlace1{474, 227, 65, 74};
constexpr cBox gRackPlace2{538, 155, 58, 86};
constexpr cBox gPerfumePlace{589, 320, 52, 83};
constexpr cBox gTableLive{186, 215, 239, 63};
constexpr cBox gTableTop{216, 206, 165, 56};
constexpr cSpot gScoreEnd{600, 425};
constexpr cSpot gClockEnd{600, 5};

// Dog: every piece shares one frame at one origin, except the howling head.
constexpr cSpot gDogAt{160, 0};
constexpr cSize gDogFrame{280, 276};
constexpr cSpot gHowlAt{194, 18};
constexpr cSize gHowlFrame{136, 150};
constexpr cBox gDogBody{187, 13, 196, 250};
constexpr cBox gDogFace{210, 63, 34, 37};
constexpr cSpot gBowOnDogAt{230, -15};
constexpr cBox gBowOnDog{230, -13, 58, 67};
constexpr cSize gBowFrame{58, 67};
constexpr cSpot gCloudsAt{100, -20};
constexpr cSize gCloudsFrame{330, 310};

// Tools in hand: frame size and hot spot (the pointer sits on this pixel).
struct cToolLook
{
    enum ETool
    {
        tlRazor,
        tlCan,
        tlSwatter,
        tlFlacon,
        tlCount
    };
    cSize m_Frame;
    cSpot m_HotSpot;
};
constexpr cToolLook gShaverLook{{56, 80}, {28, 1}};
constexpr cToolLook gCanLook{{130, 110}, {43, 46}};
constexpr cToolLook gSwatterLook{{130, 124}, {49, 20}};
constexpr cToolLook gFlaconLook{{50, 90}, {23, 38}};
constexpr cToolLook gScentLook{{200, 220}, {100, 110}};

// Tools lying in the room, frame 0 at these places, by cToolLook::ETool:
// on the rack's first and second place and on the perfume place.
constexpr cSpot gToolLying[cToolLook::tlCount][3] = {
    {{495, 230}, {557, 163}, {590, 325}},
    {{430, 227}, {480, 165}, {550, 320}},
    {{475, 220}, {535, 158}, {565, 310}},
    {{470, 205}, {540, 148}, {589, 320}},
};
constexpr const cBox* gToolPlaces[3] = {&gRackPlace1, &gRackPlace2, &gPerfumePlace};

// Small sprites.
constexpr cSize gFlyFrame{56, 67};
constexpr cSize gFlakeFrame{16, 16};
constexpr cSize gSparkFrame{32, 32};
