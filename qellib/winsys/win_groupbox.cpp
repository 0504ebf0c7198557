/*
 * Draws a captioned frame by giving the system's BUTTON class the BS_GROUPBOX style.
 */
#include "win_groupbox.h"

QEL_DEFINE_SYSTEM_WINDOW(cGroupBox, "BUTTON", "cGroupBox")

cGroupBox::cGroupBox()
{
    ClassReg();
}

void cGroupBox::Create(const cString& text, int x, int y, int width, int height)
{
    InternalCreate(text, WS_VISIBLE | BS_GROUPBOX, 0, x, y, width, height);
}
