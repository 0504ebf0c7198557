// The field layouts the description documents, field by field in its order,
// on this 32-bit platform. Protected fields are measured through a derived
// class; private ones by the words of an object whose state is known.
#include "qel_application.h"
#include "qel_array.h"
#include "qel_classdesc.h"
#include "qel_crc.h"
#include "qel_exception.h"
#include "qel_filename.h"
#include "qel_library.h"
#include "qel_log.h"
#include "qel_map.h"
#include "qel_memblock.h"
#include "qel_namedobject.h"
#include "qel_object.h"
#include "qel_property.h"
#include "qel_propertysheet.h"
#include "qel_registry.h"
#include "qel_scheduler.h"
#include "qel_streammanager.h"
#include "qel_string.h"
#include "qel_stringtable.h"
#include "qel_thread.h"
#include "qel_uniqueid.h"
#include "qel_url.h"
#include "win_dialog.h"
#include "win_form.h"
#include "win_menu.h"
#include "win_popupmenu.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

static_assert(sizeof(void*) == 4, "the documented layouts are those of the 32-bit build");

namespace
{
// One row of the comparison: the offset measured in a live object and the one documented, both in
// bytes from the start of the object.
struct sField
{
    const char* m_Name;
    int m_Offset;
    int m_Documented;
};

// Byte offset of a member inside the object it belongs to.
int offsetIn(const void* object, const void* member)
{
    // The cast to char pointers makes the difference count bytes and not elements.
    return int(static_cast<const char*>(member) - static_cast<const char*>(object));
}

// Reaches the protected fields of cWindow. Deriving from cDialog gives the same offsets, because
// cDialog adds no fields of its own: both classes are 72 bytes in the size table.
class cWindowFields : public cDialog
{
public:
    cString MakeClassName() override { return cString(); }
    void ClassReg() override {}
    std::vector<sField> Fields() const
    {
        // The first field sits at 12, right behind a cObject. The distances also fix the sizes:
        // m_Children spans 44 to 56, the 12 bytes of an array, and m_Hint has the 12 bytes from 60
        // to the end of cWindow at 72.
        return {
            {"cControl::m_Tag", offsetIn(this, &m_Tag), 12},
            {"cWindow::m_hWnd", offsetIn(this, &m_hWnd), 16},
            {"cWindow::m_hHint", offsetIn(this, &m_hHint), 20},
            {"cWindow::m_Parent", offsetIn(this, &m_Parent), 24},
            {"cWindow::m_SuperProc", offsetIn(this, &m_SuperProc), 28},
            {"cWindow::m_IconResource", offsetIn(this, &m_IconResource), 32},
            {"cWindow::m_ControlID", offsetIn(this, &m_ControlID), 36},
            {"cWindow::m_NextChildID", offsetIn(this, &m_NextChildID), 40},
            {"cWindow::m_Children", offsetIn(this, &m_Children), 44},
            {"cWindow::m_hInstance", offsetIn(this, &m_hInstance), 56},
            {"cWindow::m_Hint", offsetIn(this, &m_Hint), 60},
        };
    }
};

// The two sizes take 8 bytes each and start where cWindow ends: 72 + 8 + 8 gives the 88 documented
// for cForm.
class cFormFields : public cForm
{
public:
    std::vector<sField> Fields() const
    {
        return {
            {"cForm::m_MinSize", offsetIn(this, &m_MinSize), 72},
            {"cForm::m_MaxSize", offsetIn(this, &m_MaxSize), 80},
        };
    }
};

class cMenuFields : public cMenu
{
public:
    int MenuOffset() const { return offsetIn(this, &m_hMenu); }
};

class cPopupFields : public cPopupMenu
{
public:
    int MenuOffset() const { return offsetIn(this, &m_hMenu); }
};

// Adds nothing; it only gives the tests a class of their own to create a thread object from.
class cThreadFields : public iThread
{
};

// Word i of an object.
template <class T>
uintptr_t wordOf(const T& object, int i)
{
    // Copying with memcpy reads the word whatever type the field has. The index is not checked, so
    // i must stay below the size of T divided by 4.
    uintptr_t word;
    memcpy(&word, reinterpret_cast<const char*>(&object) + i * sizeof word, sizeof word);
    return word;
}

// Usable only where word i holds a pointer to zero-terminated text, since the result is read as
// such.
template <class T>
const char* textAt(const T& object, int i)
{
    return reinterpret_cast<const char*>(wordOf(object, i));
}
} // namespace

