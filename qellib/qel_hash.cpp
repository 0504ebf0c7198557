/*
 * Pairs with QEL_DECLARE_CLASS in cHash, whose Compute stays pure virtual.
 */
#include "qel_hash.h"

QEL_DEFINE_CLASS(cHash, cObject, "cHash", 0, false)
