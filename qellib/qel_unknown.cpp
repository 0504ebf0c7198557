/*
 * Logs an object destroyed while still referenced; destruction goes ahead regardless.
 */
#include "qel_unknown.h"

#include "qel_log.h"

cUnknown::~cUnknown()
{
    if (m_RefCount > 0)
        trace(cString("m_RefCount > 0"));
}