TEST(Layout, SizesOfTheDocumentedClasses)
{
    // Sizes alone would not notice two fields of equal size that changed places, which is what the
    // other tests are for. The sums follow the names: cRegistry is 8 for cUnknown, 4 for the root,
    // 4 for the current key and 12 for the stack, together 28. In cLog a layout takes 4 * 36 + 1 =
    // 145 bytes, so 8 + 7 * 145 = 1023, padded to 1024, and the file makes 1028.
    const struct
    {
        const char* m_Name;
        size_t m_Size;
        size_t m_Documented;
    } sizes[] = {
        {"cString: data, length, capacity", sizeof(cString), 12},
        {"tArray: data, length, capacity", sizeof(tArray<int>), 12},
        {"cUrl: one cString", sizeof(cUrl), 12},
        {"cException: message, line, source file", sizeof(cException), 12},
        {"cUnknown: table, m_RefCount", sizeof(cUnknown), 8},
        {"cObject: + m_PropertySheet", sizeof(cObject), 12},
        {"cNamedObject: + m_Name", sizeof(cNamedObject), 24},
        {"iClassDesc: table, class, interfaces, parent", sizeof(iClassDesc), 16},
        {"iThread: table, id, handle, status, request", sizeof(iThread), 20},
        {"cRegistry: cUnknown, root, current, key stack", sizeof(cRegistry), 28},
        {"cLibrary: cUnknown, handle, file name", sizeof(cLibrary), 24},
        {"cFileName: a cString, no fields of its own", sizeof(cFileName), 12},
        {"cUniqueID: 16 bytes", sizeof(cUniqueID), 16},
        {"tMap: default, 128 heads, nodes", sizeof(tMap<int>), 4 + 128 * 4 + 12},
        {"cMemoryBlock: cUnknown, data, length", sizeof(cMemoryBlock), 16},
        {"cLog: cUnknown, 7 layouts of four 36-byte texts and a flag, file", sizeof(cLog), 1028},
        {"cStringTable: cUnknown, entries", sizeof(cStringTable), 20},
        {"cProperty: cUnknown, object, getter, setter, type, name, enum table", sizeof(cProperty), 48},
        {"cPropertySheet: cUnknown, properties, index", sizeof(cPropertySheet), 8 + 12 + 528},
        {"cScheduler: cUnknown only", sizeof(cScheduler), 8},
        {"cStreamManager: cUnknown, archives", sizeof(cStreamManager), 20},
        {"cApplication: cObject and its 17 fields", sizeof(cApplication), 140},
        {"cControl: cObject, m_Tag", sizeof(cControl), 16},
        {"cWindow", sizeof(cWindow), 72},
        {"cDialog adds no fields", sizeof(cDialog), 72},
        {"cForm: + two sizes", sizeof(cForm), 88},
        {"cMenu: cControl, m_hMenu", sizeof(cMenu), 20},
        {"cPopupMenu: cControl, m_hMenu", sizeof(cPopupMenu), 20},
        {"tPoint<int>", sizeof(tPoint<int>), 8},
        {"tSize<int>", sizeof(tSize<int>), 8},
        {"tRect<int>", sizeof(tRect<int>), 16},
    };
    for (const auto& s : sizes)
        EXPECT_EQ(s.m_Documented, s.m_Size) << s.m_Name;
}

TEST(Layout, ToolkitFieldsInTheirDocumentedOrder)
{
    std::vector<sField> fields = cWindowFields().Fields();
    // The temporary form is gone once Fields() has returned, but the rows hold only numbers and
    // literals, so they outlive it.
    for (const sField& f : cFormFields().Fields())
        fields.push_back(f);
    // Both menu classes put the handle right behind cControl, which is 16 bytes long.
    fields.push_back({"cMenu::m_hMenu", cMenuFields().MenuOffset(), 16});
    fields.push_back({"cPopupMenu::m_hMenu", cPopupFields().MenuOffset(), 16});
    for (const sField& f : fields)
        EXPECT_EQ(f.m_Documented, f.m_Offset) << f.m_Name;
}

