// cErrorMap: base of tables that turn numeric error codes into texts. A
// derived class supplies the table; it ends with an entry whose text is null.
#pragma once

#include "qel_api.h"
#include "qel_unknown.h"

class QELAPI cErrorMap : public cUnknown
{
public:
    struct sEntry
    {
        unsigned long m_Code;
        const char* m_Text;
    };

    cErrorMap() {}
    virtual ~cErrorMap();
    virtual const sEntry* GetErrorTable() = 0;

    // The text of the code; for an unknown code a text in one static buffer
    // shared by all error maps, overwritten by the next such lookup.
    const char* Lookup(unsigned long code);
};
