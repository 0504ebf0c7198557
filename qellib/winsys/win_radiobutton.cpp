/*
 * Wraps the system's automatic radio button; the check state lives in the control and is read and
 * written by messages, so the window must exist.
 */
#include "win_radiobutton.h"

QEL_DEFINE_SYSTEM_WINDOW(cRadioButton, "BUTTON", "cRadioButton")

cRadioButton::cRadioButton()
{
    ClassReg();
}

void cRadioButton::Create(const cString& text, int x, int y, int width, int height)
{
    InternalCreate(text, WS_VISIBLE | BS_AUTORADIOBUTTON, 0, x, y, width, height);
}

void cRadioButton::SetCheck(bool checked)
{
    SendMessageA(BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

bool cRadioButton::GetCheck()
{
    return SendMessageA(BM_GETCHECK, 0, 0) != 0;
}
