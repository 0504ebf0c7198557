/*
 * Tests property sheets, through which an object's members are read and written by name or index,
 * and the properties and string tables that go with them. The first GetPropertySheet builds the
 * sheet through AddProperties; later requests share it, and each adds a reference that
 * ReleasePropertySheet gives back. cGadget supplies a sheet with awkward names and counts its
 * builds, so a test can tell a shared sheet from a new one.
 */
#include "qel_namedobject.h"
#include "qel_propertysheet.h"
#include "qel_stringtable.h"

#include <gtest/gtest.h>

namespace
{
// An object with a read-only counter, two names differing in case and two
// short names, and a count of sheet builds.
class cGadget : public cNamedObject
{
public:
    // Counter, Level and LEVEL all read this one member, so a value written through Level also
    // appears in Counter.
    int m_Value = 5;
    int m_Builds = 0;

    void GetValue(void* v) { *static_cast<int*>(v) = m_Value; }
    void SetValue(void* v) { m_Value = *static_cast<int*>(v); }

protected:
    void AddProperties(cPropertySheet* sheet) override
    {
        // The base adds its property first, which puts Name at index 0 and the five below at 1 to
        // 5; the tests rely on these indices.
        cNamedObject::AddProperties(sheet);
        m_Builds++;
        sheet->Add(1, "Counter", this, qelAccessor(&cGadget::GetValue), nullptr);
        sheet->Add(1, "Level", this, qelAccessor(&cGadget::GetValue), qelAccessor(&cGadget::SetValue));
        sheet->Add(1, "LEVEL", this, qelAccessor(&cGadget::GetValue), nullptr);
        sheet->Add(2, "ab", this, nullptr, nullptr);
        sheet->Add(3, "xy", this, nullptr, nullptr);
    }
};
} // namespace

TEST(PropertySheet, NamedObjectHasItsNameProperty)
{
    cNamedObject o;
    EXPECT_STREQ("Noname", o.GetName());
    cPropertySheet* sheet = o.GetPropertySheet();
    ASSERT_EQ(1, sheet->GetLength());
    EXPECT_STREQ("Name", sheet->GetName(0));
    EXPECT_EQ(10, sheet->GetType(0));
    EXPECT_FALSE(sheet->IsReadOnly(0));
    for (const char* name : {"name", "NAME", "Name", "nAmE"})
        EXPECT_EQ(0, sheet->GetIndex(name)) << name;
    EXPECT_EQ(-1, sheet->GetIndex("Names"));

    cString value;
    sheet->GetValue("name", &value);
    EXPECT_STREQ("Noname", value);
    cString renamed("Rex");
    sheet->SetValue("NAME", &renamed);
    EXPECT_STREQ("Rex", o.GetName());
    cString untouched("keep");
    sheet->GetValue("missing", &untouched);
    EXPECT_STREQ("keep", untouched);
    o.ReleasePropertySheet();
}

TEST(PropertySheet, IsBuiltOncePerLifetimeAndCounted)
{
    cGadget g;
    cPropertySheet* first = g.GetPropertySheet();
    EXPECT_EQ(first, g.GetPropertySheet());
    EXPECT_EQ(1, g.m_Builds);
    EXPECT_EQ(3, first->AddRef()); // two requests, plus this one
    first->Release();
    g.ReleasePropertySheet();
    g.ReleasePropertySheet();
    // The two releases took the count from 2 to 0, so this request builds a new sheet that starts
    // with one reference. The build count shows it, as a new sheet could get the old address.
    cPropertySheet* second = g.GetPropertySheet();
    EXPECT_EQ(2, g.m_Builds);
    EXPECT_EQ(2, second->AddRef());
    second->Release();
    // The destructor releases the last reference.
}

TEST(PropertySheet, CopiesDoNotShareTheSheet)
{
    cGadget* source = new cGadget;
    cPropertySheet* sheet = source->GetPropertySheet();
    {
        // Both copies are made while the source's sheet exists. Had they taken over its pointer,
        // their destructors would release a reference they never requested.
        cGadget copy(*source);
        cGadget assigned;
        assigned = *source;
    }
    // The copies are gone and the source's sheet still works.
    EXPECT_EQ(6, sheet->GetLength());
    source->ReleasePropertySheet();
    delete source;
}

