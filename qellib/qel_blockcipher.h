// cBlockCipher: abstract base of block ciphers.
#pragma once

#include "qel_object.h"

class QELAPI cBlockCipher : public cObject
{
    QEL_DECLARE_CLASS(cBlockCipher)

public:
    virtual void SetKey(const unsigned char* key, int length) = 0;
    // Both work in place on one block of the cipher's block size.
    virtual void EncryptBlock(unsigned char* block) = 0;
    virtual void DecryptBlock(unsigned char* block) = 0;
};
