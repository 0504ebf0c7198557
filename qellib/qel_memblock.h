// cMemoryBlock: a growable run of bytes on the heap, built by appending.
// The allocation is always exactly the length in use.
#pragma once

#include "qel_api.h"
#include "qel_unknown.h"

class QELAPI cMemoryBlock : public cUnknown
{
public:
    cMemoryBlock();
    cMemoryBlock(const void* data, int length);
    cMemoryBlock(const cMemoryBlock& other);
    cMemoryBlock& operator=(const cMemoryBlock& other);
    virtual ~cMemoryBlock();

    // Both throw cException "Out of memory" when the block cannot grow;
    // the block then stays as it was.
    void Add(const void* data, int length);
    void Add(const cMemoryBlock& other);

    int GetLength() const { return m_Length; }
    void* GetPtr() { return m_Data; }
    const void* GetReadPtr() const { return m_Data; }

private:
    bool grow(const void* data, int length);

    unsigned char* m_Data;
    int m_Length;
};
