// cListBox: a copy of the system list box, with single or multiple
// selection. Items are addressed by index.
#pragma once

#include "qel_api.h"
#include "qel_array.h"
#include "win_event.h"
#include "win_window.h"

class QELAPI cListBox : public cWindow
{
    QEL_DECLARE_WINDOW(cListBox)
public:
    cListBox();

    // The box notifies its parent, so that selection changes fire the event.
    void Create(int x, int y, int width, int height, bool singleSelection, bool sorted, bool clientEdge);

    int AddItem(const cString& text);
    int InsertItem(const cString& text, int index);
    void RemoveItem(int index);
    void Clear();
    cString GetItem(int index);
    // Searches the whole list from the start; prefix and case-insensitive
    // unless exact. The index or -1.
    int FindItem(const cString& text, bool exact);
    int GetCount();

    // Multiple selection only.
    int GetSelectionCount();
    // Single selection only; nothing selected throws too.
    int GetSelectedItem();
    // Multiple selection only: the selected indices in ascending order.
    void GetSelectedItems(tArray<int>& out);
    bool IsItemSelected(int index);
    // Single selection only.
    void SelectItem(int index);
    // Multiple selection only: selects first to last.
    void SelectItems(int first, int last);

    unsigned long GetItemData(int index);
    void SetItemData(int index, unsigned long data);

    ESender& GetSelectionChangeHandler() { return m_Events[evSelectionChange]; }
    ESender& GetSetFocusHandler() { return m_Events[evSetFocus]; }
    ESender& GetKillFocusHandler() { return m_Events[evKillFocus]; }

    bool OnRoutedCommand(unsigned long code) override;

private:
    enum
    {
        evSelectionChange,
        evSetFocus,
        evKillFocus,
        kEvents
    };

    bool isMultipleSelection();

    ESender m_Events[kEvents];
};
