/*
 * Edits menu items by command id and decides at destruction whether the menu still has to be
 * destroyed here. Windows destroys a menu bar with its window and a submenu with its parent, so
 * the destructor spares both. To recognise a submenu, setSubMenuHandle records its holder in a
 * table shared by all menus and guarded by a lock.
 */
#include "win_menubase.h"

#include "win_check.h"
#include "win_popupmenu.h"

#include <cstddef>
#include <map>
#include <mutex>

namespace
{
// The item record as the menu functions know it since the first 32-bit
// systems: everything up to the bitmap item.
const UINT kItemRecordSize = offsetof(MENUITEMINFOA, hbmpItem);

struct sMenuBarSearch
{
    HMENU m_Menu;
    bool m_Found;
};

BOOL CALLBACK findMenuBar(HWND hWnd, LPARAM lParam)
{
    sMenuBarSearch* search = reinterpret_cast<sMenuBarSearch*>(lParam);
    search->m_Found = ::GetMenu(hWnd) == search->m_Menu;
    // Returning false ends the enumeration at the match, so a later window cannot overwrite
    // m_Found.
    return !search->m_Found;
}

// Only windows of the calling thread are searched, so a menu object in use as a bar must be
// destroyed on its form's thread.
bool isMenuBarOfThreadWindow(HMENU menu)
{
    sMenuBarSearch search = {menu, false};
    EnumThreadWindows(GetCurrentThreadId(), findMenuBar, reinterpret_cast<LPARAM>(&search));
    return search.m_Found;
}

// The menu whose item last opened each submenu. The library keeps it in a
// table of its own: a menu's menu data belongs to the application.
struct sHolders
{
    std::mutex m_Lock;
    std::map<HMENU, HMENU> m_HolderOf;
};

sHolders& holders()
{
    // Built on first use, so menus created during static initialisation find it ready.
    static sHolders table;
    return table;
}

void recordHolder(HMENU sub, HMENU holder)
{
    sHolders& table = holders();
    std::lock_guard<std::mutex> hold(table.m_Lock);
    table.m_HolderOf[sub] = holder;
}

HMENU holderOf(HMENU menu)
{
    sHolders& table = holders();
    std::lock_guard<std::mutex> hold(table.m_Lock);
    auto found = table.m_HolderOf.find(menu);
    return found != table.m_HolderOf.end() ? found->second : nullptr;
}

// Windows may reuse a handle value; a stale entry would give a new menu the old one's holder.
void forgetMenu(HMENU menu)
{
    sHolders& table = holders();
    std::lock_guard<std::mutex> hold(table.m_Lock);
    table.m_HolderOf.erase(menu);
}

bool isOpenedByItsHolder(HMENU menu)
{
    HMENU holder = holderOf(menu);
    if (!holder || !IsMenu(holder))
        return false;
    // The record alone proves nothing, as the item may since have been deleted or given another
    // submenu, so the holder's present items are checked.
    for (int i = 0; i < GetMenuItemCount(holder); i++)
        if (GetSubMenu(holder, i) == menu)
            return true;
    return false;
}
} // namespace

cMenuBase::~cMenuBase()
{
    if (IsMenu(m_hMenu) && !isMenuBarOfThreadWindow(m_hMenu) && !isOpenedByItsHolder(m_hMenu))
    {
        // This destroys attached submenus too; their own objects then find IsMenu false and do
        // nothing.
        DestroyMenu(m_hMenu);
        forgetMenu(m_hMenu);
    }
}

void cMenuBase::InsertItem(unsigned long id, const cString& text, unsigned long before)
{
    insert(id, MFT_STRING, text, before);
}

void cMenuBase::insert(unsigned long id, UINT type, const char* text, unsigned long before)
{
    MENUITEMINFOA item = {};
    item.cbSize = kItemRecordSize;
    item.fMask = MIIM_ID | MIIM_TYPE;
    item.fType = type;
    item.wID = id;
    item.dwTypeData = const_cast<char*>(text);
    // FALSE makes before a command id, not a position.
    QEL_WIN32_REQUIRE(InsertMenuItemA(m_hMenu, before, FALSE, &item));
}

void cMenuBase::DeleteItem(unsigned long id)
{
    // A submenu opened by the item is destroyed with it.
    QEL_WIN32_REQUIRE(DeleteMenu(m_hMenu, id, MF_BYCOMMAND));
}

void cMenuBase::SetSubMenu(unsigned long id, cPopupMenu& sub)
{
    setSubMenuHandle(id, sub.GetHandle());
}

void cMenuBase::DeleteSubMenu(unsigned long id)
{
    setSubMenuHandle(id, nullptr);
}

void cMenuBase::setSubMenuHandle(unsigned long id, HMENU sub)
{
    MENUITEMINFOA item = {};
    item.cbSize = kItemRecordSize;
    item.fMask = MIIM_SUBMENU;
    item.hSubMenu = sub;
    QEL_WIN32_REQUIRE(SetMenuItemInfoA(m_hMenu, id, FALSE, &item));
    // Recorded only once Windows has accepted the change. Detaching keeps the old entry, which
    // isOpenedByItsHolder tests against the actual items.
    if (sub)
        recordHolder(sub, m_hMenu);
}

void cMenuBase::SetDefaultItem(unsigned long id)
{
    QEL_WIN32_REQUIRE(SetMenuDefaultItem(m_hMenu, id, FALSE));
}

void cMenuBase::EnableItem(unsigned long id)
{
    enable(id, MF_ENABLED);
}

void cMenuBase::DisableItem(unsigned long id, bool flag)
{
    // MF_DISABLED blocks the item without greying it; MF_GRAYED does both.
    enable(id, flag ? MF_DISABLED : MF_GRAYED);
}

// EnableMenuItem answers -1 for an item that is not there, often without
// setting an error code; the exception then names the missing item.
void cMenuBase::enable(unsigned long id, UINT state)
{
    // Clears any earlier error, which would otherwise be reported as this call's.
    SetLastError(0);
    // Other answers are the item's previous state, so 0 (it was enabled) is a success.
    if (EnableMenuItem(m_hMenu, id, MF_BYCOMMAND | state) != -1)
        return;
    DWORD code = GetLastError();
    throw cException(__FILE__, __LINE__, static_cast<int>(code != 0 ? code : ERROR_MENU_ITEM_NOT_FOUND));
}
