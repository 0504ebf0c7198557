// cSpeedButton: a system button that shows a bitmap instead of a text.
#pragma once

#include "qel_api.h"
#include "win_buttoncontrol.h"
#include "win_image.h"

class QELAPI cSpeedButton : public cButtonControl
{
    QEL_DECLARE_WINDOW(cSpeedButton)
public:
    cSpeedButton();

    // The image must outlive the button.
    void Create(const cImage& image, int x, int y, int width, int height);

    ESender& GetClickHandler() { return m_Events[evClick]; }
    ESender& GetSetFocusHandler() { return m_Events[evSetFocus]; }
    ESender& GetKillFocusHandler() { return m_Events[evKillFocus]; }
};
