// cPopupMenu: a drop-down or context menu, opened from a menu item
// (cMenuBase::SetSubMenu) or shown on its own with DoModal.
#pragma once

#include "qel_api.h"
#include "win_menubase.h"

class cWindow;

class QELAPI cPopupMenu : public cMenuBase
{
    QEL_DECLARE_CLASS(cPopupMenu)
public:
    // Makes the menu at once.
    cPopupMenu();
    QEL_DECLARE_MENU_ITEMS()

    // A separator, with the command identifier 153, in front of before.
    void InsertSeparator(unsigned long before);
    // Shows the menu at the screen position; the chosen command reaches the
    // owner as WM_COMMAND.
    void DoModal(cWindow* owner, int x, int y);
};
