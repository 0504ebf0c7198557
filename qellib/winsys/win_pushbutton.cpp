/*
 * Copies the system button class on construction and creates a visible push button from it,
 * optionally a tab stop or the default button.
 */
#include "win_pushbutton.h"

QEL_DEFINE_SYSTEM_WINDOW(cPushButton, "BUTTON", "cPushButton")

cPushButton::cPushButton()
{
    ClassReg();
}

void cPushButton::Create(const cString& text, int x, int y, int width, int height, bool tabStop, bool defaultButton)
{
    unsigned long style = WS_VISIBLE | (tabStop ? WS_TABSTOP : 0) | (defaultButton ? BS_DEFPUSHBUTTON : 0);
    InternalCreate(text, style, 0, x, y, width, height);
}

bool cPushButton::OnRoutedCommand(unsigned long code)
{
    return cButtonControl::OnRoutedCommand(code);
}
