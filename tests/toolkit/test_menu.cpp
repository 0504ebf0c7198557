/*
 * Checks menus against the system's own view of them, by reading items, states and submenus back
 * through the Windows API. The methods name items by ID, while the read-back often goes by
 * position. Much of the code is about who destroys a menu: an object destroys its own unless
 * another menu still opens it as a submenu, and then it lasts as long as that menu. The popup test
 * needs a timer, because an open menu holds the caller until it is closed.
 */
#include "toolkit_support.h"
#include "win_form.h"
#include "win_menu.h"
#include "win_popupmenu.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// A copy of what Windows reports for one item, still usable after the menu has changed.
struct sItem
{
    UINT m_ID;
    UINT m_Type;
    HMENU m_Sub;
    std::string m_Text;
};

std::vector<sItem> itemsOf(HMENU menu)
{
    std::vector<sItem> items;
    // TRUE in the call below makes i a position, not an ID. The structure is filled anew for each
    // item because Windows overwrites cch with the length of the text.
    for (int i = 0; i < GetMenuItemCount(menu); i++)
    {
        char text[64] = {};
        MENUITEMINFOA info = {};
        info.cbSize = sizeof info;
        info.fMask = MIIM_ID | MIIM_FTYPE | MIIM_SUBMENU | MIIM_STRING;
        info.dwTypeData = text;
        info.cch = sizeof text;
        GetMenuItemInfoA(menu, i, TRUE, &info);
        items.push_back({info.wID, info.fType, info.hSubMenu, text});
    }
    return items;
}
} // namespace

TEST(Menu, ItemsGoInFrontOfTheNamedItem)
{
    cPopupMenu menu;
    // With 0 as the last argument no item is named and the new one goes to the end. "Save" and
    // then the separator go in front of 20, giving Open, Save, separator, Quit.
    menu.InsertItem(10, "Open", 0);
    menu.InsertItem(20, "Quit", 0);
    menu.InsertItem(15, "Save", 20);
    menu.InsertSeparator(20);
    std::vector<sItem> items = itemsOf(menu.GetHandle());
    ASSERT_EQ(4u, items.size());
    EXPECT_EQ("Open", items[0].m_Text);
    EXPECT_EQ("Save", items[1].m_Text);
    EXPECT_EQ(153u, items[2].m_ID);
    EXPECT_EQ(static_cast<UINT>(MFT_SEPARATOR), items[2].m_Type & MFT_SEPARATOR);
    EXPECT_EQ(20u, items[3].m_ID);

    menu.DeleteItem(15);
    EXPECT_EQ(3, GetMenuItemCount(menu.GetHandle()));
    // The item went with the first call, so the second finds nothing and throws.
    EXPECT_THROW(menu.DeleteItem(15), cException);
}

TEST(Menu, EnablingAndDisablingItems)
{
    cMenu menu;
    menu.InsertItem(1, "One", 0);
    // The flag chooses between two states: false grays the item, true disables it without graying.
    // Masking with both bits shows that exactly one of them is set.
    menu.DisableItem(1, false);
    EXPECT_EQ(static_cast<UINT>(MF_GRAYED),
              GetMenuState(menu.GetHandle(), 1, MF_BYCOMMAND) & (MF_GRAYED | MF_DISABLED));
    menu.DisableItem(1, true);
    EXPECT_EQ(static_cast<UINT>(MF_DISABLED),
              GetMenuState(menu.GetHandle(), 1, MF_BYCOMMAND) & (MF_GRAYED | MF_DISABLED));
    menu.EnableItem(1);
    EXPECT_EQ(0u, GetMenuState(menu.GetHandle(), 1, MF_BYCOMMAND) & (MF_GRAYED | MF_DISABLED));

    // A missing ID throws on each of the three paths.
    EXPECT_THROW(menu.EnableItem(2), cException);
    EXPECT_THROW(menu.DisableItem(2, true), cException);
    EXPECT_THROW(menu.DisableItem(2, false), cException);
}

