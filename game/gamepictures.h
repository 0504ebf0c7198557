// The game's 47 pictures, one row each: the display sprite's variable, the
// reader class, the colour key (0xRRGGBB, 0 for none), the file in the
// archive's gfx folder, the frames side by side in it, and whether the
// loading screen is drawn again after it. The game loads the sprites in this
// order and the product picture when the player leaves; the picture
// generator draws every row. Plain macros, so that the native tools can
// include it.
#pragma once

#define QEL_GAME_SPRITES(X)                                                             \
    X(gSprLoading, "cBmpSprite", 0, "loading.jpg", 1, true)                             \
    X(gSprMainScreen, "cBmpSprite", 0, "mainscreen.jpg", 1, false)                      \
    X(gSprMenuHelp, "cRussianSprite", 0, "MainHelp01.bmp", 2, false)                    \
    X(gSprMenuHigh, "cBmpSprite", 0, "MainHigh01.bmp", 1, false)                        \
    X(gSprMenuLeave, "cBmpSprite", 0, "MainLeave01.bmp", 1, false)                      \
    X(gSprLogo, "cRussianSprite", 0xff00ff, "Logo.bmp", 1, true)                        \
    X(gSprMenuStart, "cBmpSprite", 0, "MainStart01.bmp", 1, false)                      \
    X(gSprPulldog, "cRussianSprite", 0, "Pulldog.jpg", 3, false)                        \
    X(gSprMain02, "cBmpSprite", 0, "Main02.jpg", 1, true)                               \
    X(gSprHelpBack, "cBmpSprite", 0, "HelpBG.jpg", 1, false)                            \
    X(gSprHelpButton, "cBmpSprite", 0, "HelpBtn.jpg", 1, true)                          \
    X(gSprScoresBack, "cBmpSprite", 0, "scoresback.jpg", 1, false)                      \
    X(gSprScoresButton, "cBmpSprite", 0, "ScrBtn.bmp", 1, true)                         \
    X(gSprElectroDog, "cRussianSprite", 0x0000ff, "electrodog.bmp", 6, false)           \
    X(gSprHocken, "cRussianSprite", 0x0000ff, "poodle_hocken.bmp", 10, false)           \
    X(gSprHeadBase, "cRussianSprite", 0x0000ff, "poodle_head_base.bmp", 1, false)       \
    X(gSprHeadRidge, "cRussianSprite", 0x0000ff, "poodle_head_ridge.bmp", 1, true)      \
    X(gSprBodyBase, "cRussianSprite", 0x0000ff, "poodle_body_base.bmp", 1, false)       \
    X(gSprBodyRidge, "cRussianSprite", 0x0000ff, "poodle_body_ridge.bmp", 1, false)     \
    X(gSprBodyNaked, "cRussianSprite", 0x0000ff, "poodle_body_nekkid.bmp", 1, false)    \
    X(gSprHeadPanting, "cRussianSprite", 0x0000ff, "poodle_head_hecheln.bmp", 6, false) \
    X(gSprGrowl, "cRussianSprite", 0x0000ff, "poodle_knurren.bmp", 7, true)             \
    X(gSprPawing, "cRussianSprite", 0x0000ff, "poodle_pawing.bmp", 12, false)           \
    X(gSprCough, "cRussianSprite", 0x0000ff, "poodle_husten.bmp", 16, false)            \
    X(gSprShake, "cRussianSprite", 0x0000ff, "poodle_schutteln.bmp", 3, true)           \
    X(gSprTailFull, "cRussianSprite", 0x0000ff, "poodle_tailfull.bmp", 10, false)       \
    X(gSprTailNaked, "cRussianSprite", 0x0000ff, "poodle_tailnekkid.bmp", 10, false)    \
    X(gSprWag, "cRussianSprite", 0x0000ff, "poodle_wedeln.bmp", 10, false)              \
    X(gSprHeadHowl, "cRussianSprite", 0x0000ff, "poodle_head_howl.bmp", 9, true)        \
    X(gSprPlayBack, "cBmpSprite", 0, "playback.jpg", 1, false)                          \
    X(gSprClouds, "cRussianSprite", 0x0000ff, "wolken.bmp", 6, false)                   \
    X(gSprFlowers, "cRussianSprite", 0, "flowers.jpg", 5, true)                         \
    X(gSprShaver, "cRussianSprite", 0x0000ff, "shaver.bmp", 1, false)                   \
    X(gSprCan, "cRussianSprite", 0x0000ff, "kanne.bmp", 6, false)                       \
    X(gSprSwatter, "cRussianSprite", 0x0000ff, "swatter.bmp", 5, true)                  \
    X(gSprPainting, "cBmpSprite", 0, "painting.bmp", 1, false)                          \
    X(gSprRadioOn, "cBmpSprite", 0, "radioon.bmp", 1, false)                            \
    X(gSprCat, "cRussianSprite", 0, "cat.bmp", 2, true)                                 \
    X(gSprFuse, "cBmpSprite", 0, "sicherung.bmp", 1, true)                              \
    X(gSprFont, "cRussianSprite", 0xff00ff, "font.bmp", 49, false)                      \
    X(gSprFly, "cRussianSprite", 0x0000ff, "fly.bmp", 8, false)                         \
    X(gSprFlakes, "cRussianSprite", 0x0000ff, "flakes.bmp", 8, false)                   \
    X(gSprFlacon, "cRussianSprite", 0x0000ff, "flacon.bmp", 1, false)                   \
    X(gSprBow, "cRussianSprite", 0x0000ff, "schleife.bmp", 1, false)                    \
    X(gSprScent, "cRussianSprite", 0x0000ff, "duft.bmp", 10, false)                     \
    X(gSprSparks, "cRussianSprite", 0x0000ff, "sparks.bmp", 9, true)

// Shown once when the player leaves; not kept as a sprite.
#define QEL_GAME_PRODUCT_PICTURE(X) X(gSprProductInfo, "cBmpSprite", 0, "productinfo.jpg", 1, false)

#define QEL_GAME_PICTURES(X) QEL_GAME_SPRITES(X) QEL_GAME_PRODUCT_PICTURE(X)
