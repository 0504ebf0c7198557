/*
 * Supplies the class definition of cControl, derived from cObject.
 */
#include "win_control.h"

QEL_DEFINE_CLASS(cControl, cObject, "cControl", 0, false)
