/*
 * Ties a name and type to a getter and setter of one object and forwards untyped value pointers to
 * them; before Set there is no object, so Read and Write do nothing.
 */
#include "qel_property.h"

#include "qel_object.h"
#include "qel_stringtable.h"

cProperty::cProperty() : m_Object(nullptr), m_Getter(nullptr), m_Setter(nullptr), m_Type(ptString), m_EnumTable(nullptr)
{
}

cProperty::~cProperty()
{
    delete m_EnumTable;
}

void cProperty::Set(cObject* object, tPropertyAccessor getter, tPropertyAccessor setter, int type, const cString& name)
{
    m_Object = object;
    m_Getter = getter;
    m_Setter = setter;
    m_Type = type;
    m_Name = name;
    if (type == ptEnum)
    {
        // Keeps the same table object, so a pointer from GetEnumTable survives a repeated Set with
        // ptEnum.
        if (m_EnumTable)
            m_EnumTable->Clear();
        else
            m_EnumTable = new cStringTable;
    }
    else
    {
        delete m_EnumTable;
        m_EnumTable = nullptr;
    }
}

void cProperty::Read(void* value)
{
    if (m_Object && m_Getter)
        (m_Object->*m_Getter)(value);
}

void cProperty::Write(void* value)
{
    if (m_Object && m_Setter)
        (m_Object->*m_Setter)(value);
}
