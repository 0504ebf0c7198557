/*
 * Wraps the system tree view: the items, labels, data values and images live in the control, and
 * each method translates a cTreeItem into a tree message. Most operations throw when the view
 * refuses a request. Notifications travel the other way: the view sends them to its parent window,
 * whose dispatch hands them to OnRoutedNotify here, and that fires the item or focus events.
 * Create must run before any item operation.
 */
#include "win_treeview.h"

#include "win_check.h"
#include "win_growingtext.h"

QEL_DEFINE_SYSTEM_WINDOW(cTreeView, WC_TREEVIEWA, "cTreeView")

const cTreeItem cTreeView::INSERT_ROOT(TVI_ROOT, nullptr);
// Like INSERT_ROOT, these wrap the system's special insertion values instead of real items, so
// they carry no view; InsertItem reads only their handle.
const cTreeItem cTreeView::INSERT_BEFORE(TVI_FIRST, nullptr);
const cTreeItem cTreeView::INSERT_AFTER(TVI_LAST, nullptr);
const cTreeItem cTreeView::INSERT_SORT(TVI_SORT, nullptr);

namespace
{
const char* const kNoValue = "Could not retrieve treeview item value";
const char* const kValueNotSet = "Could not set treeview item value";
} // namespace

cTreeView::cTreeView()
{
    // The common controls library has to register the tree view class before ClassReg can copy it.
    if (!m_Registered)
    {
        INITCOMMONCONTROLSEX init = {sizeof init, ICC_TREEVIEW_CLASSES};
        QEL_REQUIRE(InitCommonControlsEx(&init), "Could not initialize treeview control");
    }
    ClassReg();
}

void cTreeView::Create(int x, int y, int width, int height, bool hasLines, bool hasButtons, bool clientEdge)
{
    // Top-level items show their buttons only with TVS_LINESATROOT, so hasButtons turns on both
    // styles.
    unsigned long style = WS_VISIBLE | TVS_SHOWSELALWAYS | (hasLines ? TVS_HASLINES : 0) |
                          (hasButtons ? TVS_HASBUTTONS | TVS_LINESATROOT : 0);
    InternalCreate(cString(), style, clientEdge ? WS_EX_CLIENTEDGE : 0, x, y, width, height);
}

cTreeItem cTreeView::InsertItem(const cString& text, const cTreeItem& parent, const cTreeItem& after)
{
    TVINSERTSTRUCTA insert = {};
    insert.hParent = parent.m_hItem;
    insert.hInsertAfter = after.m_hItem;
    insert.item.mask = TVIF_TEXT;
    insert.item.pszText = const_cast<char*>(text.GetReadPtr());
    // The global function is called because the member SendMessageA narrows its result to int,
    // which would cut a 64-bit item handle.
    HTREEITEM item = reinterpret_cast<HTREEITEM>(
        ::SendMessageA(m_hWnd, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&insert)));
    QEL_REQUIRE(item, "Could not insert item into treeview");
    return cTreeItem(item, this);
}

// The view deletes every item when asked to delete no item, so an invalid
// item is refused before asking.
void cTreeView::RemoveItem(cTreeItem& item)
{
    QEL_REQUIRE(item.IsValid() && SendMessageA(TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(item.m_hItem)),
                "Could not delete item from listview");
    // Only this object is invalidated; other copies of the item, and items for its children, keep
    // handles that no longer name anything.
    item.m_hItem = nullptr;
}

void cTreeView::Clear()
{
    QEL_REQUIRE(SendMessageA(TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT)), "Could not clear treeview");
}

int cTreeView::GetCount()
{
    return SendMessageA(TVM_GETCOUNT, 0, 0);
}

cString cTreeView::GetItem(const cTreeItem& item)
{
    return gReadGrowingText([&](char* buffer, int size) {
        TVITEMA record = {};
        record.mask = TVIF_TEXT;
        record.hItem = item.m_hItem;
        // The view writes the label straight into the buffer, and cchTextMax, which includes the
        // terminator, bounds what it writes.
        record.pszText = buffer;
        record.cchTextMax = size;
        getItem(record);
    });
}

