// cComboBox: a copy of the system combo box, a drop-down list with or
// without an edit field. Items are addressed by index.
#pragma once

#include "qel_api.h"
#include "win_event.h"
#include "win_window.h"

class QELAPI cComboBox : public cWindow
{
    QEL_DECLARE_WINDOW(cComboBox)
public:
    cComboBox();

    // height includes the dropped-down list.
    void Create(int x, int y, int width, int height, bool dropDownList, bool sorted, bool clientEdge);

    int AddItem(const cString& text);
    int InsertItem(const cString& text, int index);
    void RemoveItem(int index);
    void Clear();
    cString GetItem(int index);
    // Starts after item 0 and wraps around, so item 0 comes last. The index
    // or -1.
    int FindItem(const cString& text, bool exact);
    int GetCount();
    // -1 when nothing is selected.
    int GetSelectedItem();
    void SelectItem(int index);

    unsigned long GetItemData(int index);
    void SetItemData(int index, unsigned long data);

    // Fires on a change of the edit text and on a change of the selection.
    ESender& GetEditChangeHandler() { return m_Events[evEditChange]; }
    ESender& GetEditUpdateHandler() { return m_Events[evEditUpdate]; }
    ESender& GetSelectionEndHandler() { return m_Events[evSelectionEnd]; }
    ESender& GetSelectionCancelHandler() { return m_Events[evSelectionCancel]; }
    ESender& GetSetFocusHandler() { return m_Events[evSetFocus]; }
    ESender& GetKillFocusHandler() { return m_Events[evKillFocus]; }

    bool OnRoutedCommand(unsigned long code) override;

private:
    enum
    {
        evEditChange,
        evEditUpdate,
        evSelectionEnd,
        evSelectionCancel,
        evSetFocus,
        evKillFocus,
        kEvents
    };

    ESender m_Events[kEvents];
};
