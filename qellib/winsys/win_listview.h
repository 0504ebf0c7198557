// cListView: a copy of the system list view, as icons, a list or a report
// with columns. Items are addressed by index, sub-items by column.
#pragma once

#include "qel_api.h"
#include "qel_array.h"
#include "win_event.h"
#include "win_window.h"

#include <commctrl.h>

class QELAPI cListView : public cWindow
{
    QEL_DECLARE_WINDOW(cListView)
public:
    // A report column.
    struct sColumn
    {
        cString m_Text;
        int m_Width;
        int m_SubItem;
        // LVCFMT_LEFT and so on.
        int m_Format;
    };

    enum EViews
    {
        vwIcon = LVS_ICON,
        vwReport = LVS_REPORT,
        vwSmallIcon = LVS_SMALLICON,
        vwList = LVS_LIST
    };

    cListView();

    void Create(int x, int y, int width, int height, EViews view, bool singleSelection, bool clientEdge);

    int InsertColumn(const sColumn& column, int index);
    void DeleteColumn(int index);

    int InsertItem(const cString& text, int index);
    int AddItem(const cString& text);
    void RemoveItem(int index);
    void Clear();
    int GetCount();
    int GetSelectionCount();
    // The whole text, however long.
    cString GetItem(int item, int subItem);
    void SetItem(const cString& text, int item, int subItem);
    // From the start; a prefix search unless exact. The index or -1.
    int FindItem(const cString& text, bool exact);

    unsigned long GetItemData(int index);
    void SetItemData(int index, unsigned long data);

    bool IsItemSelected(int index);
    void SelectItem(int index);
    void DeselectItem(int index);
    // The selected indices in ascending order.
    void GetSelectedItems(tArray<int>& out);

    // Fires when an item's selected state changes.
    ESender& GetSelectionChangedHandler() { return m_Events[evSelectionChanged]; }
    ESender& GetSetFocusHandler() { return m_Events[evSetFocus]; }
    ESender& GetKillFocusHandler() { return m_Events[evKillFocus]; }

    bool OnRoutedNotify(NMHDR* header) override;

private:
    enum
    {
        evSelectionChanged,
        evSetFocus,
        evKillFocus,
        kEvents
    };

    void setState(int index, UINT state, const char* failure);

    ESender m_Events[kEvents];
};
