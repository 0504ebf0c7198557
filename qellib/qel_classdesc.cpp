#include "qel_classdesc.h"

#include "qel_array.h"

const cInterfaceID idiChunkSys(1);
const cInterfaceID idiClassDesc(2);
const cInterfaceID idiInStream(8);
const cInterfaceID idiOutStream(32);
const cInterfaceID idiIOStream(8 | 16 | 32);
const cInterfaceID idiSerializable(64);
const cInterfaceID idiThread(128);
const cInterfaceID idiUpdate(256);

namespace
{
// The descriptors whose constructor has run and whose destructor has not.
// Descriptors are static objects, and between the source files of one module
// the order of their construction is the linker's: a parent found here holds
// its set, one not found has not been built yet and is not touched. Made on
// first use and never freed, so that it outlives every descriptor.
tArray<const iClassDesc*>& builtDescriptors()
{
    static tArray<const iClassDesc*>* built = new tArray<const iClassDesc*>;
    return *built;
}

int builtIndex(const iClassDesc* descriptor)
{
    const tArray<const iClassDesc*>& built = builtDescriptors();
    for (int i = 0; i < built.GetLength(); i++)
        if (built[i] == descriptor)
            return i;
    return -1;
}
} // namespace

iClassDesc::iClassDesc(iClassDesc* parent, int classID, const cInterfaceID& interfaces)
    : m_ClassID(static_cast<unsigned long>(classID)), m_InterfaceID(interfaces), m_Parent(parent)
{
    if (parent && builtIndex(parent) >= 0)
        m_InterfaceID |= parent->GetInterfaceID();
    builtDescriptors().Add(this);
}

iClassDesc::~iClassDesc()
{
    int index = builtIndex(this);
    if (index >= 0)
        builtDescriptors().DeleteIndex(index, 1);
}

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
