/*
 * Defines the constructor, which starts a surface unlocked, and the destructor.
 */
#include "surface.h"

cSurface::cSurface() : m_Locked(false) {}

cSurface::~cSurface() = default;
