// cSlider: a horizontal track bar. It stays hidden after Create until Show.
// Every scroll message its parent receives from it fires OnChanged.
#pragma once

#include "qel_api.h"
#include "win_event.h"
#include "win_window.h"

class QELAPI cSlider : public cWindow
{
    QEL_DECLARE_WINDOW(cSlider)
public:
    cSlider();

    // min and max are the initial range.
    void Create(int x, int y, int width, int height, int min, int max);

    void SetRange(int min, int max);
    void GetRange(int& min, int& max);
    void SetPosition(int position);
    int GetPosition();
    // Also shows the selection range on the bar.
    void SetSelectionRange(int start, int end);
    void GetSelectionRange(int& start, int& end);

    ESender& OnChanged() { return m_Changed; }

    // Fires OnChanged and keeps the message from the parent's own handler.
    bool OnScroll(unsigned short position) override;

private:
    ESender m_Changed;
};
