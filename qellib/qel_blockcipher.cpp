/*
 * Enters the abstract cipher base into the object model under cObject.
 */
#include "qel_blockcipher.h"

QEL_DEFINE_CLASS(cBlockCipher, cObject, "cBlockCipher", 0, false)
