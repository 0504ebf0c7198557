/*
 * Keeps identifier and name pairs in one array and looks them up either way by scanning from the
 * front, so the earliest of duplicates wins.
 */
#include "qel_stringtable.h"

#include <cstring>

cStringTable::cStringTable() {}

cStringTable::~cStringTable() {}

void cStringTable::Add(int id, const cString& name)
{
    m_Entries.Add(sEntry{id, name});
}

void cStringTable::Clear()
{
    m_Entries.Clear(false);
}

const cString& cStringTable::GetNameByID(int id) const
{
    for (int i = 0; i < m_Entries.GetLength(); i++)
        if (m_Entries[i].m_ID == id)
            return m_Entries[i].m_Name;
    return cString::Zero();
}

int cStringTable::GetIDByName(const cString& name) const
{
    for (int i = 0; i < m_Entries.GetLength(); i++)
    {
        const cString& n = m_Entries[i].m_Name;
        // Comparing lengths and then bytes covers embedded NULs, where IsEqual would stop.
        if (n.GetLength() == name.GetLength() && memcmp(n.GetReadPtr(), name.GetReadPtr(), n.GetLength()) == 0)
            return m_Entries[i].m_ID;
    }
    return -1;
}

int cStringTable::GetIDByName(const cString& name)
{
    // The cast selects the const overload; without it this would call itself endlessly.
    return static_cast<const cStringTable*>(this)->GetIDByName(name);
}
