// The order of the virtual operations that modules built against the
// library rely on: each documented operation must sit in its documented
// slot of the class's virtual table, read from the member pointer of the
// operation under this compiler's ABI. A new virtual operation inserted
// before a documented one moves it and fails here.
#include "qel_application.h"
#include "qel_chunksys.h"
#include "qel_classdesc.h"
#include "qel_errormap.h"
#include "qel_exitcallback.h"
#include "qel_object.h"
#include "qel_serializable.h"
#include "qel_stream.h"
#include "qel_thread.h"
#include "qel_update.h"
#include "win_checkbox.h"
#include "win_combobox.h"
#include "win_dialog.h"
#include "win_editbox.h"
#include "win_form.h"
#include "win_listbox.h"
#include "win_listview.h"
#include "win_pushbutton.h"
#include "win_radiobutton.h"
#include "win_slider.h"
#include "win_speedbutton.h"
#include "win_treeview.h"

#include "keyboard.h"
#include "mouse.h"
#include "sprite.h"
#include "surface.h"
#include "videodevice.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace
{
// The table entry a pointer to a virtual member function names: under the
// Itanium ABI its first word is 1 plus the entry's byte offset in the table.
template <class tPointer>
int entryOf(tPointer pointer)
{
    struct sRaw
    {
        uintptr_t m_Word;
        ptrdiff_t m_Adjust;
    } raw;
    static_assert(sizeof raw == sizeof pointer, "a member pointer of two words");
    memcpy(&raw, &pointer, sizeof raw);
    if ((raw.m_Word & 1) == 0)
        return -1; // not a virtual function
    return int((raw.m_Word - 1) / sizeof(void*));
}

// The description counts a virtual destructor as one slot; this ABI gives
// it two table entries (complete and deleting), so every slot after it sits
// one entry further.
int entryOfSlot(int slot, int destructorSlot)
{
    return destructorSlot >= 0 && slot > destructorSlot ? slot + 1 : slot;
}

struct sSlot
{
    const char* m_Name;
    int m_Entry;
    int m_Slot;
    int m_DestructorSlot;
};

// Operations that are protected or private are reached through a class that
// may name them.
struct cObjectAccess : cObject
{
    static int AddPropertiesEntry() { return entryOf(&cObjectAccess::AddProperties); }
};

class cThreadAccess : public iThread
{
    int Run() override { return 0; }

public:
    static int RunEntry() { return entryOf(&cThreadAccess::Run); }
};

#define QEL_SLOT(X, op, slot, destructor)              \
    {                                                  \
#X "::" #op, entryOf(&X::op), slot, destructor \
    }
#define QEL_WINDOW_SLOT(X, op, slot) QEL_SLOT(X, op, slot, 0)

const std::vector<sSlot>& documentedSlots()
{
    static const std::vector<sSlot> slots = {
        QEL_SLOT(cObject, GetDescriptor, 1, 0),
        {"cObject::AddProperties", cObjectAccess::AddPropertiesEntry(), 2, 0},
        QEL_SLOT(cApplication, GetDescriptor, 1, 0),
        QEL_SLOT(cApplication, Init, 3, 0),
        QEL_SLOT(cApplication, Run, 4, 0),
        QEL_SLOT(cApplication, Finish, 5, 0),
        QEL_SLOT(cExitCallBack, IsCritical, 1, 0),
        QEL_SLOT(cExitCallBack, OnExit, 2, 0),
        QEL_SLOT(cErrorMap, GetErrorTable, 1, 0),
        QEL_SLOT(iClassDesc, Create, 1, 0),
        QEL_SLOT(iClassDesc, GetClassNameA, 2, 0),
        QEL_SLOT(iClassDesc, GetClassDescription, 3, 0),
        QEL_SLOT(iClassDesc, GetVersion, 4, 0),
        QEL_SLOT(iThread, Terminate, 0, 1),
        {"iThread::Run", cThreadAccess::RunEntry(), 2, 1},
        QEL_SLOT(iUpdate, Update, 0, -1),
        QEL_SLOT(iSerializable, Save, 1, 0),
        QEL_SLOT(iSerializable, Load, 2, 0),
        QEL_SLOT(iInStream, Open, 1, 0),
        QEL_SLOT(iInStream, Close, 2, 0),
        QEL_SLOT(iIOStream, Open, 1, 0),
        QEL_SLOT(iChunkSys, Attach, 1, 0),

        QEL_WINDOW_SLOT(cWindow, GetDescriptor, 1),
        QEL_WINDOW_SLOT(cWindow, Destroy, 3),
        QEL_WINDOW_SLOT(cWindow, OnClose, 4),
        QEL_WINDOW_SLOT(cWindow, OnCreate, 5),
        QEL_WINDOW_SLOT(cWindow, OnInitDialog, 6),
        QEL_WINDOW_SLOT(cWindow, OnDestroy, 7),
        QEL_WINDOW_SLOT(cWindow, OnShow, 8),
        QEL_WINDOW_SLOT(cWindow, OnHide, 9),
        QEL_WINDOW_SLOT(cWindow, OnPaint, 10),
        QEL_WINDOW_SLOT(cWindow, OnMove, 11),
        QEL_WINDOW_SLOT(cWindow, OnResize, 12),
        QEL_WINDOW_SLOT(cWindow, OnWindowPosChanging, 13),
        QEL_WINDOW_SLOT(cWindow, OnGetMinMaxInfo, 14),
        QEL_WINDOW_SLOT(cWindow, OnChar, 15),
        QEL_WINDOW_SLOT(cWindow, OnSetFocus, 16),
        QEL_WINDOW_SLOT(cWindow, OnKillFocus, 17),
        QEL_WINDOW_SLOT(cWindow, OnDblClick, 18),
        QEL_WINDOW_SLOT(cWindow, OnMouseDown, 19),
        QEL_WINDOW_SLOT(cWindow, OnMouseMove, 20),
        QEL_WINDOW_SLOT(cWindow, OnMouseUp, 21),
        QEL_WINDOW_SLOT(cWindow, OnHorizontalScroll, 22),
        QEL_WINDOW_SLOT(cWindow, OnVerticalScroll, 23),
        QEL_WINDOW_SLOT(cWindow, OnScroll, 24),
        QEL_WINDOW_SLOT(cWindow, OnCommand, 25),
        QEL_WINDOW_SLOT(cWindow, OnNotify, 26),
        QEL_WINDOW_SLOT(cWindow, OnRoutedCommand, 27),
        QEL_WINDOW_SLOT(cWindow, OnRoutedNotify, 28),
        QEL_WINDOW_SLOT(cWindow, OnMessage, 29),
        QEL_WINDOW_SLOT(cWindow, CallDefaultProc, 30),
        QEL_WINDOW_SLOT(cWindow, MakeClassName, 31),
        QEL_WINDOW_SLOT(cWindow, ClassReg, 32),

        QEL_WINDOW_SLOT(cForm, OnClose, 4),
        QEL_WINDOW_SLOT(cForm, OnGetMinMaxInfo, 14),
        QEL_WINDOW_SLOT(cForm, MakeClassName, 31),
        QEL_WINDOW_SLOT(cForm, ClassReg, 32),
        QEL_WINDOW_SLOT(cForm, Create, 33),
        QEL_WINDOW_SLOT(cDialog, OnInitDialog, 6),
        QEL_WINDOW_SLOT(cDialog, OnCommand, 25),
        QEL_WINDOW_SLOT(cDialog, CallDefaultProc, 30),
        QEL_WINDOW_SLOT(cDialog, EndDialog, 33),
        QEL_WINDOW_SLOT(cDialog, OnCancel, 34),

        QEL_WINDOW_SLOT(cPushButton, OnRoutedCommand, 27),
        QEL_WINDOW_SLOT(cSpeedButton, OnRoutedCommand, 27),
        QEL_WINDOW_SLOT(cRadioButton, OnRoutedCommand, 27),
        QEL_WINDOW_SLOT(cCheckBox, OnRoutedCommand, 27),
        QEL_WINDOW_SLOT(cEditBox, OnRoutedCommand, 27),
        QEL_WINDOW_SLOT(cListBox, OnRoutedCommand, 27),
        QEL_WINDOW_SLOT(cComboBox, OnRoutedCommand, 27),
        QEL_WINDOW_SLOT(cSlider, OnScroll, 24),
        QEL_WINDOW_SLOT(cListView, OnRoutedNotify, 28),
        QEL_WINDOW_SLOT(cTreeView, OnRoutedNotify, 28),
        QEL_WINDOW_SLOT(cPushButton, ClassReg, 32),
        QEL_WINDOW_SLOT(cTreeView, ClassReg, 32),

        // The engine's devices: their operations follow cObject's.
        QEL_SLOT(iVideoDevice, Init, 3, 0),
        QEL_SLOT(iVideoDevice, Close, 4, 0),
        QEL_SLOT(iVideoDevice, GetWindow, 5, 0),
        QEL_SLOT(iVideoDevice, Flip, 6, 0),
        QEL_SLOT(iVideoDevice, GetSurface, 7, 0),
        QEL_SLOT(iVideoDevice, IsInactive, 8, 0),
        QEL_SLOT(iVideoDevice, GetPixelFormat, 9, 0),
    };
    return slots;
}

// Operations whose description fixes only their order (and, where it says
// so, that the first follows the destructor).
struct sOrder
{
    const char* m_Class;
    std::vector<int> m_Entries;
    int m_FirstEntry; // -1: any
};

const std::vector<sOrder>& documentedOrders()
{
    static const std::vector<sOrder> orders = {
        {"iInStream: Open, Close, ..., Read last",
         {entryOf(&iInStream::Open), entryOf(&iInStream::Close), entryOf(&iInStream::Read)},
         2},
        {"iOutStream: Write after the destructor", {entryOf(&iOutStream::Write)}, -1},
        {"iChunkSys",
         {entryOf(&iChunkSys::Attach), entryOf(&iChunkSys::Detach), entryOf(&iChunkSys::OpenChunk),
          entryOf(&iChunkSys::GoToRoot), entryOf(&iChunkSys::CreateChunk), entryOf(&iChunkSys::FindChunk),
          entryOf(&iChunkSys::BeginLookup), entryOf(&iChunkSys::AbortLookup)},
         2},
        {"cSprite",
         {entryOf(&cSprite::SetPixelFormat), entryOf(&cSprite::SetColorKey), entryOf(&cSprite::Draw),
          entryOf(&cSprite::CreateFrom)},
         -1},
        {"cSurface", {entryOf(&cSurface::FillRect), entryOf(&cSurface::Lock), entryOf(&cSurface::Unlock)}, -1},
        {"iMouse",
         {entryOf(&iMouse::Attach), entryOf(&iMouse::Close), entryOf(&iMouse::SetBounds), entryOf(&iMouse::NextEvent)},
         -1},
        {"iKeyboard", {entryOf(&iKeyboard::KeyPending), entryOf(&iKeyboard::ReadKey), entryOf(&iKeyboard::Reset)}, -1},
    };
    return orders;
}
} // namespace

