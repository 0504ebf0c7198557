/*
 * Supplies the root descriptor, which has no base and creates nothing, and a property sheet built
 * on demand. GetPropertySheet fills a new sheet through the virtual AddProperties, so derived
 * classes contribute; the destructor drops one reference through ReleasePropertySheet.
 */
#include "qel_object.h"

#include "qel_propertysheet.h"

cObject::cDescriptor::cDescriptor() : iClassDesc(nullptr, gCRC32("cObject"), cInterfaceID()) {}
cObject* cObject::cDescriptor::Create()
{
    return nullptr;
}
const char* cObject::cDescriptor::GetClassNameA()
{
    return "cObject";
}
const char* cObject::cDescriptor::GetClassDescription()
{
    return "Base object";
}
float cObject::cDescriptor::GetVersion()
{
    return 1.0f;
}

cObject::cDescriptor cObject::m_Descriptor;

iClassDesc* cObject::Descriptor()
{
    return &m_Descriptor;
}
iClassDesc* cObject::GetDescriptor() const
{
    return &m_Descriptor;
}

cObject::cObject() : m_PropertySheet(nullptr) {}

// Properties are added with their object's address, as in cNamedObject, so a shared sheet would
// still refer to the source.
cObject::cObject(const cObject&) : cUnknown(), m_PropertySheet(nullptr) {}

cObject& cObject::operator=(const cObject&)
{
    return *this;
}

cObject::~cObject()
{
    ReleasePropertySheet();
}

cPropertySheet* cObject::GetPropertySheet()
{
    if (!m_PropertySheet)
    {
        m_PropertySheet = new cPropertySheet;
        AddProperties(m_PropertySheet);
    }
    m_PropertySheet->AddRef();
    return m_PropertySheet;
}

void cObject::ReleasePropertySheet()
{
    if (!m_PropertySheet)
        return;
    if (m_PropertySheet->Release() == 0)
    {
        delete m_PropertySheet;
        // Null makes the next GetPropertySheet build a new sheet.
        m_PropertySheet = nullptr;
    }
}

void cObject::AddProperties(cPropertySheet*) {}
