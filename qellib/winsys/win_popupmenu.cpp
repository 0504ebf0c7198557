/*
 * Makes an empty drop-down menu at construction, so the inherited item operations have a handle
 * from the start, and tracks it on demand.
 */
#include "win_popupmenu.h"

#include "win_check.h"
#include "win_window.h"

QEL_DEFINE_CLASS(cPopupMenu, cControl, "cPopupMenu", 0, true)
QEL_DEFINE_MENU_ITEMS(cPopupMenu)

namespace
{
const unsigned long kSeparatorID = 153;
}

cPopupMenu::cPopupMenu() : cMenuBase(CreatePopupMenu())
{
    QEL_WIN32_REQUIRE(m_hMenu);
}

void cPopupMenu::InsertSeparator(unsigned long before)
{
    // Separators share one identifier, so an operation that addresses it cannot tell two of them
    // apart.
    insert(kSeparatorID, MFT_SEPARATOR, nullptr, before);
}

void cPopupMenu::DoModal(cWindow* owner, int x, int y)
{
    HWND hWnd = owner ? owner->GetHandle() : nullptr;
    QEL_WIN32_REQUIRE(TrackPopupMenuEx(m_hMenu, 0, x, y, hWnd, nullptr));
}
