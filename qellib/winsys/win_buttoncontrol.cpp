/*
 * Turns routed button notifications into events; focus codes are swallowed even without a
 * receiver, a click only when its event is set.
 */
#include "win_buttoncontrol.h"

bool cButtonControl::OnRoutedCommand(unsigned long code)
{
    static const sEventRoute routes[] = {
        {BN_CLICKED, evClick},
        {BN_SETFOCUS, evSetFocus},
        {BN_KILLFOCUS, evKillFocus},
    };
    const ESender* event = gRoutedEvent(routes, m_Events, code);
    if (!event || (code == BN_CLICKED && !event->IsSet()))
        return false;
    event->Fire(this);
    return true;
}
