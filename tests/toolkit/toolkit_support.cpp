/*
 * Supplies the probes and helpers the toolkit tests share. The probe windows, buttons, edits and
 * forms log what reaches their handlers and mostly return false, so normal processing continues.
 * Other helpers pump messages, name window classes and turn exceptions into text. The route
 * checkers at the end send notifications to a form on behalf of a control and compare which events
 * fired with what the form itself saw, with receivers set and then without.
 */
#include "toolkit_support.h"

#include <commctrl.h>

#include <gtest/gtest.h>

#include <cstdio>

QEL_DEFINE_WINDOW(cProbeWindow, "probe window")
QEL_DEFINE_SYSTEM_WINDOW(cProbeButton, "BUTTON", "probe button")
QEL_DEFINE_SYSTEM_WINDOW(cProbeEdit, "EDIT", "probe edit")

int gDeadWindowCalls = 0;
std::vector<cDeadWindow*> gDeadWindows;

void* cMortalMemory::operator new(size_t size)
{
    return ::operator new(size);
}

// The block is not given back. A cDeadWindow is built in its place, so a late virtual call on a
// deleted object lands there and can be counted. The block must be large enough for a cDeadWindow.
void cMortalMemory::operator delete(void* block)
{
    gDeadWindows.push_back(new (block) cDeadWindow());
}

// Counts the call and answers false, like a handler that leaves the message alone.
bool cDeadWindow::touched()
{
    gDeadWindowCalls++;
    return false;
}

void gPumpMessages()
{
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
    {
        // WM_QUIT is dropped so that the rest of the queue is still worked off and later tests do
        // not meet it.
        if (msg.message == WM_QUIT)
            continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

// Checks the condition before pumping, so one that already holds costs no wait. On timeout it is
// evaluated a last time, so it must be fit to run repeatedly.
bool gPumpUntil(const std::function<bool()>& condition, int timeoutMs)
{
    DWORD start = GetTickCount();
    while (!condition())
    {
        // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10
        // is 32 ms.
        if (GetTickCount() - start > static_cast<DWORD>(timeoutMs))
            return condition();
        gPumpMessages();
        Sleep(10);
    }
    return true;
}

// The prefix is qel and the module's address in eight hex digits, 11 characters that fit the
// buffer. A module at 0x400000 gives qel00400000cForm.
std::string gClassName(const char* className)
{
    char prefix[16];
    snprintf(prefix, sizeof prefix, "qel%08x",
             static_cast<unsigned>(reinterpret_cast<UINT_PTR>(GetModuleHandleA(nullptr))));
    return std::string(prefix) + className;
}

std::string gClassOf(HWND hWnd)
{
    // Zeroed first, so a window that yields no name gives an empty string.
    char name[256] = {};
    ::GetClassNameA(hWnd, name, sizeof name);
    return name;
}

// Only cException is caught; others go on to the test. The fixed text for a normal return makes a
// missing exception show up in the comparison.
std::string gMessageOf(const std::function<void()>& operation)
{
    try
    {
        operation();
    }
    catch (cException& e)
    {
        return e.GetErrorMessage();
    }
    return "no exception";
}

void cProbeWindow::ClassReg()
{
    RegisterFromScratch(m_DefaultProc, m_Registered, __FILE__, __LINE__);
}

void cProbeWindow::Create(unsigned long style, int x, int y, int width, int height)
{
    // The class must be registered before a window of it can be created; the button and edit
    // probes do this in their constructors.
    ClassReg();
    InternalCreate("probe", style, 0, x, y, width, height);
}

bool cProbeWindow::OnClose()
{
    m_Closes++;
    return m_KeepOnClose;
}

bool cProbeWindow::OnMove(int x, int y)
{
    m_Moves.emplace_back(x, y);
    return false;
}

bool cProbeWindow::OnGetMinMaxInfo(MINMAXINFO*)
{
    m_Events.push_back("minmax");
    return false;
}

bool cProbeWindow::OnCommand(unsigned long wParam, unsigned long lParam)
{
    m_Commands.emplace_back(wParam, lParam);
    return false;
}

LRESULT cProbeWindow::CallDefaultProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE)
        m_Events.push_back("nccreate");
    // The handle is read before the base call, while the object still holds it.
    if (message == WM_NCDESTROY)
        m_NcDestroyHandle = GetHandle();
    return cWindow::CallDefaultProc(message, wParam, lParam);
}

cProbeButton::cProbeButton()
{
    ClassReg();
}

void cProbeButton::Create(const char* text, int x, int y, int width, int height)
{
    InternalCreate(text, WS_VISIBLE | BS_PUSHBUTTON, 0, x, y, width, height);
}

