/*
 * Defines iMouse's class entry, named "Mouse", through the QEL_DEFINE_CLASS macro.
 */
#include "mouse.h"

QEL_DEFINE_CLASS(iMouse, cObject, "Mouse", 0, false)