TEST(PropertySheet, LookupsFindTheFirstOfEqualKeys)
{
    cGadget g;
    cPropertySheet* sheet = g.GetPropertySheet();
    ASSERT_EQ(6, sheet->GetLength());
    EXPECT_STREQ("Level", sheet->GetName(2));
    EXPECT_STREQ("LEVEL", sheet->GetName(3));
    // The lookup ignores case and stops at the first match, so LEVEL at index 3 is reached by
    // index only.
    EXPECT_EQ(2, sheet->GetIndex("level"));
    EXPECT_EQ(2, sheet->GetIndex("LEVEL"));
    // Names under four characters all have the key 0.
    EXPECT_EQ(4, sheet->GetIndex("xy"));
    EXPECT_EQ(4, sheet->GetIndex("zz"));
    EXPECT_EQ(4, sheet->GetIndex(""));
    EXPECT_EQ(3, sheet->GetType(5));
    g.ReleasePropertySheet();
}

TEST(PropertySheet, ReadOnlyAndAccessorlessPropertiesIgnoreWrites)
{
    cGadget g;
    cPropertySheet* sheet = g.GetPropertySheet();
    EXPECT_TRUE(sheet->IsReadOnly(1));
    int v = 42;
    sheet->SetValue("Counter", &v);
    EXPECT_EQ(5, g.m_Value);
    sheet->SetValue("Level", &v);
    EXPECT_EQ(42, g.m_Value);
    int read = 0;
    sheet->GetValue(1, &read);
    EXPECT_EQ(42, read);
    int none = -7;
    sheet->GetValue(4, &none); // no getter
    sheet->SetValue(4, &v);    // no setter
    EXPECT_EQ(-7, none);
    g.ReleasePropertySheet();
}

TEST(Property, EnumerationTableFollowsTheType)
{
    cProperty p;
    EXPECT_EQ(10, p.GetType());
    EXPECT_TRUE(p.IsReadOnly());
    EXPECT_EQ(nullptr, p.GetEnumTable());
    int unchanged = 3;
    p.Read(&unchanged); // no object
    EXPECT_EQ(3, unchanged);

    p.Set(nullptr, nullptr, nullptr, 9, "Mode");
    cStringTable* table = p.GetEnumTable();
    ASSERT_NE(nullptr, table);
    table->Add(1, "on");
    // Setting type 9 again keeps the table object but empties it: the pointer stays valid, the
    // entry "on" is gone. Type 4 below drops the table.
    p.Set(nullptr, nullptr, nullptr, 9, "Mode");
    EXPECT_EQ(table, p.GetEnumTable());
    EXPECT_EQ(0, table->GetLength());
    p.Set(nullptr, nullptr, nullptr, 4, "Mode");
    EXPECT_EQ(nullptr, p.GetEnumTable());
    EXPECT_STREQ("Mode", p.GetName());
}

TEST(StringTable, FindsExactNamesAndFirstIdentifiers)
{
    cStringTable t;
    t.Add(1, "Red");
    t.Add(2, "Green");
    t.Add(1, "Again");
    t.Add(3, "Red");
    ASSERT_EQ(4, t.GetLength());
    // GetID and GetName take an index, while the other two search from the front. Identifier 1
    // therefore gives Red from index 0, not Again from index 2, and Red gives 1, not 3.
    EXPECT_EQ(2, t.GetID(1));
    EXPECT_STREQ("Again", t.GetName(2));
    EXPECT_STREQ("Red", t.GetNameByID(1));
    EXPECT_EQ(1, t.GetIDByName("Red"));
    EXPECT_EQ(-1, t.GetIDByName("red"));
    EXPECT_EQ(-1, t.GetIDByName("Re"));
    // The result is a reference, so a failed search needs a string to refer to: 9 and 10 both get
    // the same empty one.
    const cString& absent = t.GetNameByID(9);
    EXPECT_TRUE(absent.IsEmpty());
    EXPECT_EQ(&absent, &t.GetNameByID(10));
    t.Clear();
    EXPECT_EQ(0, t.GetLength());
    EXPECT_EQ(-1, t.GetIDByName("Red"));
}
