/*
 * Turns item and selection calls into LB_ messages to its own window, which Create must have made
 * first. QEL_REQUIRE turns an LB_ERR answer into an exception, except in FindItem and GetItemData,
 * which return it. Notifications come back through OnRoutedCommand, which fires the matching
 * event.
 */
#include "win_listbox.h"

#include "win_check.h"

QEL_DEFINE_SYSTEM_WINDOW(cListBox, "LISTBOX", "cListBox")

cListBox::cListBox()
{
    ClassReg();
}

void cListBox::Create(int x, int y, int width, int height, bool singleSelection, bool sorted, bool clientEdge)
{
    // The style chosen here decides which selection methods work later, as the system answers
    // LB_ERR to a selection message meant for the other kind of box.
    unsigned long style = WS_VISIBLE | LBS_NOTIFY | (singleSelection ? 0 : LBS_MULTIPLESEL) | (sorted ? LBS_SORT : 0);
    InternalCreate(cString(), style, clientEdge ? WS_EX_CLIENTEDGE : 0, x, y, width, height);
}

// In a sorted box the index is the sorted place, not the end: adding "b" to "a" and "c" returns 1.
// Later additions can shift it.
int cListBox::AddItem(const cString& text)
{
    int index = SendMessageA(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.GetReadPtr()));
    QEL_REQUIRE(index != LB_ERR && index != LB_ERRSPACE, "Could not add item to listbox");
    return index;
}

// The text goes exactly where asked, even in a sorted box; index -1 appends it.
int cListBox::InsertItem(const cString& text, int index)
{
    int at = SendMessageA(LB_INSERTSTRING, index, reinterpret_cast<LPARAM>(text.GetReadPtr()));
    QEL_REQUIRE(at != LB_ERR && at != LB_ERRSPACE, "Could not insert item into listbox");
    return at;
}

// Later items move down by one, so several are best removed from the highest index to the lowest.
void cListBox::RemoveItem(int index)
{
    QEL_REQUIRE(SendMessageA(LB_DELETESTRING, index, 0) != LB_ERR, "Could not remove item from listbox");
}

void cListBox::Clear()
{
    SendMessageA(LB_RESETCONTENT, 0, 0);
}

cString cListBox::GetItem(int index)
{
    // LB_GETTEXT takes no buffer size, so the length has to be known before the text is fetched.
    int length = SendMessageA(LB_GETTEXTLEN, index, 0);
    QEL_REQUIRE(length != LB_ERR, "Could not retrieve listbox item length");
    cString text;
    text.AssureSize(length);
    QEL_REQUIRE(SendMessageA(LB_GETTEXT, index, reinterpret_cast<LPARAM>(text.GetPtr())) != LB_ERR,
                "Could not retrieve listbox item");
    text.Refresh();
    return text;
}

int cListBox::FindItem(const cString& text, bool exact)
{
    // Finding nothing is an ordinary answer: LB_ERR is -1 and is returned, not thrown.
    return SendMessageA(exact ? LB_FINDSTRINGEXACT : LB_FINDSTRING, static_cast<WPARAM>(-1),
                        reinterpret_cast<LPARAM>(text.GetReadPtr()));
}

int cListBox::GetCount()
{
    int count = SendMessageA(LB_GETCOUNT, 0, 0);
    QEL_REQUIRE(count != LB_ERR, "Error while retrieving listbox count");
    return count;
}

int cListBox::GetSelectionCount()
{
    int count = SendMessageA(LB_GETSELCOUNT, 0, 0);
    QEL_REQUIRE(count != LB_ERR, "Error while retrieving listbox selection count. (Single selection listbox?)");
    return count;
}

// A box with multiple selection answers LB_GETCURSEL with its focus item,
// selected or not, so it is refused before asking.
int cListBox::GetSelectedItem()
{
    int index = isMultipleSelection() ? LB_ERR : SendMessageA(LB_GETCURSEL, 0, 0);
    QEL_REQUIRE(index != LB_ERR, "Error while retrieving selected item. (Multiple selection listbox?)");
    return index;
}

void cListBox::GetSelectedItems(tArray<int>& out)
{
    // In a single selection box this call throws before out is touched.
    int count = GetSelectionCount();
    out.SetLength(count);
    // With nothing selected out is empty and has no first element to point at, hence the null.
    int got = SendMessageA(LB_GETSELITEMS, count, reinterpret_cast<LPARAM>(count > 0 ? &out[0] : nullptr));
    QEL_REQUIRE(got != LB_ERR, "Could not retrieve all selected listbox items (Single selection listbox?)");
}

bool cListBox::IsItemSelected(int index)
{
    int selected = SendMessageA(LB_GETSEL, index, 0);
    QEL_REQUIRE(selected != LB_ERR, "Error while retrieving listbox-item selection-state.");
    return selected > 0;
}

void cListBox::SelectItem(int index)
{
    QEL_REQUIRE(SendMessageA(LB_SETCURSEL, index, 0) != LB_ERR,
                "Error while selecting listbox-item (Multiple selection listbox?)");
}

void cListBox::SelectItems(int first, int last)
{
    // Items outside the range keep their state. Both indices are packed into 16 bits, so they must
    // not exceed 65535.
    QEL_REQUIRE(SendMessageA(LB_SELITEMRANGE, TRUE, MAKELPARAM(first, last)) != LB_ERR,
                "Could not select listbox item range. (Single selection listbox?)");
}

unsigned long cListBox::GetItemData(int index)
{
    // A bad index does not throw: LB_ERR comes back as 0xFFFFFFFF, the same as an item holding
    // that value.
    return static_cast<unsigned long>(SendMessageA(LB_GETITEMDATA, index, 0));
}

void cListBox::SetItemData(int index, unsigned long data)
{
    QEL_REQUIRE(SendMessageA(LB_SETITEMDATA, index, static_cast<LPARAM>(data)) != LB_ERR,
                "Could not set listbox item data");
}

bool cListBox::isMultipleSelection()
{
    // Read from the window's style, so no separate flag has to be kept in step.
    return (GetStyle() & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0;
}

bool cListBox::OnRoutedCommand(unsigned long code)
{
    // A listed code counts as handled even when its event is unset; others, such as a double
    // click, return false.
    static const sEventRoute routes[] = {
        {LBN_SELCHANGE, evSelectionChange},
        {LBN_SETFOCUS, evSetFocus},
        {LBN_KILLFOCUS, evKillFocus},
    };
    return gFireEvent(routes, m_Events, code, this);
}
