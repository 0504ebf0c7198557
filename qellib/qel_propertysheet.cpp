/*
 * Stores the properties in an owning array and maps a case-folded checksum of each name to its
 * array position. Add fills both together, and access by name resolves the position first, then
 * goes through the by-index accessors.
 */
#include "qel_propertysheet.h"

#include "qel_crc.h"

// The map answers -1 for an absent key, which GetIndex passes on.
cPropertySheet::cPropertySheet() : m_Index(-1) {}

cPropertySheet::~cPropertySheet()
{
    for (int i = 0; i < m_Properties.GetLength(); i++)
        delete m_Properties[i];
}

// gCRC32 of the name with a to z in upper case.
unsigned long cPropertySheet::keyOf(const cString& name)
{
    cString upper(name);
    for (int i = 0; i < upper.GetLength(); i++)
        if (upper[i] >= 'a' && upper[i] <= 'z')
            upper[i] = char(upper[i] - 'a' + 'A');
    return static_cast<unsigned long>(gCRC32(upper.GetReadPtr(), upper.GetLength()));
}

cProperty* cPropertySheet::Add(int type, const cString& name, cObject* object, tPropertyAccessor getter,
                               tPropertyAccessor setter)
{
    cProperty* property = new cProperty;
    property->Set(object, getter, setter, type, name);
    m_Properties.Add(property);
    // Taken after the array grew: the first property gets index 0.
    m_Index.Add(keyOf(name), m_Properties.GetLength() - 1);
    return property;
}

int cPropertySheet::GetIndex(const cString& name) const
{
    return m_Index.Get(keyOf(name));
}

void cPropertySheet::SetValue(const cString& name, void* value)
{
    int index = GetIndex(name);
    if (index >= 0)
        SetValue(index, value);
}

void cPropertySheet::GetValue(const cString& name, void* value)
{
    int index = GetIndex(name);
    if (index >= 0)
        GetValue(index, value);
}
