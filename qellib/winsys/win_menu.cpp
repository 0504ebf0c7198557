/*
 * Creates an empty menu bar and checks its handle at once.
 */
#include "win_menu.h"

#include "win_check.h"

QEL_DEFINE_CLASS(cMenu, cControl, "cMenu", 0, true)
QEL_DEFINE_MENU_ITEMS(cMenu)

cMenu::cMenu() : cMenuBase(CreateMenu())
{
    QEL_WIN32_REQUIRE(m_hMenu);
}
