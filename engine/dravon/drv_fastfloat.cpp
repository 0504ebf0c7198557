/*
 * Rounds floats to nearest while the object lives, then restores the earlier mode.
 */
#include "fastfloat.h"

#include <cfenv>

cFastFloat::cFastFloat() : m_SavedRounding(fegetround())
{
    fesetround(FE_TONEAREST);
}

cFastFloat::~cFastFloat()
{
    fesetround(m_SavedRounding);
}
