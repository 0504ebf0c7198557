// Helpers of the toolkit tests: message pumping on the test thread and small
// window classes whose handlers record what reaches them.
#pragma once

#include "qel_exception.h"
#include "win_dialog.h"
#include "win_event.h"
#include "win_form.h"
#include "win_treeitem.h"
#include "win_window.h"

#include <functional>
#include <new>
#include <string>
#include <vector>

// Two bitmaps every system carries (OBM_CHECK and OBM_CLOSE), for loading
// with a null module.
const int kCheckBitmap = 32760;
const int kCloseBitmap = 32754;

// Handles every pending message of this thread; a quit message is dropped.
void gPumpMessages();
// Pumps until the condition holds or the time is up; the condition's last value.
bool gPumpUntil(const std::function<bool()>& condition, int timeoutMs = 3000);
// "qel" + this executable's module handle in eight hex digits + the name.
std::string gClassName(const char* className);
// The Win32 class name of a window.
std::string gClassOf(HWND hWnd);
// The message of the cException the operation throws, "no exception" when
// it throws none.
std::string gMessageOf(const std::function<void()>& operation);

// A form that records the commands, notifications and scroll requests that
// reach its own handlers.
class cProbeForm : public cForm
{
public:
    cProbeForm() { Create("probe form", 40, 40, 400, 300, true); }

    bool OnCommand(unsigned long wParam, unsigned long lParam) override;
    bool OnNotify(NMHDR* header) override;
    bool OnHorizontalScroll(EScrollType type, unsigned short position) override;
    bool OnVerticalScroll(EScrollType type, unsigned short position) override;

    std::vector<std::pair<unsigned long, unsigned long>> m_Commands;
    std::vector<unsigned int> m_Notifications;
    // Scroll type and position of each request, vertical ones negated.
    std::vector<std::pair<int, int>> m_Scrolls;
};

// Receives events and records each sender (and the item of item events).
class cEventRecorder : public cObject
{
public:
    void OnEvent(void* sender) { m_Senders.push_back(sender); }
    void OnItem(void* sender, const cTreeItem& item)
    {
        m_Senders.push_back(sender);
        m_Items.push_back(item.GetHandle());
    }

    std::vector<void*> m_Senders;
    std::vector<HTREEITEM> m_Items;
};

// A notification code sent to a control's parent and the index of the event
// it fires, or -1 when it goes on to the parent's own handler; with
// m_UnsetPasses it also goes on to the parent while the event has no receiver.
struct sRouteCase
{
    unsigned int m_Code;
    int m_Event;
    bool m_UnsetPasses = false;
};

// Sends each code to the parent as WM_COMMAND (or WM_NOTIFY) from the
// control, once with a recorder on every event and once with no receivers,
// and checks which event fired and whether the parent saw it.
void gCheckCommandRoutes(cProbeForm& form, cWindow& control, const std::vector<ESender*>& events,
                         const std::vector<sRouteCase>& cases);
void gCheckNotifyRoutes(cProbeForm& form, cWindow& control, const std::vector<ESender*>& events,
                        const std::vector<sRouteCase>& cases);

// A top-level window made from scratch with the style given to Create.
class cProbeWindow : public cWindow
{
    QEL_DECLARE_WINDOW(cProbeWindow)
public:
    void Create(unsigned long style, int x, int y, int width, int height);

    bool OnClose() override;
    bool OnMove(int x, int y) override;
    bool OnGetMinMaxInfo(MINMAXINFO* info) override;
    bool OnCommand(unsigned long wParam, unsigned long lParam) override;
    LRESULT CallDefaultProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    bool m_KeepOnClose = true;
    int m_Closes = 0;
    std::vector<std::pair<int, int>> m_Moves;
    std::vector<std::pair<unsigned long, unsigned long>> m_Commands;
    // "nccreate" for the attach, "minmax" for each OnGetMinMaxInfo, in order.
    std::vector<std::string> m_Events;
    // The handle the default processing of WM_NCDESTROY ran with.
    HWND m_NcDestroyHandle = nullptr;
};

// A dialog that runs a test's action once the children are bound.
class cProbeDialog : public cDialog
{
public:
    cString MakeClassName() override { return cString(); }
    void ClassReg() override {}
    bool OnInitDialog() override
    {
        bool result = cDialog::OnInitDialog();
        m_Inits++;
        if (m_Action)
            m_Action(*this);
        return result;
    }

    int m_Inits = 0;
    std::function<void(cProbeDialog&)> m_Action;
};

// A copy of the system button whose routed command handler records the codes.
class cProbeButton : public cWindow
{
    QEL_DECLARE_WINDOW(cProbeButton)
public:
    cProbeButton();
    void Create(const char* text, int x, int y, int width, int height);
    HWND GetHintWindow() const { return m_hHint; }

    bool OnCreate() override;
    bool OnChar(char c) override;
    bool OnRoutedCommand(unsigned long code) override;
    bool OnNotify(NMHDR* header) override;

    bool m_Handles = true;
    int m_Creates = 0;
    std::string m_Chars;
    std::vector<unsigned long> m_Codes;
    // The texts the tooltip was given on its requests.
    std::vector<std::string> m_HintRequests;
};

// A copy of the system edit control that records its creation and characters.
class cProbeEdit : public cWindow
{
    QEL_DECLARE_WINDOW(cProbeEdit)
public:
    cProbeEdit();
    bool OnCreate() override;
    bool OnChar(char c) override;

    int m_Creates = 0;
    std::string m_Chars;
};

// Takes the place of a deleted window object whose memory the test keeps
// (see tMortal): every call the toolkit still makes on the dead object lands
// here and is counted in gDeadWindowCalls.
class cDeadWindow : public cWindow
{
public:
    cString MakeClassName() override { return cString(); }
    void ClassReg() override {}
    bool OnCreate() override { return touched(); }
    bool OnClose() override { return touched(); }
    bool OnDestroy() override { return touched(); }
    bool OnInitDialog() override { return touched(); }
    bool OnCommand(unsigned long, unsigned long) override { return touched(); }
    bool OnNotify(NMHDR*) override { return touched(); }
    bool OnRoutedCommand(unsigned long) override { return touched(); }
    bool OnRoutedNotify(NMHDR*) override { return touched(); }
    bool OnScroll(unsigned short) override { return touched(); }
    bool OnMessage(unsigned long, unsigned long, unsigned long) override { return touched(); }
    LRESULT CallDefaultProc(UINT, WPARAM, LPARAM) override { return touched(); }

private:
    bool touched();
};

extern int gDeadWindowCalls;
// The objects that took the place of deleted tMortal objects, oldest first.
extern std::vector<cDeadWindow*> gDeadWindows;

// Memory whose deletion keeps the block and leaves a cDeadWindow in it.
class cMortalMemory
{
public:
    static void* operator new(size_t size);
    static void operator delete(void* block);
};

// A window class whose deletion keeps its memory and leaves a cDeadWindow in
// it, so that a use of the deleted object is seen instead of being a gamble.
template <class T>
class tMortal : public T, public cMortalMemory
{
public:
    using cMortalMemory::operator new;
    using cMortalMemory::operator delete;
};

// A probe window that shows its children list and its parent.
class cFamilyWindow : public cProbeWindow
{
public:
    std::vector<cWindow*> Children() const
    {
        std::vector<cWindow*> all;
        for (int i = 0; i < m_Children.GetLength(); i++)
            all.push_back(m_Children[i]);
        return all;
    }
    cWindow* Parent() const { return m_Parent; }
};
