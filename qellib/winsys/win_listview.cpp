/*
 * Drives the system list view by filling zeroed item, column or search records and sending them
 * with LVM_ messages. The mask of an item or column record tells the control which fields to heed,
 * so a field set without its flag is ignored. Refused changes become exceptions through
 * QEL_REQUIRE. Notifications return through OnRoutedNotify, which picks real selection changes out
 * of the control's general item-change message.
 */
#include "win_listview.h"

#include "win_check.h"
#include "win_growingtext.h"

QEL_DEFINE_SYSTEM_WINDOW(cListView, WC_LISTVIEWA, "cListView")

cListView::cListView()
{
    // The common controls library must have registered its list view class before ClassReg uses
    // it; once m_Registered is set this is not repeated.
    if (!m_Registered)
    {
        INITCOMMONCONTROLSEX init = {sizeof init, ICC_LISTVIEW_CLASSES};
        QEL_REQUIRE(InitCommonControlsEx(&init), "Could not initialize listview control");
    }
    ClassReg();
}

void cListView::Create(int x, int y, int width, int height, EViews view, bool singleSelection, bool clientEdge)
{
    // The views are values of one two-bit field, not separate flags: report (1) and small icon (2)
    // combined would read as list (3). Pass exactly one.
    unsigned long style = WS_VISIBLE | view | (singleSelection ? LVS_SINGLESEL : 0);
    InternalCreate(cString(), style, clientEdge ? WS_EX_CLIENTEDGE : 0, x, y, width, height);
}

int cListView::InsertColumn(const sColumn& column, int index)
{
    LVCOLUMNA record = {};
    record.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;
    record.fmt = column.m_Format;
    record.cx = column.m_Width;
    // The record's text pointer is not const because reading calls share the type; inserting only
    // reads it.
    record.pszText = const_cast<char*>(column.m_Text.GetReadPtr());
    record.iSubItem = column.m_SubItem;
    int at = SendMessageA(LVM_INSERTCOLUMNA, index, reinterpret_cast<LPARAM>(&record));
    QEL_REQUIRE(at != -1, "Could not insert column in the listview");
    return at;
}

void cListView::DeleteColumn(int index)
{
    QEL_REQUIRE(SendMessageA(LVM_DELETECOLUMN, index, 0), "Could not delete listview column");
}

// The new item gets its main text only; the other columns are filled with SetItem at sub-item 1
// and up.
int cListView::InsertItem(const cString& text, int index)
{
    LVITEMA item = {};
    item.mask = LVIF_TEXT;
    item.iItem = index;
    item.pszText = const_cast<char*>(text.GetReadPtr());
    int at = SendMessageA(LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
    QEL_REQUIRE(at != -1, "Could not insert item into listview");
    return at;
}

int cListView::AddItem(const cString& text)
{
    // The count is one past the last index: with items 0 to 2 the new one goes to 3.
    return InsertItem(text, GetCount());
}

void cListView::RemoveItem(int index)
{
    QEL_REQUIRE(SendMessageA(LVM_DELETEITEM, index, 0), "Could not remove item from listview");
}

void cListView::Clear()
{
    QEL_REQUIRE(SendMessageA(LVM_DELETEALLITEMS, 0, 0), "Could not clear listview");
}

int cListView::GetCount()
{
    return SendMessageA(LVM_GETITEMCOUNT, 0, 0);
}

int cListView::GetSelectionCount()
{
    return SendMessageA(LVM_GETSELECTEDCOUNT, 0, 0);
}

cString cListView::GetItem(int item, int subItem)
{
    // The lambda may run several times. A text of 200 characters fills the 128 buffer with 127, so
    // it is asked for again with 256 and fits.
    return gReadGrowingText([&](char* buffer, int size) {
        LVITEMA record = {};
        record.iSubItem = subItem;
        record.pszText = buffer;
        record.cchTextMax = size;
        SendMessageA(LVM_GETITEMTEXTA, item, reinterpret_cast<LPARAM>(&record));
    });
}

void cListView::SetItem(const cString& text, int item, int subItem)
{
    LVITEMA record = {};
    // With LVIF_TEXT alone the item's data and state stay as they are.
    record.mask = LVIF_TEXT;
    record.iItem = item;
    record.iSubItem = subItem;
    record.pszText = const_cast<char*>(text.GetReadPtr());
    QEL_REQUIRE(SendMessageA(LVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&record)),
                "Could not set listview (sub)item text");
}

