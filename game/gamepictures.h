// The game's 47 pictures, one row each: the display sprite's variable, the
// reader class, the colour key (0xRRGGBB, 0 for none), the file in the
// archive's gfx folder, the frames side by side in it, whether the loading
// screen is drawn again after it, and whether a screen before the first game
// shows it (the loading screen, the title, help and high scores). The game
// makes the sprites in this order; it reads those shown before the first
// game while the loading screen shows and the others on a loading thread
// after it, in their order, and the product picture when the player leaves.
// The picture generator draws every row. Plain macros, so that the native
// tools can include it.
#pragma once

#define QEL_GAME_SPRITES(X)                                                                    \
    X(gSprLoading, "cBmpSprite", 0, "loading.jpg", 1, true, true)                              \
    X(gSprMainScreen, "cBmpSprite", 0, "mainscreen.jpg", 1, false, true)                       \
    X(gSprMenuHelp, "cRussianSprite", 0, "MainHelp01.bmp", 2, false, true)                     \
    X(gSprMenuHigh, "cBmpSprite", 0, "MainHigh01.bmp", 1, false, true)                         \
    X(gSprMenuLeave, "cBmpSprite", 0, "MainLeave01.bmp", 1, false, true)                       \
    X(gSprLogo, "cRussianSprite", 0xff00ff, "Logo.bmp", 1, true, true)                         \
    X(gSprMenuStart, "cBmpSprite", 0, "MainStart01.bmp", 1, false, true)                       \
    X(gSprPulldog, "cRussianSprite", 0, "Pulldog.jpg", 3, false, true)                         \
    X(gSprMain02, "cBmpSprite", 0, "Main02.jpg", 1, true, true)                                \
    X(gSprHelpBack, "cBmpSprite", 0, "HelpBG.jpg", 1, false, true)                             \
    X(gSprHelpButton, "cBmpSprite", 0, "HelpBtn.jpg", 1, true, true)                           \
    X(gSprScoresBack, "cBmpSprite", 0, "scoresback.jpg", 1, false, true)                       \
    X(gSprScoresButton, "cBmpSprite", 0, "ScrBtn.bmp", 1, true, true)                          \
    X(gSprElectroDog, "cRussianSprite", 0x0000ff, "electrodog.bmp", 6, false, false)           \
    X(gSprHocken, "cRussianSprite", 0x0000ff, "poodle_hocken.bmp", 10, false, false)           \
    X(gSprHeadBase, "cRussianSprite", 0x0000ff, "poodle_head_base.bmp", 1, false, false)       \
    X(gSprHeadRidge, "cRussianSprite", 0x0000ff, "poodle_head_ridge.bmp", 1, true, false)      \
    X(gSprBodyBase, "cRussianSprite", 0x0000ff, "poodle_body_base.bmp", 1, false, false)       \
    X(gSprBodyRidge, "cRussianSprite", 0x0000ff, "poodle_body_ridge.bmp", 1, false, false)     \
    X(gSprBodyNaked, "cRussianSprite", 0x0000ff, "poodle_body_nekkid.bmp", 1, false, false)    \
    X(gSprHeadPanting, "cRussianSprite", 0x0000ff, "poodle_head_hecheln.bmp", 6, false, false) \
    X(gSprGrowl, "cRussianSprite", 0x0000ff, "poodle_knurren.bmp", 7, true, false)             \
    X(gSprPawing, "cRussianSprite", 0x0000ff, "poodle_pawing.bmp", 12, false, false)           \
    X(gSprCough, "cRussianSprite", 0x0000ff, "poodle_husten.bmp", 16, false, false)            \
    X(gSprShake, "cRussianSprite", 0x0000ff, "poodle_schutteln.bmp", 3, true, false)           \
    X(gSprTailFull, "cRussianSprite", 0x0000ff, "poodle_tailfull.bmp", 10, false, false)       \
    X(gSprTailNaked, "cRussianSprite", 0x0000ff, "poodle_tailnekkid.bmp", 10, false, false)    \
    X(gSprWag, "cRussianSprite", 0x0000ff, "poodle_wedeln.bmp", 10, false, false)              \
    X(gSprHeadHowl, "cRussianSprite", 0x0000ff, "poodle_head_howl.bmp", 9, true, false)        \
    X(gSprPlayBack, "cBmpSprite", 0, "playback.jpg", 1, false, false)                          \
    X(gSprClouds, "cRussianSprite", 0x0000ff, "wolken.bmp", 6, false, false)                   \
    X(gSprFlowers, "cRussianSprite", 0, "flowers.jpg", 5, true, false)                         \
    X(gSprShaver, "cRussianSprite", 0x0000ff, "shaver.bmp", 1, false, true)                    \
    X(gSprCan, "cRussianSprite", 0x0000ff, "kanne.bmp", 6, false, false)                       \
    X(gSprSwatter, "cRussianSprite", 0x0000ff, "swatter.bmp", 5, true, false)                  \
    X(gSprPainting, "cBmpSprite", 0, "painting.bmp", 1, false, false)                          \
    X(gSprRadioOn, "cBmpSprite", 0, "radioon.bmp", 1, false, false)                            \
    X(gSprCat, "cRussianSprite", 0, "cat.bmp", 2, true, false)                                 \
    X(gSprFuse, "cBmpSprite", 0, "sicherung.bmp", 1, true, false)                              \
    X(gSprFont, "cRussianSprite", 0xff00ff, "font.bmp", 49, false, true)                       \
    X(gSprFly, "cRussianSprite", 0x0000ff, "fly.bmp", 8, false, false)                         \
    X(gSprFlakes, "cRussianSprite", 0x0000ff, "flakes.bmp", 8, false, false)                   \
    X(gSprFlacon, "cRussianSprite", 0x0000ff, "flacon.bmp", 1, false, false)                   \
    X(gSprBow, "cRussianSprite", 0x0000ff, "schleife.bmp", 1, false, true)                     \
    X(gSprScent, "cRussianSprite", 0x0000ff, "duft.bmp", 10, false, false)                     \
    X(gSprSparks, "cRussianSprite", 0x0000ff, "sparks.bmp", 9, true, false)

// Shown once when the player leaves; not kept as a sprite.
#define QEL_GAME_PRODUCT_PICTURE(X) X(gSprProductInfo, "cBmpSprite", 0, "productinfo.jpg", 1, false, false)

#define QEL_GAME_PICTURES(X) QEL_GAME_SPRITES(X) QEL_GAME_PRODUCT_PICTURE(X)
