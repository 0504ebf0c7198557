/*
 * Wraps the system check box, translating state and style calls into button messages; the control
 * advances its own state on a click.
 */
#include "win_checkbox.h"

QEL_DEFINE_SYSTEM_WINDOW(cCheckBox, "BUTTON", "cCheckBox")

cCheckBox::cCheckBox()
{
    ClassReg();
}

void cCheckBox::Create(const cString& text, int x, int y, int width, int height)
{
    InternalCreate(text, WS_VISIBLE | BS_AUTO3STATE, 0, x, y, width, height);
}

void cCheckBox::SetCheck(EState state)
{
    SendMessageA(BM_SETCHECK, state, 0);
}

cCheckBox::EState cCheckBox::GetCheck()
{
    switch (SendMessageA(BM_GETCHECK, 0, 0))
    {
    case BST_UNCHECKED:
        return csUnchecked;
    case BST_CHECKED:
        return csChecked;
    default:
        return csIndeterminate;
    }
}

void cCheckBox::SetStyle(EStyle style)
{
    // BM_SETSTYLE takes the style in the low word; TRUE asks for an immediate redraw.
    SendMessageA(BM_SETSTYLE, LOWORD(style), TRUE);
}
