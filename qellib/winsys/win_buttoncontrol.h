// cButtonControl: what the push, speed and radio buttons and the check box
// share: three events, fired by the parent's routing of BN_CLICKED,
// BN_SETFOCUS and BN_KILLFOCUS in that order. Each class names the events.
#pragma once

#include "qel_api.h"
#include "win_event.h"
#include "win_window.h"

class QELAPI cButtonControl : public cWindow
{
public:
    // Fires the event of the three codes and swallows them; a click nobody
    // receives and other codes go on to the parent, so that a bound Cancel
    // button still cancels its dialog.
    bool OnRoutedCommand(unsigned long code) override;

protected:
    enum
    {
        evClick,
        evSetFocus,
        evKillFocus,
        kEvents
    };

    ESender m_Events[kEvents];
};