TEST(Menu, SubMenusAndDefaultItem)
{
    cMenu bar;
    cPopupMenu file;
    file.InsertItem(101, "New", 0);
    bar.InsertItem(1, "&File", 0);
    bar.SetSubMenu(1, file);
    EXPECT_EQ(file.GetHandle(), GetSubMenu(bar.GetHandle(), 0));
    // Only takes the submenu off the item. The popup still belongs to its object and is used again
    // below.
    bar.DeleteSubMenu(1);
    EXPECT_EQ(nullptr, GetSubMenu(bar.GetHandle(), 0));
    EXPECT_TRUE(IsMenu(file.GetHandle())) << "the submenu itself stays";
    EXPECT_THROW(bar.SetSubMenu(5, file), cException);

    file.InsertItem(102, "Open", 0);
    file.SetDefaultItem(102);
    // FALSE asks for the ID of the default item instead of its position.
    EXPECT_EQ(102u, GetMenuDefaultItem(file.GetHandle(), FALSE, 0));
    EXPECT_THROW(file.SetDefaultItem(999), cException);
}

TEST(Menu, CopiesShareTheHandleAndDestroyItOnce)
{
    // Declared outside the blocks so that it can be tested after both objects are gone.
    HMENU handle;
    {
        cPopupMenu original;
        handle = original.GetHandle();
        {
            cPopupMenu copy(original);
            EXPECT_EQ(handle, copy.GetHandle());
        }
        // The copy was destroyed at the end of the inner block. The original still has the same
        // handle and must get through its own destruction with the menu already gone.
        EXPECT_FALSE(IsMenu(handle)) << "the first destruction destroys the menu";
    }
    EXPECT_FALSE(IsMenu(handle));
}

namespace
{
// The timer callback takes no pointer of the caller's, so it leaves its results here.
RECT gPopupRect;
bool gPopupSeen;

// Runs from inside the menu's own message loop. "#32768" is the window class of Windows menus.
// Until the popup is visible it returns with the timer still running and tries again at the next
// tick.
void CALLBACK closePopup(HWND, UINT, UINT_PTR timer, DWORD)
{
    HWND popup = FindWindowA("#32768", nullptr);
    if (!popup || !IsWindowVisible(popup))
        return;
    KillTimer(nullptr, timer);
    gPopupSeen = GetWindowRect(popup, &gPopupRect) != FALSE;
    EndMenu();
}
} // namespace

TEST(Menu, PopupOpensAtTheScreenPosition)
{
    cForm form;
    form.Create("popup", 10, 10, 400, 300, true);
    // Windows expects the owner of a popup menu to be the foreground window, or the menu may not
    // close properly.
    SetForegroundWindow(form.GetHandle());
    cPopupMenu menu;
    menu.InsertItem(1, "First", 0);
    menu.InsertItem(2, "Second", 0);
    gPopupSeen = false;
    // Must start before DoModal, which does not return until the menu closes. Without a window the
    // ID 0 is ignored, and the callback gets the ID that Windows chose.
    SetTimer(nullptr, 0, 50, closePopup);
    menu.DoModal(&form, 300, 200);
    ASSERT_TRUE(gPopupSeen);
    // The form stands at 10, 10, so a position taken relative to it would give at least 310 and
    // 210.
    EXPECT_EQ(300, gPopupRect.left);
    EXPECT_EQ(200, gPopupRect.top);
    gPumpMessages();

    EXPECT_THROW(menu.DoModal(nullptr, 300, 200), cException);
}

