// cProperty: one named, typed value of an object, read and written through
// a getter and a setter member function of the owning object. Values travel
// as untyped pointers to a value of the property's type.
#pragma once

#include "qel_api.h"
#include "qel_string.h"
#include "qel_unknown.h"

class cObject;
class cStringTable;

// A getter copies the value into *value; a setter takes it from there.
typedef void (cObject::*tPropertyAccessor)(void* value);

// Converts a member function of a class derived from cObject.
template <class X>
tPropertyAccessor qelAccessor(void (X::*accessor)(void*))
{
    return static_cast<tPropertyAccessor>(accessor);
}

class QELAPI cProperty : public cUnknown
{
public:
    enum
    {
        ptEnum = 9,
        ptString = 10
    };

    cProperty();
    virtual ~cProperty();

    // Stores all five; type 9 gets an empty enumeration table (an existing
    // one is emptied), any other type loses its table.
    void Set(cObject* object, tPropertyAccessor getter, tPropertyAccessor setter, int type, const cString& name);

    bool IsReadOnly() const { return m_Setter == nullptr; }
    const cString& GetName() const { return m_Name; }
    int GetType() const { return m_Type; }
    cStringTable* GetEnumTable() const { return m_EnumTable; }

    void Read(void* value);
    void Write(void* value);

private:
    cObject* m_Object;
    tPropertyAccessor m_Getter;
    tPropertyAccessor m_Setter;
    int m_Type;
    cString m_Name;
    cStringTable* m_EnumTable;
};
