// cPropertySheet: the properties of one object, in the order they were
// added, found by name without regard to the case of the letters a to z.
#pragma once

#include "qel_api.h"
#include "qel_array.h"
#include "qel_map.h"
#include "qel_property.h"

class QELAPI cPropertySheet : public cUnknown
{
public:
    cPropertySheet();
    virtual ~cPropertySheet();

    // The new property belongs to the sheet. A name whose key is already
    // present goes behind the earlier one, which lookups keep finding.
    cProperty* Add(int type, const cString& name, cObject* object, tPropertyAccessor getter, tPropertyAccessor setter);

    int GetLength() const { return m_Properties.GetLength(); }

    // By index, 0 .. GetLength() - 1.
    cProperty* GetProperty(int index) const { return m_Properties[index]; }
    const cString& GetName(int index) const { return m_Properties[index]->GetName(); }
    int GetType(int index) const { return m_Properties[index]->GetType(); }
    bool IsReadOnly(int index) const { return m_Properties[index]->IsReadOnly(); }
    void SetValue(int index, void* value) { m_Properties[index]->Write(value); }
    void GetValue(int index, void* value) { m_Properties[index]->Read(value); }

    // By name: -1, or nothing done, when there is no such property.
    int GetIndex(const cString& name) const;
    void SetValue(const cString& name, void* value);
    void GetValue(const cString& name, void* value);

private:
    static unsigned long keyOf(const cString& name);

    tArray<cProperty*> m_Properties;
    tMap<int> m_Index;
};
