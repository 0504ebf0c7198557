// cCheckBox: an automatic three-state check box; its change event fires on
// each click.
#pragma once

#include "qel_api.h"
#include "win_buttoncontrol.h"

class QELAPI cCheckBox : public cButtonControl
{
    QEL_DECLARE_WINDOW(cCheckBox)
public:
    enum EState
    {
        csUnchecked = BST_UNCHECKED,
        csChecked = BST_CHECKED,
        csIndeterminate = BST_INDETERMINATE
    };

    // A Win32 button style for BM_SETSTYLE.
    enum EStyle
    {
        bsCheckBox = BS_CHECKBOX,
        bsAutoCheckBox = BS_AUTOCHECKBOX,
        bs3State = BS_3STATE,
        bsAuto3State = BS_AUTO3STATE
    };

    cCheckBox();

    void Create(const cString& text, int x, int y, int width, int height);

    void SetCheck(EState state);
    EState GetCheck();
    // Changes the button style and redraws; the window style setters of
    // cWindow stay available beside it.
    void SetStyle(EStyle style);
    using cWindow::SetStyle;

    ESender& GetChangeHandler() { return m_Events[evClick]; }
    ESender& GetSetFocusHandler() { return m_Events[evSetFocus]; }
    ESender& GetKillFocusHandler() { return m_Events[evKillFocus]; }
};
