/*
 * Implements the storage tests' objects: notes that write and read their text, a note placed in
 * fixed slots, and a class whose constructor throws. Static members let a test count loads and
 * request exceptions.
 */
#include "test_note.h"

#include "qel_exception.h"

#include <cstdlib>

QEL_DEFINE_CLASS(cTestNote, cObject, "cTestNote", idiSerializable, true)
QEL_DEFINE_CLASS(cTestPlain, cObject, "cTestPlain", 0, true)
QEL_DEFINE_CLASS(cTestSlotNote, cTestNote, "cTestSlotNote", idiSerializable, true)
QEL_DEFINE_CLASS(cTestUnmakeable, cObject, "cTestUnmakeable", 0, true)

int cTestNote::theLoads = 0;
bool cTestNote::theThrows = false;

namespace
{
const int kSlots = 2;
alignas(16) unsigned char gSlots[kSlots][sizeof(cTestSlotNote)];
bool gSlotUsed[kSlots] = {};
} // namespace

void* cTestSlotNote::operator new(size_t size)
{
    // A size larger than a slot ends the loop at once and reaches abort, as does finding both
    // slots taken; null is never returned.
    for (int i = 0; i < kSlots && size <= sizeof(gSlots[i]); i++)
        if (!gSlotUsed[i])
        {
            gSlotUsed[i] = true;
            return gSlots[i];
        }
    abort();
}

void cTestSlotNote::operator delete(void* block)
{
    for (int i = 0; i < kSlots; i++)
        if (block == gSlots[i])
            gSlotUsed[i] = false;
}

cTestUnmakeable::cTestUnmakeable()
{
    throw cException("test_note", 1, "cannot be made");
}

void cTestNote::Save(iIOStream* stream)
{
    int length = int(m_Text.size());
    stream->Write(&length, 4);
    stream->Write(m_Text.data(), length);
    // Thrown after the writes, so the caller has an open, used stream to give back.
    if (theThrows)
        throw cException("test_note", 2, "Save failed");
}

void cTestNote::Load(iIOStream* stream)
{
    // Counted before anything can throw, so a failed load counts too.
    theLoads++;
    int length = 0;
    stream->Read(&length, 4);
    // Lengths outside 1 to 4095 give an empty text, as does a failed read that leaves length at 0.
    m_Text.resize(length > 0 && length < 4096 ? length : 0);
    stream->Read(&m_Text[0], int(m_Text.size()));
    if (theThrows)
        throw cException("test_note", 3, "Load failed");
}
