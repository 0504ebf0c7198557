/*
 * Drives a system track bar through its messages. Range, position and selection live in the
 * control, not in the object, so Create must come before they are set or read. Scroll messages
 * that the parent routes back end in OnScroll, which fires the change event.
 */
#include "win_slider.h"

#include "win_check.h"

#include <commctrl.h>

QEL_DEFINE_SYSTEM_WINDOW(cSlider, TRACKBAR_CLASSA, "Slider")

namespace
{
const DWORD kAllCommonControls = 0xFF;
}

cSlider::cSlider()
{
    // The track bar class must exist before ClassReg can copy it; once the copy is registered,
    // later sliders skip this.
    if (!m_Registered)
    {
        INITCOMMONCONTROLSEX init = {sizeof init, kAllCommonControls};
        QEL_REQUIRE(InitCommonControlsEx(&init), "Could not initialize slider control");
    }
    ClassReg();
}

void cSlider::Create(int x, int y, int width, int height, int min, int max)
{
    InternalCreate(cString(), 0, 0, x, y, width, height);
    SetRange(min, max);
}

void cSlider::SetRange(int min, int max)
{
    // The message carries each bound in 16 bits, so min and max must fit there.
    SendMessageA(TBM_SETRANGE, TRUE, MAKELPARAM(min, max));
}

void cSlider::GetRange(int& min, int& max)
{
    min = SendMessageA(TBM_GETRANGEMIN, 0, 0);
    max = SendMessageA(TBM_GETRANGEMAX, 0, 0);
}

void cSlider::SetPosition(int position)
{
    SendMessageA(TBM_SETPOS, TRUE, position);
}

int cSlider::GetPosition()
{
    return SendMessageA(TBM_GETPOS, 0, 0);
}

// A track bar keeps a selection range only with TBS_ENABLESELRANGE, which
// is turned on with the first range.
void cSlider::SetSelectionRange(int start, int end)
{
    SetStyle(GetStyle() | TBS_ENABLESELRANGE);
    SendMessageA(TBM_SETSEL, FALSE, MAKELPARAM(start, end));
}

void cSlider::GetSelectionRange(int& start, int& end)
{
    start = SendMessageA(TBM_GETSELSTART, 0, 0);
    end = SendMessageA(TBM_GETSELEND, 0, 0);
}

bool cSlider::OnScroll(unsigned short)
{
    m_Changed.Fire(this);
    return true;
}
