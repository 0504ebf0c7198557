/*
 * Shows text through the system STATIC class; SS_LEFT wraps words at the right edge,
 * SS_LEFTNOWORDWRAP clips them.
 */
#include "win_label.h"

QEL_DEFINE_SYSTEM_WINDOW(cLabel, "STATIC", "cLabel")

cLabel::cLabel()
{
    ClassReg();
}

void cLabel::Create(const cString& text, int x, int y, int width, int height, bool wordWrap, bool clientEdge)
{
    InternalCreate(text, WS_VISIBLE | (wordWrap ? SS_LEFT : SS_LEFTNOWORDWRAP), clientEdge ? WS_EX_CLIENTEDGE : 0, x, y,
                   width, height);
}
