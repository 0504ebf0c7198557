// cRadioButton: an automatic radio button; its change event fires on each
// click.
#pragma once

#include "qel_api.h"
#include "win_buttoncontrol.h"

class QELAPI cRadioButton : public cButtonControl
{
    QEL_DECLARE_WINDOW(cRadioButton)
public:
    cRadioButton();

    void Create(const cString& text, int x, int y, int width, int height);

    void SetCheck(bool checked);
    bool GetCheck();

    ESender& GetChangeHandler() { return m_Events[evClick]; }
    ESender& GetSetFocusHandler() { return m_Events[evSetFocus]; }
    ESender& GetKillFocusHandler() { return m_Events[evKillFocus]; }
};
