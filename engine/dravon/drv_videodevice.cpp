/*
 * Invokes the class definition macro for iVideoDevice, with cObject as its second argument.
 */
#include "videodevice.h"

QEL_DEFINE_CLASS(iVideoDevice, cObject, "Video device", 0, false)
