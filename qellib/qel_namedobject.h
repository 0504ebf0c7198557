// cNamedObject: an object with a name, published as the text property "Name".
#pragma once

#include "qel_object.h"
#include "qel_string.h"

class QELAPI cNamedObject : public cObject
{
    QEL_DECLARE_CLASS(cNamedObject)

public:
    cNamedObject();

    void SetName(const cString& name) { m_Name = name; }
    const cString& GetName() const { return m_Name; }

protected:
    void AddProperties(cPropertySheet* sheet) override;

private:
    void GetNameProperty(void* value);
    void SetNameProperty(void* value);

    cString m_Name;
};
