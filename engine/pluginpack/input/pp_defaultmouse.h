// cDefaultMouse: the pointer of the window it is attached to. Movement and
// button messages become queued events in window coordinates; in the
// window of a video device they are the coordinates of the device's
// picture, however it is scaled, clamped to the picture: the mouse listens
// to that device (cLayoutListeners) for the layout. With bounds set
// (in those same coordinates), reported positions are clamped into them
// and the pointer is confined to where they are shown while the program is
// active.
#pragma once

#include "mouse.h"
#include "pp_layoutlistener.h"
#include "pp_windowhook.h"

#include <deque>

class cDefaultMouse : public iMouse, private cWindowHook, private iLayoutListener
{
    QEL_DECLARE_CLASS(cDefaultMouse)

public:
    cDefaultMouse();
    ~cDefaultMouse() override;

    bool Attach(HWND window) override;
    void Close() override;
    void SetBounds(const int* rect) override;
    const cMouseEvent* NextEvent() override;

private:
    enum
    {
        kMaxEvents = 1024
    };

    void OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnLayoutEvent(cLayoutListeners& device, EEvent event) override;
    void leaveDevice();
    // The layout of the device attached to while it shows the picture,
    // null for other windows.
    const cPresentScale* layout() const;
    void queue(int type, WPARAM wParam, LPARAM lParam);
    bool isActive() const;
    // Confines the pointer while active and bounded, frees it otherwise.
    void confine();
    void unconfine();

    std::deque<cMouseEvent> m_Queue;
    cMouseEvent m_Current;
    bool m_Bounded;
    RECT m_Bounds;
    bool m_Confining;
    // The video device whose window this is, until it closes.
    cLayoutListeners* m_Device;
};
