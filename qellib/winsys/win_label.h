// cLabel: a static text.
#pragma once

#include "qel_api.h"
#include "win_window.h"

// Displays fixed text; the constructor registers the window class that Create then uses.
class QELAPI cLabel : public cWindow
{
    QEL_DECLARE_WINDOW(cLabel)
public:
    cLabel();

    void Create(const cString& text, int x, int y, int width, int height, bool wordWrap, bool clientEdge);
};
