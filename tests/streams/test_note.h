// Objects for the storage tests: a note that stores its text (and throws
// from Save and Load on request), a note that reuses freed addresses, a plain object that stores nothing of its own and one whose
// construction throws.
#pragma once

#include "qel_object.h"
#include "qel_serializable.h"

#include <string>

class cTestNote : public cObject, public iSerializable
{
    QEL_DECLARE_CLASS(cTestNote)

public:
    void Save(iIOStream* stream) override;
    void Load(iIOStream* stream) override;

    std::string m_Text;
    static int theLoads;
    // Save and Load throw cException after using the stream.
    static bool theThrows;
};

// Made in the first free one of two fixed blocks, so a new one has the
// address of the last one destroyed.
class cTestSlotNote : public cTestNote
{
    QEL_DECLARE_CLASS(cTestSlotNote)

public:
    static void* operator new(size_t size);
    static void operator delete(void* block);
};

class cTestUnmakeable : public cObject
{
    QEL_DECLARE_CLASS(cTestUnmakeable)

public:
    cTestUnmakeable();
};

class cTestPlain : public cObject
{
    QEL_DECLARE_CLASS(cTestPlain)
};