void cTreeView::SetItem(const cTreeItem& item, const cString& text)
{
    TVITEMA record = {};
    record.mask = TVIF_TEXT;
    record.hItem = item.m_hItem;
    record.pszText = const_cast<char*>(text.GetReadPtr());
    QEL_REQUIRE(setItem(record), "Could not set treeview item label");
}

unsigned long cTreeView::GetItemData(const cTreeItem& item)
{
    TVITEMA record = {};
    record.mask = TVIF_PARAM;
    record.hItem = item.m_hItem;
    QEL_REQUIRE(getItem(record), kNoValue);
    return static_cast<unsigned long>(record.lParam);
}

void cTreeView::SetItemData(const cTreeItem& item, unsigned long data)
{
    TVITEMA record = {};
    record.mask = TVIF_PARAM;
    record.hItem = item.m_hItem;
    record.lParam = static_cast<LPARAM>(data);
    QEL_REQUIRE(setItem(record), kValueNotSet);
}

void cTreeView::SetItemImage(const cTreeItem& item, int image)
{
    TVITEMA record = {};
    // Both images are set because the view draws a selected item with its selected image, which
    // would otherwise stay at index 0.
    record.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    record.hItem = item.m_hItem;
    record.iImage = image;
    record.iSelectedImage = image;
    QEL_REQUIRE(setItem(record), kValueNotSet);
}

int cTreeView::GetItemImage(const cTreeItem& item)
{
    TVITEMA record = {};
    record.mask = TVIF_IMAGE;
    record.hItem = item.m_hItem;
    QEL_REQUIRE(getItem(record), kNoValue);
    return record.iImage;
}

cTreeItem cTreeView::GetSelectedItem()
{
    // The caret item is the selected one. The global function again keeps the handle at full
    // width.
    HTREEITEM item = reinterpret_cast<HTREEITEM>(::SendMessageA(m_hWnd, TVM_GETNEXTITEM, TVGN_CARET, 0));
    return cTreeItem(item, this);
}

bool cTreeView::IsItemSelected(const cTreeItem& item)
{
    TVITEMA record = {};
    record.mask = TVIF_STATE;
    record.hItem = item.m_hItem;
    record.stateMask = TVIS_SELECTED;
    QEL_REQUIRE(getItem(record), kNoValue);
    // The answer is masked so that other state bits, such as the one for an expanded item, cannot
    // pass for a selection.
    return (record.state & TVIS_SELECTED) != 0;
}

void cTreeView::SelectItem(const cTreeItem& item)
{
    QEL_REQUIRE(SendMessageA(TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item.m_hItem)),
                "Could not select treeview item");
}

void cTreeView::Deselect()
{
    QEL_REQUIRE(SendMessageA(TVM_SELECTITEM, TVGN_CARET, 0), "Could not deselect treeview item");
}

void cTreeView::SetImageList(const cImageList& list)
{
    SendMessageA(TVM_SETIMAGELIST, TVSIL_NORMAL, reinterpret_cast<LPARAM>(list.GetHandle()));
}

bool cTreeView::getItem(TVITEMA& record)
{
    return SendMessageA(TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&record)) != 0;
}

bool cTreeView::setItem(TVITEMA& record)
{
    return SendMessageA(TVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&record)) != 0;
}

// Called for this view while its parent handles WM_NOTIFY; returning true keeps the notification
// from the parent's own OnNotify.
bool cTreeView::OnRoutedNotify(NMHDR* header)
{
    static const sEventRoute routes[] = {
        {NM_SETFOCUS, evSetFocus},
        {NM_KILLFOCUS, evKillFocus},
    };
    // The larger structure is there only for the tree view's own codes, so change is read in those
    // two cases and nowhere else.
    const NMTREEVIEWA* change = reinterpret_cast<const NMTREEVIEWA*>(header);
    switch (header->code)
    {
    case TVN_DELETEITEMA:
        // A deletion fills in itemOld and a selection change itemNew. When the selection is
        // cleared the new handle is null, so handlers of that event must be ready for an invalid
        // item.
        m_ItemEvents[evRemoveItem].Fire(this, cTreeItem(change->itemOld.hItem, this));
        return true;
    case TVN_SELCHANGEDA:
        m_ItemEvents[evSelectionChanged].Fire(this, cTreeItem(change->itemNew.hItem, this));
        return true;
    default:
        return gFireEvent(routes, m_Events, header->code, this);
    }
}
