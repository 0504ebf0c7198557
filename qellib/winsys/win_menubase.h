// cMenuBase: what the menu bar (cMenu) and the drop-down menu (cPopupMenu)
// share: the menu handle and the item operations. Items are addressed by
// their command identifier, never by position.
//
// The object owns the handle: its destructor destroys the menu while the
// handle still names one. Copies share the handle, and only the first
// destruction destroys it. A menu that is the menu bar of a window of this
// thread, or the submenu of a menu that still opens it, is never destroyed
// by an object: the window or that menu destroys it with itself. Which menu
// opens a submenu is kept in a table of the library, never in the menu's
// own data, which belongs to the application.
//
// Threads: a menu object belongs to the thread that uses its menu; the
// library's table of submenu holders is safe from any thread.
#pragma once

#include "qel_api.h"
#include "qel_string.h"
#include "win_control.h"

#include <windows.h>

class cPopupMenu;

class QELAPI cMenuBase : public cControl
{
public:
    ~cMenuBase() override;

    HMENU GetHandle() const { return m_hMenu; }

    // Inserts a text item in front of the item before; an identifier that is
    // not in the menu appends it.
    void InsertItem(unsigned long id, const cString& text, unsigned long before);
    void DeleteItem(unsigned long id);
    // The item opens sub; DeleteSubMenu detaches it without destroying it.
    void SetSubMenu(unsigned long id, cPopupMenu& sub);
    void DeleteSubMenu(unsigned long id);
    void SetDefaultItem(unsigned long id);
    void EnableItem(unsigned long id);
    // Disabled and drawn normally with flag true, greyed with false.
    void DisableItem(unsigned long id, bool flag);

protected:
    explicit cMenuBase(HMENU menu) : m_hMenu(menu) {}

    void insert(unsigned long id, UINT type, const char* text, unsigned long before);
    void setSubMenuHandle(unsigned long id, HMENU sub);
    void enable(unsigned long id, UINT state);

    HMENU m_hMenu;
};

// The item operations as members of cMenu and cPopupMenu themselves, the
// names modules built against the first interface call; each forwards to
// cMenuBase.
#define QEL_DECLARE_MENU_ITEMS()                                                  \
    void InsertItem(unsigned long id, const cString& text, unsigned long before); \
    void DeleteItem(unsigned long id);                                            \
    void SetSubMenu(unsigned long id, cPopupMenu& sub);                           \
    void DeleteSubMenu(unsigned long id);                                         \
    void SetDefaultItem(unsigned long id);                                        \
    void EnableItem(unsigned long id);                                            \
    void DisableItem(unsigned long id, bool flag);

#define QEL_DEFINE_MENU_ITEMS(X)                                                    \
    void X::InsertItem(unsigned long id, const cString& text, unsigned long before) \
    {                                                                               \
        cMenuBase::InsertItem(id, text, before);                                    \
    }                                                                               \
    void X::DeleteItem(unsigned long id)                                            \
    {                                                                               \
        cMenuBase::DeleteItem(id);                                                  \
    }                                                                               \
    void X::SetSubMenu(unsigned long id, cPopupMenu& sub)                           \
    {                                                                               \
        cMenuBase::SetSubMenu(id, sub);                                             \
    }                                                                               \
    void X::DeleteSubMenu(unsigned long id)                                         \
    {                                                                               \
        cMenuBase::DeleteSubMenu(id);                                               \
    }                                                                               \
    void X::SetDefaultItem(unsigned long id)                                        \
    {                                                                               \
        cMenuBase::SetDefaultItem(id);                                              \
    }                                                                               \
    void X::EnableItem(unsigned long id)                                            \
    {                                                                               \
        cMenuBase::EnableItem(id);                                                  \
    }                                                                               \
    void X::DisableItem(unsigned long id, bool flag)                                \
    {                                                                               \
        cMenuBase::DisableItem(id, flag);                                           \
    }
