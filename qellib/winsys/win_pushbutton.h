// cPushButton: a copy of the system button.
#pragma once

#include "qel_api.h"
#include "win_buttoncontrol.h"

class QELAPI cPushButton : public cButtonControl
{
    QEL_DECLARE_WINDOW(cPushButton)
public:
    // The button classes' shared routing as cPushButton's own member, the
    // name modules built against the first interface call.
    bool OnRoutedCommand(unsigned long code) override;
    cPushButton();

    void Create(const cString& text, int x, int y, int width, int height, bool tabStop, bool defaultButton);

    ESender& GetClickHandler() { return m_Events[evClick]; }
    ESender& GetSetFocusHandler() { return m_Events[evSetFocus]; }
    ESender& GetKillFocusHandler() { return m_Events[evKillFocus]; }
};
