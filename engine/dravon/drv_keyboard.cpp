/*
 * Defines iKeyboard's class entry, named "Keyboard", through the QEL_DEFINE_CLASS macro.
 */
#include "keyboard.h"

QEL_DEFINE_CLASS(iKeyboard, cObject, "Keyboard", 0, false)
