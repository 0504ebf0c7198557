/*
 * Creates a system button that draws a bitmap; the image is handed over by message once the window
 * exists.
 */
#include "win_speedbutton.h"

QEL_DEFINE_SYSTEM_WINDOW(cSpeedButton, "BUTTON", "cSpeedButton")

cSpeedButton::cSpeedButton()
{
    ClassReg();
}

void cSpeedButton::Create(const cImage& image, int x, int y, int width, int height)
{
    InternalCreate(cString(), WS_VISIBLE | BS_BITMAP, 0, x, y, width, height);
    SendMessageA(BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(image.GetHandle()));
}
