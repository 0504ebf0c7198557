// iClassDesc: the class descriptor contract. Every class of the object model
// owns one static descriptor that tells its identifier (gCRC32 of the class
// name), its base class, its interface set, name, description and version,
// and that can make a new instance.
#pragma once

#include "qel_api.h"
#include "qel_interfaceid.h"

class cObject;

class QELAPI iClassDesc
{
public:
    // ORs the parent's current interface set into interfaces.
    iClassDesc(iClassDesc* parent, int classID, const cInterfaceID& interfaces);
    virtual ~iClassDesc();

    virtual cObject* Create() = 0;
    virtual const char* GetClassNameA() = 0;
    virtual const char* GetClassDescription() = 0;
    virtual float GetVersion() = 0;

    unsigned long GetClassID() const { return m_ClassID; }
    unsigned long GetSuperID() const;
    const cInterfaceID& GetInterfaceID() const { return m_InterfaceID; }
    iClassDesc* GetParent() const { return m_Parent; }
    // True for this class's identifier and those of all its ancestors.
    bool IsOfType(unsigned long classID) const;
    // True when every bit of interfaces is in the class's set.
    bool Implements(const cInterfaceID& interfaces) const;

private:
    unsigned long m_ClassID;
    cInterfaceID m_InterfaceID;
    iClassDesc* m_Parent;
};
