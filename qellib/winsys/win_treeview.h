// cTreeView: a copy of the system tree view. Items are addressed by
// cTreeItem; the four INSERT_ constants name positions for InsertItem.
#pragma once

#include "qel_api.h"
#include "win_event.h"
#include "win_imagelist.h"
#include "win_treeitem.h"
#include "win_window.h"

class QELAPI cTreeView : public cWindow
{
    QEL_DECLARE_WINDOW(cTreeView)
public:
    // As parent: a top-level item. As after: first, last, or sorted among
    // the siblings.
    static const cTreeItem INSERT_ROOT;
    static const cTreeItem INSERT_BEFORE;
    static const cTreeItem INSERT_AFTER;
    static const cTreeItem INSERT_SORT;

    cTreeView();

    void Create(int x, int y, int width, int height, bool hasLines, bool hasButtons, bool clientEdge);

    // after is an existing sibling or one of the INSERT_ positions.
    cTreeItem InsertItem(const cString& text, const cTreeItem& parent, const cTreeItem& after);
    // Removes the item and its children; item is invalid afterwards.
    void RemoveItem(cTreeItem& item);
    void Clear();
    int GetCount();
    // The whole label, however long.
    cString GetItem(const cTreeItem& item);
    void SetItem(const cTreeItem& item, const cString& text);

    unsigned long GetItemData(const cTreeItem& item);
    void SetItemData(const cTreeItem& item, unsigned long data);
    // Sets the image and the selected image.
    void SetItemImage(const cTreeItem& item, int image);
    int GetItemImage(const cTreeItem& item);

    // An invalid item when nothing is selected.
    cTreeItem GetSelectedItem();
    bool IsItemSelected(const cTreeItem& item);
    void SelectItem(const cTreeItem& item);
    void Deselect();
    // The list must outlive its use by the view.
    void SetImageList(const cImageList& list);

    ESender& GetSetFocusHandler() { return m_Events[evSetFocus]; }
    ESender& GetKillFocusHandler() { return m_Events[evKillFocus]; }
    // With the item being deleted.
    ETreeItem& GetRemoveItemHandler() { return m_ItemEvents[evRemoveItem]; }
    // With the newly selected item.
    ETreeItem& GetSelectionChangedHandler() { return m_ItemEvents[evSelectionChanged]; }

    bool OnRoutedNotify(NMHDR* header) override;

private:
    enum
    {
        evSetFocus,
        evKillFocus,
        kEvents
    };
    enum
    {
        evRemoveItem,
        evSelectionChanged,
        kItemEvents
    };

    bool getItem(TVITEMA& record);
    bool setItem(TVITEMA& record);

    ESender m_Events[kEvents];
    ETreeItem m_ItemEvents[kItemEvents];
};
