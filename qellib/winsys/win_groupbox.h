// cGroupBox: the frame with a caption drawn around a group of controls.
#pragma once

#include "qel_api.h"
#include "win_window.h"

class QELAPI cGroupBox : public cWindow
{
    QEL_DECLARE_WINDOW(cGroupBox)
public:
    cGroupBox();

    void Create(const cString& text, int x, int y, int width, int height);
};
