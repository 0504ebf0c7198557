/*
 * Defines the class through its macro; cSprite supplies the behaviour.
 */
#include "pp_russiansprite.h"

QEL_DEFINE_CLASS(cRussianSprite, cSprite, "Colour-keyed sprite of several frames", 0, true)
