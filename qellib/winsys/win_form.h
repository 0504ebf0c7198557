// cForm: an application's main window, a window class of its own. Closing a
// form ends the thread's message loop (the window stays until it is
// destroyed). It carries the menu bar and keeps the user's resizing within
// optional minimum and maximum outer sizes.
#pragma once

#include "qel_api.h"
#include "win_menu.h"
#include "win_window.h"

class QELAPI cForm : public cWindow
{
    QEL_DECLARE_WINDOW(cForm)
public:
    cForm();
    ~cForm() override;

    bool OnClose() override;
    bool OnGetMinMaxInfo(MINMAXINFO* info) override;

    // Width and height are the client size. x or y -1 lets the system place
    // the form, -2 centres it on the screen.
    virtual void Create(const cString& caption, int x, int y, int width, int height, bool resizable);

    // The menu object must outlive its use by the form.
    void SetMenu(cMenu& menu);
    // A view of the current menu bar; destroying it leaves the bar in place.
    cMenu GetMenu();
    void RemoveMenu();
    void RedrawMenu();

    // Outer sizes; a half of -1 sets no limit. The window is fitted at once.
    void SetMinSize(const tSize<int>& size);
    void SetMaxSize(const tSize<int>& size);
    const tSize<int>& GetMinSize() const { return m_MinSize; }
    const tSize<int>& GetMaxSize() const { return m_MaxSize; }

    void EnableSystemMenu();
    void DisableSystemMenu();

protected:
    tSize<int> m_MinSize;
    tSize<int> m_MaxSize;

private:
    void fitWindow(const tSize<int>& limit, bool grow);
};
