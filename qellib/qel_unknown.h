// cUnknown: the reference-counted root of the object model. The count only
// counts; whoever holds the last reference decides on destruction.
#pragma once

#include "qel_api.h"

class QELAPI cUnknown
{
public:
    cUnknown() : m_RefCount(0) {}
    virtual ~cUnknown();

    int AddRef() { return ++m_RefCount; }
    int Release()
    {
        if (m_RefCount > 0)
            m_RefCount--;
        return m_RefCount;
    }

protected:
    int m_RefCount;
};
