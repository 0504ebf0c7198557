/*
 * Tests the run-time class descriptors, the interface masks and the reference counter of the
 * object library. Three small classes form a chain under cObject, and QEL_DEFINE_CLASS gives each
 * a descriptor with its base, its description, its own interface bits and a flag for whether
 * Create makes an object. The tests walk that chain through GetSuperID, IsOfType and Implements,
 * and compare the identifiers with the gCRC32 of the class names. cProbeDescriptor is built
 * without the macros, so a test can hand it a parent that is not constructed yet.
 */
#include "qel_blockcipher.h"
#include "qel_hash.h"
#include "qel_log.h"
#include "qel_namedobject.h"

#include "child_process.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace
{
// A small hierarchy of our own: a serializable base, a child that declares
// no interfaces and a grandchild that adds one.
class cTestBase : public cObject
{
    QEL_DECLARE_CLASS(cTestBase)
};

class cTestChild : public cTestBase
{
    QEL_DECLARE_CLASS(cTestChild)
};

class cTestGrandChild : public cTestChild
{
    QEL_DECLARE_CLASS(cTestGrandChild)
};
} // namespace

// cTestBase adds bit 64 and cTestGrandChild bit 128. cTestChild adds none, so the 64 it reports
// can only come from its parent. With the flag false, Create returns null for cTestBase.
QEL_DEFINE_CLASS(cTestBase, cObject, "test base", idiSerializable.GetMask(), false)
QEL_DEFINE_CLASS(cTestChild, cTestBase, "cTestChild", 0, true)
QEL_DEFINE_CLASS(cTestGrandChild, cTestChild, "cTestGrandChild", idiThread.GetMask(), true)

namespace
{
unsigned long idOf(const char* name)
{
    return static_cast<unsigned long>(gCRC32(name));
}
} // namespace

TEST(ClassDescriptor, LibraryRows)
{
    struct sRow
    {
        iClassDesc* m_Descriptor;
        const char* m_Name;
        const char* m_Description;
        const char* m_Base;
    };
    const sRow rows[] = {
        {cObject::Descriptor(), "cObject", "Base object", nullptr},
        {cNamedObject::Descriptor(), "cNamedObject", "cNamedObject", "cObject"},
        {cBlockCipher::Descriptor(), "cBlockCipher", "cBlockCipher", "cObject"},
        {cHash::Descriptor(), "cHash", "cHash", "cObject"},
    };
    for (const sRow& r : rows)
    {
        iClassDesc* d = r.m_Descriptor;
        EXPECT_STREQ(r.m_Name, d->GetClassNameA());
        EXPECT_STREQ(r.m_Description, d->GetClassDescription());
        EXPECT_EQ(idOf(r.m_Name), d->GetClassID()) << r.m_Name;
        EXPECT_EQ(r.m_Base ? idOf(r.m_Base) : 0ul, d->GetSuperID()) << r.m_Name;
        EXPECT_FLOAT_EQ(1.0f, d->GetVersion());
        EXPECT_EQ(nullptr, d->Create()) << r.m_Name;
        EXPECT_TRUE(d->GetInterfaceID() == cInterfaceID());
        // An empty mask asks for no bits, so even a class without interfaces implements it.
        EXPECT_TRUE(d->Implements(cInterfaceID()));
        EXPECT_FALSE(d->Implements(idiSerializable));
    }
    // The rows above compute the expected identifiers with gCRC32 itself, so a changed hash could
    // alter both sides alike; a literal notices it.
    EXPECT_EQ(0x782420B0ul, cObject::Descriptor()->GetClassID());
}

TEST(ClassDescriptor, ChainsOfTypesAndInterfaces)
{
    iClassDesc* base = cTestBase::Descriptor();
    iClassDesc* child = cTestChild::Descriptor();
    iClassDesc* grand = cTestGrandChild::Descriptor();

    EXPECT_EQ(idOf("cTestChild"), grand->GetSuperID());
    EXPECT_EQ(idOf("cTestBase"), child->GetSuperID());
    EXPECT_EQ(idOf("cObject"), base->GetSuperID());

    for (const char* ancestor : {"cTestGrandChild", "cTestChild", "cTestBase", "cObject"})
        EXPECT_TRUE(grand->IsOfType(idOf(ancestor))) << ancestor;
    EXPECT_FALSE(child->IsOfType(idOf("cTestGrandChild")));
    EXPECT_FALSE(grand->IsOfType(idOf("cNamedObject")));
    // cObject has 0 as its GetSuperID, which marks the end of the chain and must not count as a
    // type.
    EXPECT_FALSE(grand->IsOfType(0));

    // Bits of the parent come along, also when the child declares none.
    EXPECT_TRUE(child->Implements(idiSerializable));
    EXPECT_EQ(64ul, child->GetInterfaceID().GetMask());
    EXPECT_TRUE(grand->Implements(idiSerializable | idiThread));
    EXPECT_FALSE(base->Implements(idiThread));
    // Each requested bit has to be present: the grandchild has 64 + 128 = 192, the request is 64 +
    // 256 = 320, and they share only 64.
    EXPECT_FALSE(grand->Implements(idiSerializable | idiUpdate));
    EXPECT_TRUE(grand->Implements(cInterfaceID()));
}

