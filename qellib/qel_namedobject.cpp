/*
 * Gives an object a name, "Noname" until set, and publishes it through accessors that exchange a
 * cString by untyped pointer.
 */
#include "qel_namedobject.h"

#include "qel_propertysheet.h"

QEL_DEFINE_CLASS(cNamedObject, cObject, "cNamedObject", 0, false)

cNamedObject::cNamedObject() : m_Name("Noname") {}

void cNamedObject::AddProperties(cPropertySheet* sheet)
{
    // The base's properties come first, so "Name" follows them.
    cObject::AddProperties(sheet);
    sheet->Add(cProperty::ptString, "Name", this, qelAccessor(&cNamedObject::GetNameProperty),
               qelAccessor(&cNamedObject::SetNameProperty));
}

void cNamedObject::GetNameProperty(void* value)
{
    *static_cast<cString*>(value) = m_Name;
}

void cNamedObject::SetNameProperty(void* value)
{
    m_Name = *static_cast<cString*>(value);
}
