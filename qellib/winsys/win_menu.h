// cMenu: a menu bar, attached to a form with cForm::SetMenu.
#pragma once

#include "qel_api.h"
#include "win_menubase.h"

class QELAPI cMenu : public cMenuBase
{
    QEL_DECLARE_CLASS(cMenu)
public:
    // Makes the menu at once.
    cMenu();
    QEL_DECLARE_MENU_ITEMS()

    bool IsValid() const { return IsMenu(m_hMenu) != FALSE; }

private:
    friend class cForm;
    // A view of a menu made elsewhere (the menu bar of a form).
    explicit cMenu(HMENU menu) : cMenuBase(menu) {}
};
