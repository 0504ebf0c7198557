// cObject: base of every class that can be described, created by identifier
// or given properties. Each class declares its descriptor with the two
// macros below:
//
//   class cThing : public cObject
//   {
//       QEL_DECLARE_CLASS(cThing)
//   public:
//       ...
//   };
//
//   QEL_DEFINE_CLASS(cThing, cObject, "A thing", 0, true)   // in the .cpp
//
// QEL_DEFINE_CLASS(X, Base, description, interfaces, creatable): the class
// identifier is gCRC32("X"), the version 1.0; Create makes a new X with its
// default constructor when creatable is true and gives null otherwise.
// Descriptor and GetDescriptor are defined beside the descriptor, so other
// modules reach it only through the exported functions of X.
#pragma once

#include "qel_api.h"
#include "qel_classdesc.h"
#include "qel_crc.h"
#include "qel_unknown.h"

class cPropertySheet;

#define QEL_DECLARE_CLASS(X)                                  \
public:                                                       \
    class cDescriptor : public iClassDesc                     \
    {                                                         \
    public:                                                   \
        explicit cDescriptor(const cInterfaceID& interfaces); \
        cObject* Create() override;                           \
        const char* GetClassNameA() override;                 \
        const char* GetClassDescription() override;           \
        float GetVersion() override;                          \
    };                                                        \
    static iClassDesc* Descriptor();                          \
    iClassDesc* GetDescriptor() const override;               \
                                                              \
private:                                                      \
    static cDescriptor m_Descriptor;

#define QEL_DEFINE_CLASS(X, Base, description, interfaces, creatable)                                         \
    X::cDescriptor::cDescriptor(const cInterfaceID& ids) : iClassDesc(Base::Descriptor(), gCRC32(#X), ids) {} \
    cObject* X::cDescriptor::Create()                                                                         \
    {                                                                                                         \
        return qelNewObject<X, creatable>();                                                                  \
    }                                                                                                         \
    const char* X::cDescriptor::GetClassNameA()                                                               \
    {                                                                                                         \
        return #X;                                                                                            \
    }                                                                                                         \
    const char* X::cDescriptor::GetClassDescription()                                                         \
    {                                                                                                         \
        return description;                                                                                   \
    }                                                                                                         \
    float X::cDescriptor::GetVersion()                                                                        \
    {                                                                                                         \
        return 1.0f;                                                                                          \
    }                                                                                                         \
    X::cDescriptor X::m_Descriptor{cInterfaceID(interfaces)};                                                 \
    iClassDesc* X::Descriptor()                                                                               \
    {                                                                                                         \
        return &m_Descriptor;                                                                                 \
    }                                                                                                         \
    iClassDesc* X::GetDescriptor() const                                                                      \
    {                                                                                                         \
        return &m_Descriptor;                                                                                 \
    }

// A new X for a descriptor's Create, or null for classes not made by name.
template <class X, bool creatable>
cObject* qelNewObject()
{
    if constexpr (creatable)
        return new X;
    else
        return nullptr;
}

class QELAPI cObject : public cUnknown
{
public:
    class cDescriptor : public iClassDesc
    {
    public:
        cDescriptor();
        cObject* Create() override;
        const char* GetClassNameA() override;
        const char* GetClassDescription() override;
        float GetVersion() override;
    };

    cObject();
    // A copy starts without a property sheet and never touches its source's.
    cObject(const cObject& other);
    cObject& operator=(const cObject& other);
    virtual ~cObject();

    virtual iClassDesc* GetDescriptor() const;
    static iClassDesc* Descriptor();

    // Forwarders to the descriptor of the most derived class.
    const char* GetClassNameA() const { return GetDescriptor()->GetClassNameA(); }
    const char* GetClassDescription() const { return GetDescriptor()->GetClassDescription(); }
    float GetVersion() const { return GetDescriptor()->GetVersion(); }
    unsigned long GetClassID() const { return GetDescriptor()->GetClassID(); }
    unsigned long GetSuperID() const { return GetDescriptor()->GetSuperID(); }
    const cInterfaceID& GetInterfaceID() const { return GetDescriptor()->GetInterfaceID(); }
    bool IsOfType(unsigned long classID) const { return GetDescriptor()->IsOfType(classID); }
    bool Implements(const cInterfaceID& interfaces) const { return GetDescriptor()->Implements(interfaces); }

    // Builds the sheet on the first request; every request adds a reference.
    cPropertySheet* GetPropertySheet();
    // Drops one reference; the sheet is deleted when none is left.
    void ReleasePropertySheet();

protected:
    // Adds the class's properties: an override calls its base's first.
    virtual void AddProperties(cPropertySheet* sheet);

private:
    cPropertySheet* m_PropertySheet;
    static cDescriptor m_Descriptor;
};