namespace
{
// A descriptor with a parent of the test's choosing.
class cProbeDescriptor : public iClassDesc
{
public:
    cProbeDescriptor(iClassDesc* parent, const cInterfaceID& interfaces)
        : iClassDesc(parent, gCRC32("cProbe"), interfaces)
    {
    }
    cObject* Create() override { return nullptr; }
    const char* GetClassNameA() override { return "cProbe"; }
    const char* GetClassDescription() override { return "cProbe"; }
    float GetVersion() override { return 1.0f; }
};
} // namespace

// Descriptors are static objects of their source files, so a parent in
// another file may not be built yet when its child is: the child then takes
// nothing from the parent's storage, which holds no descriptor yet.
TEST(ClassDescriptor, ParentNotBuiltYetIsNotRead)
{
    alignas(cProbeDescriptor) unsigned char unbuilt[sizeof(cProbeDescriptor)];
    // With each byte at 0xff, a mask read from this storage would show up as extra bits beside the
    // 128 of idiThread.
    memset(unbuilt, 0xff, sizeof unbuilt);
    iClassDesc* parent = reinterpret_cast<iClassDesc*>(unbuilt);
    cProbeDescriptor child(parent, idiThread);
    EXPECT_EQ(idiThread.GetMask(), child.GetInterfaceID().GetMask());
    EXPECT_EQ(parent, child.GetParent());

    cProbeDescriptor grandChild(&child, idiUpdate);
    EXPECT_TRUE(grandChild.Implements(idiThread | idiUpdate)) << "a built parent passes its bits on";
}

TEST(ClassDescriptor, CreateMakesTheMostDerivedClass)
{
    cObject* o = cTestGrandChild::Descriptor()->Create();
    ASSERT_NE(nullptr, o);
    EXPECT_STREQ("cTestGrandChild", o->GetClassNameA());
    EXPECT_EQ(idOf("cTestGrandChild"), o->GetClassID());
    EXPECT_EQ(idOf("cTestChild"), o->GetSuperID());
    EXPECT_TRUE(o->IsOfType(idOf("cTestBase")));
    EXPECT_TRUE(o->Implements(idiThread));
    EXPECT_NE(nullptr, dynamic_cast<cTestGrandChild*>(o));
    delete o;
    EXPECT_EQ(nullptr, cTestBase::Descriptor()->Create());

    cNamedObject named;
    EXPECT_STREQ("cNamedObject", named.GetClassNameA());
    EXPECT_STREQ("cNamedObject", named.GetClassDescription());
    EXPECT_EQ(cNamedObject::Descriptor(), named.GetDescriptor());
}

TEST(InterfaceID, Operators)
{
    cInterfaceID a(8), b(32);
    EXPECT_TRUE((a | b) == cInterfaceID(40));
    EXPECT_TRUE((idiIOStream & idiInStream) == idiInStream);
    // The mask of idiIOStream is 56, while 8 | 32 gives 40: it carries the bit 16 besides those of
    // the two streams.
    EXPECT_TRUE(idiIOStream != (idiInStream | idiOutStream));
    cInterfaceID c(a);
    c |= b;
    EXPECT_EQ(40ul, c.GetMask());
    c &= cInterfaceID(32);
    EXPECT_EQ(32ul, c.GetMask());
    const cInterfaceID all[] = {idiChunkSys, idiClassDesc,    idiInStream, idiOutStream,
                                idiIOStream, idiSerializable, idiThread,   idiUpdate};
    const unsigned long bits[] = {1, 2, 8, 32, 56, 64, 128, 256};
    for (int i = 0; i < 8; i++)
        EXPECT_EQ(bits[i], all[i].GetMask());
}

// Release stops at 0 and does not delete the object, which is used again after two calls that
// return 0; whoever called new must delete it. The counts run 0, 0, 1, 2, 1, so the delete below
// meets a count of 1 and logs a line.
TEST(Unknown, CountsOnlyAndWarnsWhenDestroyedInUse)
{
    cNamedObject* o = new cNamedObject;
    EXPECT_EQ(0, o->Release());
    EXPECT_EQ(0, o->Release());
    EXPECT_EQ(1, o->AddRef());
    EXPECT_EQ(2, o->AddRef());
    EXPECT_EQ(1, o->Release());

    cLog::New("unknown.html");
    delete o;
    {
        cNamedObject unused; // count 0: no line
    }
    cLog::Delete();
    std::string log = gReadFile("unknown.html");
    const std::string line = "<Font Color=\"#0000FF\">Info      : </Font>m_RefCount > 0\r\n";
    size_t at = log.find(line);
    ASSERT_NE(std::string::npos, at);
    // Searching again from one character past the first hit finds a further copy of the line, so
    // this proves one warning for the deleted object and none for the unused one.
    EXPECT_EQ(std::string::npos, log.find(line, at + 1));
}
