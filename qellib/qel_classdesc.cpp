#include "qel_classdesc.h"

const cInterfaceID idiChunkSys(1);
const cInterfaceID idiClassDesc(2);
const cInterfaceID idiInStream(8);
const cInterfaceID idiOutStream(32);
const cInterfaceID idiIOStream(8 | 16 | 32);
const cInterfaceID idiSerializable(64);
const cInterfaceID idiThread(128);
const cInterfaceID idiUpdate(256);

iClassDesc::iClassDesc(iClassDesc* parent, int classID, const cInterfaceID& interfaces)
    : m_ClassID(static_cast<unsigned long>(classID)), m_InterfaceID(interfaces), m_Parent(parent)
{
    if (parent)
        m_InterfaceID |= parent->GetInterfaceID();
}

iClassDesc::~iClassDesc() {}

unsigned long iClassDesc::GetSuperID() const
{
    return m_Parent ? m_Parent->GetClassID() : 0;
}

bool iClassDesc::IsOfType(unsigned long classID) const
{
    for (const iClassDesc* d = this; d; d = d->m_Parent)
        if (d->m_ClassID == classID)
            return true;
    return false;
}

bool iClassDesc::Implements(const cInterfaceID& interfaces) const
{
    return (m_InterfaceID & interfaces) == interfaces;
}
