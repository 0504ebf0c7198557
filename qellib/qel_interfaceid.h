// cInterfaceID: a set of interface bits. A class's set is the union of the
// bits of the interfaces it implements; the empty set is 0.
#pragma once

#include "qel_api.h"

class cInterfaceID
{
public:
    constexpr cInterfaceID() : m_Mask(0) {}
    constexpr cInterfaceID(unsigned long mask) : m_Mask(mask) {}

    unsigned long GetMask() const { return m_Mask; }

    bool operator==(const cInterfaceID& o) const { return m_Mask == o.m_Mask; }
    bool operator!=(const cInterfaceID& o) const { return m_Mask != o.m_Mask; }
    cInterfaceID& operator|=(const cInterfaceID& o)
    {
        m_Mask |= o.m_Mask;
        return *this;
    }
    cInterfaceID& operator&=(const cInterfaceID& o)
    {
        m_Mask &= o.m_Mask;
        return *this;
    }
    cInterfaceID operator|(const cInterfaceID& o) const { return cInterfaceID(m_Mask | o.m_Mask); }
    cInterfaceID operator&(const cInterfaceID& o) const { return cInterfaceID(m_Mask & o.m_Mask); }

private:
    unsigned long m_Mask;
};

extern QELAPI const cInterfaceID idiChunkSys;
extern QELAPI const cInterfaceID idiClassDesc;
extern QELAPI const cInterfaceID idiInStream;
extern QELAPI const cInterfaceID idiOutStream;
extern QELAPI const cInterfaceID idiIOStream;
extern QELAPI const cInterfaceID idiSerializable;
extern QELAPI const cInterfaceID idiThread;
extern QELAPI const cInterfaceID idiUpdate;
