/*
 * Wraps the system combo box: methods send it a message with SendMessageA, and its notifications
 * come back through OnRoutedCommand as events. The items live in the control, so the item methods
 * need a created window. Adding, inserting, removing, reading text, selecting and setting data
 * throw a cException on failure, while searches and the plain getters hand back the control's own
 * result.
 */
#include "win_combobox.h"

#include "win_check.h"

QEL_DEFINE_SYSTEM_WINDOW(cComboBox, "COMBOBOX", "cComboBox")

cComboBox::cComboBox()
{
    ClassReg();
}

void cComboBox::Create(int x, int y, int width, int height, bool dropDownList, bool sorted, bool clientEdge)
{
    unsigned long style = WS_VISIBLE | WS_VSCROLL | CBS_AUTOHSCROLL | (dropDownList ? CBS_DROPDOWNLIST : CBS_DROPDOWN) |
                          (sorted ? CBS_SORT : 0);
    InternalCreate(cString(), style, clientEdge ? WS_EX_CLIENTEDGE : 0, x, y, width, height);
}

int cComboBox::AddItem(const cString& text)
{
    // In a sorted box the returned index is the sorted position, not necessarily the end.
    int index = SendMessageA(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.GetReadPtr()));
    QEL_REQUIRE(index != CB_ERR && index != CB_ERRSPACE, "Could not add item to combobox");
    return index;
}

int cComboBox::InsertItem(const cString& text, int index)
{
    // CB_INSERTSTRING does not sort, even in a sorted box; index -1 appends.
    int at = SendMessageA(CB_INSERTSTRING, index, reinterpret_cast<LPARAM>(text.GetReadPtr()));
    QEL_REQUIRE(at != CB_ERR && at != CB_ERRSPACE, "Could not insert item into combobox");
    return at;
}

void cComboBox::RemoveItem(int index)
{
    QEL_REQUIRE(SendMessageA(CB_DELETESTRING, index, 0) != CB_ERR, "Could not remove item from combobox");
}

void cComboBox::Clear()
{
    SendMessageA(CB_RESETCONTENT, 0, 0);
}

cString cComboBox::GetItem(int index)
{
    int length = SendMessageA(CB_GETLBTEXTLEN, index, 0);
    QEL_REQUIRE(length != CB_ERR, "Could not retrieve listbox item length");
    cString text;
    // The control writes straight into the string's buffer, so room is made before the call and
    // Refresh follows it.
    text.AssureSize(length);
    QEL_REQUIRE(SendMessageA(CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text.GetPtr())) != CB_ERR,
                "Could not retrieve listbox item");
    text.Refresh();
    return text;
}

int cComboBox::FindItem(const cString& text, bool exact)
{
    // The inexact search matches items that begin with the text; neither search distinguishes
    // case.
    return SendMessageA(exact ? CB_FINDSTRINGEXACT : CB_FINDSTRING, 0, reinterpret_cast<LPARAM>(text.GetReadPtr()));
}

int cComboBox::GetCount()
{
    return SendMessageA(CB_GETCOUNT, 0, 0);
}

int cComboBox::GetSelectedItem()
{
    return SendMessageA(CB_GETCURSEL, 0, 0);
}

void cComboBox::SelectItem(int index)
{
    // CB_SETCURSEL sends no CBN_SELCHANGE, so selecting from code does not fire the edit change
    // event.
    QEL_REQUIRE(SendMessageA(CB_SETCURSEL, index, 0) != CB_ERR, "Invalid index.");
}

unsigned long cComboBox::GetItemData(int index)
{
    // A bad index yields 0xFFFFFFFF without a throw, the same value as stored data of 0xFFFFFFFF.
    return static_cast<unsigned long>(SendMessageA(CB_GETITEMDATA, index, 0));
}

void cComboBox::SetItemData(int index, unsigned long data)
{
    QEL_REQUIRE(SendMessageA(CB_SETITEMDATA, index, static_cast<LPARAM>(data)) != CB_ERR,
                "Could not set combobox item data");
}

bool cComboBox::OnRoutedCommand(unsigned long code)
{
    static const sEventRoute routes[] = {
        {CBN_SELCHANGE, evEditChange},  {CBN_EDITCHANGE, evEditChange},        {CBN_EDITUPDATE, evEditUpdate},
        {CBN_SELENDOK, evSelectionEnd}, {CBN_SELENDCANCEL, evSelectionCancel}, {CBN_SETFOCUS, evSetFocus},
        {CBN_KILLFOCUS, evKillFocus},
    };
    return gFireEvent(routes, m_Events, code, this);
}