TEST(Menu, SubMenuStaysWhileAMenuHoldsIt)
{
    cForm form;
    form.Create("submenu", 10, 10, 300, 200, true);
    cMenu bar;
    bar.InsertItem(1, "&File", 0);
    bar.InsertItem(2, "&Edit", 0);
    HMENU held, detached;
    {
        // Both popups end with this block, but only "file" is still attached to the bar then.
        // "edit" was detached first and has no other holder.
        cPopupMenu file, edit;
        file.InsertItem(101, "New", 0);
        held = file.GetHandle();
        detached = edit.GetHandle();
        bar.SetSubMenu(1, file);
        bar.SetSubMenu(2, edit);
        bar.DeleteSubMenu(2);
        // The window now owns the bar. Windows destroys a window's menu along with it, submenus
        // included, which the check after Destroy relies on.
        form.SetMenu(bar);
    }
    EXPECT_TRUE(IsMenu(held)) << "the menu bar still opens it";
    EXPECT_EQ(held, GetSubMenu(bar.GetHandle(), 0));
    EXPECT_EQ(1, GetMenuItemCount(held));
    EXPECT_FALSE(IsMenu(detached)) << "a submenu no menu holds goes with its object";
    form.Destroy();
    EXPECT_FALSE(IsMenu(held)) << "and the held one with the menu bar";

    // The same rule for a menu that belongs to no window: "outer" keeps the submenu alive past
    // "inner" and takes it along when it is destroyed itself.
    HMENU inFreeMenu;
    {
        cPopupMenu outer;
        outer.InsertItem(7, "More", 0);
        {
            cPopupMenu inner;
            inFreeMenu = inner.GetHandle();
            outer.SetSubMenu(7, inner);
        }
        EXPECT_TRUE(IsMenu(inFreeMenu));
    }
    EXPECT_FALSE(IsMenu(inFreeMenu)) << "destroyed with the menu that held it";
}

namespace
{
ULONG_PTR menuData(HMENU menu)
{
    MENUINFO info = {};
    info.cbSize = sizeof info;
    info.fMask = MIM_MENUDATA;
    EXPECT_TRUE(GetMenuInfo(menu, &info));
    return info.dwMenuData;
}

// Returns nothing because ASSERT_TRUE can be used only in a void function.
void setMenuData(HMENU menu, ULONG_PTR data)
{
    MENUINFO info = {};
    info.cbSize = sizeof info;
    info.fMask = MIM_MENUDATA;
    info.dwMenuData = data;
    ASSERT_TRUE(SetMenuInfo(menu, &info));
}
} // namespace

// The menu data of a menu belongs to the application: the toolkit neither
// writes it nor depends on what the application keeps there.
TEST(Menu, MenuDataIsTheApplications)
{
    cPopupMenu outer;
    outer.InsertItem(7, "More", 0);
    HMENU sub;
    {
        cPopupMenu inner;
        sub = inner.GetHandle();
        setMenuData(sub, 0xC0FFEE);
        outer.SetSubMenu(7, inner);
        EXPECT_EQ(0xC0FFEEu, menuData(sub)) << "opening it from an item leaves its data";
        // Cleared just before "inner" is destroyed. Whether the submenu is kept must follow from
        // the menu that holds it, not from a mark in this field.
        setMenuData(sub, 0);
    }
    EXPECT_TRUE(IsMenu(sub)) << "the menu that opens it keeps it, whatever its data says";
    EXPECT_EQ(sub, GetSubMenu(outer.GetHandle(), 0));
}

TEST(Menu, MissingItemIsNotReportedWithAnEarlierError)
{
    cMenu menu;
    menu.InsertItem(1, "One", 0);
    // The text a caller would see if the old error code were reported. It is kept in a cString
    // because the exception it comes from is a temporary.
    cString stale = cException(__FILE__, __LINE__, ERROR_ACCESS_DENIED).GetErrorMessage();
    for (bool enable : {true, false})
    {
        // Set again on each round. Windows reports a missing item through the return value of
        // EnableMenuItem and need not set the last error, so a leftover code would give a
        // misleading message.
        SetLastError(ERROR_ACCESS_DENIED);
        try
        {
            if (enable)
                menu.EnableItem(2);
            else
                menu.DisableItem(2, true);
            ADD_FAILURE() << "item 2 is not in the menu";
        }
        catch (cException& e)
        {
            EXPECT_STRNE(stale, e.GetErrorMessage());
        }
    }
}
