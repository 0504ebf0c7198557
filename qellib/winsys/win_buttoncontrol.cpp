#include "win_buttoncontrol.h"

bool cButtonControl::OnRoutedCommand(unsigned long code)
{
    static const sEventRoute routes[] = {
        {BN_CLICKED, evClick},
        {BN_SETFOCUS, evSetFocus},
        {BN_KILLFOCUS, evKillFocus},
    };
    return gFireEvent(routes, m_Events, code, this);
}
