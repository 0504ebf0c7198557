// cHash: abstract base of hash functions.
#pragma once

#include "qel_object.h"

class QELAPI cHash : public cObject
{
    QEL_DECLARE_CLASS(cHash)

public:
    // Writes the digest of length bytes at data to digest.
    virtual void Compute(const unsigned char* data, int length, unsigned char* digest) = 0;
};
