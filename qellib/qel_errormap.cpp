/*
 * Searches the table from GetErrorTable in order, up to the entry with null text; unknown codes
 * share one buffer.
 */
#include "qel_errormap.h"

#include <cstdio>

namespace
{
char gUnknownText[128];
}

cErrorMap::~cErrorMap() {}

const char* cErrorMap::Lookup(unsigned long code)
{
    for (const sEntry* e = GetErrorTable(); e->m_Text; e++)
        if (e->m_Code == code)
            return e->m_Text;
    snprintf(gUnknownText, sizeof gUnknownText, "Unknown error code 0x%08lx", code);
    return gUnknownText;
}