int cListView::FindItem(const cString& text, bool exact)
{
    LVFINDINFOA find = {};
    find.flags = exact ? LVFI_STRING : LVFI_STRING | LVFI_PARTIAL;
    find.psz = text.GetReadPtr();
    // Starting at -1 includes item 0 in the search; a miss returns -1 and does not throw.
    return SendMessageA(LVM_FINDITEMA, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&find));
}

unsigned long cListView::GetItemData(int index)
{
    LVITEMA record = {};
    record.mask = LVIF_PARAM;
    record.iItem = index;
    // Success is reported apart from the value, so every data value can be told from a failure.
    QEL_REQUIRE(SendMessageA(LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&record)),
                "Could not retrieve listview item data");
    return static_cast<unsigned long>(record.lParam);
}

void cListView::SetItemData(int index, unsigned long data)
{
    LVITEMA record = {};
    record.mask = LVIF_PARAM;
    record.iItem = index;
    record.lParam = static_cast<LPARAM>(data);
    QEL_REQUIRE(SendMessageA(LVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&record)), "Could not set listview item data");
}

bool cListView::IsItemSelected(int index)
{
    // A missing item has no state bits and simply reads as not selected.
    return (SendMessageA(LVM_GETITEMSTATE, index, LVIS_SELECTED) & LVIS_SELECTED) != 0;
}

void cListView::SelectItem(int index)
{
    setState(index, LVIS_SELECTED, "Could not select listview item.");
}

void cListView::DeselectItem(int index)
{
    setState(index, 0, "Could not deselect listview item");
}

void cListView::setState(int index, UINT state, const char* failure)
{
    LVITEMA record = {};
    // The mask confines the change to the selected bit, leaving focus alone; state 0 therefore
    // deselects. An index of -1 applies the change to every item.
    record.stateMask = LVIS_SELECTED;
    record.state = state;
    QEL_REQUIRE(SendMessageA(LVM_SETITEMSTATE, index, reinterpret_cast<LPARAM>(&record)), failure);
}

void cListView::GetSelectedItems(tArray<int>& out)
{
    out.Clear(false);
    int count = GetSelectionCount();
    int index = -1;
    for (int found = 0; found < count; found++)
    {
        // Each search starts after the previous hit: with items 1 and 4 selected, index goes from
        // -1 to 1 to 4. A failure midway leaves the indices found so far in out.
        index = SendMessageA(LVM_GETNEXTITEM, index, LVNI_SELECTED);
        QEL_REQUIRE(index != -1, "Could not retrieve all selected listview items.");
        out.Add(index);
    }
}

bool cListView::OnRoutedNotify(NMHDR* header)
{
    static const sEventRoute routes[] = {
        {NM_SETFOCUS, evSetFocus},
        {NM_KILLFOCUS, evKillFocus},
    };
    // Only the item-change code carries an NMLISTVIEW, so other codes must leave before the cast
    // below.
    if (header->code != LVN_ITEMCHANGED)
        return gFireEvent(routes, m_Events, header->code, this);
    const NMLISTVIEW* change = reinterpret_cast<const NMLISTVIEW*>(header);
    // The exclusive or keeps the bits that changed. Going from selected and focused (3) to focused
    // (1) gives 2, the selected bit, and fires; gaining focus alone gives 1 and does not. Moving a
    // selection fires for the item that loses it and for the one that gains it.
    if ((change->uChanged & LVIF_STATE) && ((change->uOldState ^ change->uNewState) & LVIS_SELECTED))
        m_Events[evSelectionChanged].Fire(this);
    return true;
}