bool cProbeButton::OnCreate()
{
    m_Creates++;
    return false;
}

bool cProbeButton::OnChar(char c)
{
    m_Chars += c;
    return false;
}

// The answer decides whether the parent's OnCommand runs afterwards.
bool cProbeButton::OnRoutedCommand(unsigned long code)
{
    m_Codes.push_back(code);
    return m_Handles;
}

bool cProbeButton::OnNotify(NMHDR* header)
{
    // The hint must already be in lpszText when this handler runs, since the text is read here.
    if (header->code == TTN_GETDISPINFOA)
        m_HintRequests.push_back(reinterpret_cast<NMTTDISPINFOA*>(header)->lpszText);
    return false;
}

cProbeEdit::cProbeEdit()
{
    ClassReg();
}

bool cProbeEdit::OnCreate()
{
    m_Creates++;
    return false;
}

bool cProbeEdit::OnChar(char c)
{
    m_Chars += c;
    return false;
}

bool cProbeForm::OnCommand(unsigned long wParam, unsigned long lParam)
{
    m_Commands.emplace_back(wParam, lParam);
    return false;
}

bool cProbeForm::OnNotify(NMHDR* header)
{
    m_Notifications.push_back(header->code);
    return false;
}

bool cProbeForm::OnHorizontalScroll(EScrollType type, unsigned short position)
{
    m_Scrolls.emplace_back(type, position);
    return false;
}

bool cProbeForm::OnVerticalScroll(EScrollType type, unsigned short position)
{
    // Both values are negated so that one list can tell vertical scrolls from horizontal ones.
    m_Scrolls.emplace_back(-type, -position);
    return false;
}

namespace
{
// Runs each case in two rounds, with recorders on the events and with the events cleared. A case
// names the one event its code must fire, or a negative index for none.
void checkRoutes(cWindow& control, const std::vector<ESender*>& events, const std::vector<sRouteCase>& cases,
                 const std::function<size_t()>& parentSaw, const std::function<void(unsigned int)>& send)
{
    for (bool receivers : {true, false})
    {
        // The events keep pointers to these elements, so the vector must not grow after this.
        std::vector<cEventRecorder> recorders(events.size());
        for (size_t i = 0; i < events.size(); i++)
            if (receivers)
                events[i]->Set(&recorders[i], &cEventRecorder::OnEvent);
            else
                events[i]->Clear();
        for (const sRouteCase& c : cases)
        {
            SCOPED_TRACE(testing::Message() << "code " << static_cast<int>(c.m_Code)
                                            << (receivers ? " with receivers" : " without receivers"));
            for (cEventRecorder& r : recorders)
                r.m_Senders.clear();
            // The form's log is not cleared between cases, so only the growth counts.
            size_t before = parentSaw();
            send(c.m_Code);
            for (size_t i = 0; i < recorders.size(); i++)
            {
                size_t want = receivers && static_cast<int>(i) == c.m_Event ? 1 : 0;
                ASSERT_EQ(want, recorders[i].m_Senders.size()) << "event " << i;
                if (want)
                {
                    EXPECT_EQ(&control, recorders[i].m_Senders[0]);
                }
            }
            // The parent sees a code that belongs to no event in both rounds. A code with an event
            // gets through only when no receiver is set and the case allows it.
            bool passes = c.m_Event < 0 || (!receivers && c.m_UnsetPasses);
            EXPECT_EQ(passes ? 1u : 0u, parentSaw() - before) << "the parent's own handler";
        }
    }
    for (ESender* e : events)
        e->Clear();
}
} // namespace

void gCheckCommandRoutes(cProbeForm& form, cWindow& control, const std::vector<ESender*>& events,
                         const std::vector<sRouteCase>& cases)
{
    checkRoutes(
        control, events, cases, [&] { return form.m_Commands.size(); },
        [&](unsigned int code) {
            // The notification code goes in the high word and the id is 0, so the control is found
            // by its handle.
            SendMessageA(form.GetHandle(), WM_COMMAND, MAKEWPARAM(0, code),
                         reinterpret_cast<LPARAM>(control.GetHandle()));
        });
}

void gCheckNotifyRoutes(cProbeForm& form, cWindow& control, const std::vector<ESender*>& events,
                        const std::vector<sRouteCase>& cases)
{
    checkRoutes(
        control, events, cases, [&] { return form.m_Notifications.size(); },
        [&](unsigned int code) {
            NMHDR header = {control.GetHandle(), 0, code};
            SendMessageA(form.GetHandle(), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&header));
        });
}