TEST(Slots, EveryDocumentedOperationSitsInItsSlot)
{
    for (const sSlot& s : documentedSlots())
        EXPECT_EQ(entryOfSlot(s.m_Slot, s.m_DestructorSlot), s.m_Entry)
            << s.m_Name << " is documented in slot " << s.m_Slot;
}

TEST(Slots, OperationsKeepTheirDocumentedOrder)
{
    for (const sOrder& o : documentedOrders())
    {
        SCOPED_TRACE(o.m_Class);
        ASSERT_FALSE(o.m_Entries.empty());
        EXPECT_GE(o.m_Entries[0], 2) << "after the destructor's two entries";
        if (o.m_FirstEntry >= 0)
        {
            EXPECT_EQ(o.m_FirstEntry, o.m_Entries[0]);
        }
        for (size_t i = 1; i < o.m_Entries.size(); i++)
            EXPECT_LT(o.m_Entries[i - 1], o.m_Entries[i]) << "operation " << i;
    }
}

TEST(Slots, TheTableReaderSeesVirtualOperations)
{
    // A non-virtual member gives no table entry, so a documented operation
    // that lost its virtual would not pass for one in slot 0.
    EXPECT_EQ(-1, entryOf(&cWindow::GetHandle));
    EXPECT_EQ(2, entryOf(&cObject::GetDescriptor)) << "the destructor's two entries come first";
}
