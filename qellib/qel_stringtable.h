// cStringTable: identifiers with names, in the order they were added; the
// allowed values of an enumeration property.
#pragma once

#include "qel_api.h"
#include "qel_array.h"
#include "qel_string.h"
#include "qel_unknown.h"

class QELAPI cStringTable : public cUnknown
{
public:
    cStringTable();
    virtual ~cStringTable();

    void Add(int id, const cString& name);
    void Clear();

    int GetLength() const { return m_Entries.GetLength(); }
    const cString& GetName(int index) const { return m_Entries[index].m_Name; }
    int GetID(int index) const { return m_Entries[index].m_ID; }

    // The first entry's name for id, or the shared empty string.
    const cString& GetNameByID(int id) const;
    // The first entry whose name equals name exactly (case matters), or -1.
    int GetIDByName(const cString& name) const;
    // The first interface's form, without const.
    int GetIDByName(const cString& name);

private:
    struct sEntry
    {
        int m_ID;
        cString m_Name;
    };

    tArray<sEntry> m_Entries;
};
