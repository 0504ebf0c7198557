// cTreeItem: a plain handle of an item of a tree view. Copying copies the
// handle; destroying it does nothing to the tree. ETreeItem is the event of
// a tree view that also passes the item concerned.
#pragma once

#include "qel_api.h"
#include "win_control.h"
#include "win_event.h"

#include <windows.h>

#include <commctrl.h>

class cTreeView;

class QELAPI cTreeItem : public cControl
{
    QEL_DECLARE_CLASS(cTreeItem)
public:
    cTreeItem() : m_hItem(nullptr), m_TreeView(nullptr) {}
    cTreeItem(HTREEITEM item, cTreeView* view) : m_hItem(item), m_TreeView(view) {}

    bool IsValid() const { return m_hItem != nullptr; }
    HTREEITEM GetHandle() const { return m_hItem; }
    cTreeView* GetTreeView() const { return m_TreeView; }

protected:
    friend class cTreeView;

    HTREEITEM m_hItem;
    cTreeView* m_TreeView;
};

// Called with the tree view and an item made for the one call.
typedef tEvent<const cTreeItem&> ETreeItem;