TEST(Layout, ValueTypesHoldTheirFieldsInOrder)
{
    cString text("abcd");
    // Compares the pointers themselves, so a word that points to an equal text elsewhere would not
    // pass.
    EXPECT_EQ(text.GetReadPtr(), textAt(text, 0)) << "cString::m_Data";
    EXPECT_EQ(4u, wordOf(text, 1)) << "cString::m_Length";
    // Compared with what the object reports, since the capacity chosen for a text is not fixed
    // here.
    EXPECT_EQ(uintptr_t(text.GetCapacity()), wordOf(text, 2)) << "cString::m_Capacity";

    tArray<int> numbers;
    numbers.Add(5);
    EXPECT_EQ(5, *reinterpret_cast<const int*>(wordOf(numbers, 0))) << "tArray data";
    EXPECT_EQ(1u, wordOf(numbers, 1)) << "tArray length";
    // The first Add reserves room for 6 elements, so this line also pins down how the array grows
    // from empty.
    EXPECT_EQ(6u, wordOf(numbers, 2)) << "tArray capacity";

    cException failure("layout.cpp", 77, "the message");
    // The texts are compared by content here, so the exception is free to keep copies or the given
    // pointers.
    EXPECT_STREQ("the message", textAt(failure, 0)) << "cException::m_Message";
    EXPECT_EQ(77u, wordOf(failure, 1)) << "cException::m_Line";
    EXPECT_STREQ("layout.cpp", textAt(failure, 2)) << "cException::m_SourceFile";

    tRect<int> rect(1, 2, 3, 4);
    EXPECT_EQ((std::vector<uintptr_t>{1, 2, 3, 4}),
              (std::vector<uintptr_t>{wordOf(rect, 0), wordOf(rect, 1), wordOf(rect, 2), wordOf(rect, 3)}))
        << "left, top, right, bottom";
}

TEST(Layout, ObjectsHoldTheirFieldsInOrder)
{
    const iClassDesc* window = cWindow::Descriptor();
    // Word 0 is the table of virtual functions, so the fields count from 1. The class ID is the
    // CRC of the class name, and the interface word is 0 for cWindow.
    EXPECT_EQ(unsigned(gCRC32("cWindow")), wordOf(*window, 1)) << "iClassDesc::m_ClassID";
    EXPECT_EQ(0u, wordOf(*window, 2)) << "iClassDesc::m_InterfaceID";
    EXPECT_EQ(reinterpret_cast<uintptr_t>(cControl::Descriptor()), wordOf(*window, 3)) << "iClassDesc::m_Parent";

    cNamedObject named;
    // cObject fills words 0 to 2, so word 3 is the first word of the name, its data pointer. A new
    // object is called "Noname".
    EXPECT_STREQ("Noname", textAt(named, 3)) << "cNamedObject::m_Name after cObject";

    cRegistry registry(HKEY_CURRENT_USER);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(HKEY_CURRENT_USER), wordOf(registry, 2)) << "cRegistry::m_Root";
    EXPECT_EQ(reinterpret_cast<uintptr_t>(HKEY_CURRENT_USER), wordOf(registry, 3)) << "cRegistry::m_Current";
    // The stack starts at word 4 with its data pointer, so word 5 is its length. It is 1 because
    // the root is pushed on construction.
    EXPECT_EQ(1u, wordOf(registry, 5)) << "cRegistry::m_KeyStack holds the root";

    cLibrary library;
    EXPECT_EQ(0u, wordOf(library, 2)) << "cLibrary::m_Handle";
    // The file name takes words 3 to 5, and the middle one is its length.
    EXPECT_EQ(0u, wordOf(library, 4)) << "cLibrary::m_FileName, empty";

    cThreadFields thread;
    // Called before Start, this only raises the request flag: the id and handle stay 0 and the
    // status stays tsCreated. The flag is set so that its word has a known value other than 0.
    thread.Terminate();
    EXPECT_EQ(0u, wordOf(thread, 1)) << "iThread::m_ThreadID before Start";
    EXPECT_EQ(0u, wordOf(thread, 2)) << "iThread::m_Handle before Start";
    EXPECT_EQ(unsigned(iThread::tsCreated), wordOf(thread, 3)) << "iThread::m_Status";
    // The flag is a single byte, and the other three bytes of the word are padding with no defined
    // content, so they are masked out.
    EXPECT_EQ(1u, wordOf(thread, 4) & 0xFF) << "iThread::m_TerminateRequest";
}
