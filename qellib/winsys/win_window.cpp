/*
 * Ties window objects to Windows windows and turns messages into virtual handler calls.
 * InternalCreate passes the object as the creation parameter, and attach stores it in the window's
 * user data. From then on receive finds the object, dispatch runs its handler, unhandled falls
 * back to the class's default procedure, and detach cuts the link on the last message. A locked
 * table of live objects backs each lookup and holds the failure handlers, which are searched along
 * the chain of parents. Parent and child objects point at each other, and the destructor undoes
 * both links.
 */
#include "win_window.h"

#include "win_check.h"

#include <commctrl.h>

#include <map>
#include <mutex>

QEL_DEFINE_CLASS(cWindow, cControl, "cWindow", 0, false)

namespace
{
// Where each parent starts counting the identifiers it gives to children added with id 0.
const int kFirstChildID = 8192;

// Every live window object with the failure handler set for it (null for
// none), and the top handler. A window's user data names its object only
// when it names one of these.
struct sWindowTable
{
    // Guards both members below. It is not recursive, so nothing that may come back to the table,
    // such as a failure handler, may run while it is held.
    std::mutex m_Lock;
    std::map<const cWindow*, cWindow::tFailureHandler> m_Live;
    cWindow::tFailureHandler m_Top = nullptr;
};

sWindowTable& windowTable()
{
    // Built on first use, so a window object constructed during static initialization already
    // finds it.
    static sWindowTable table;
    return table;
}

bool isLive(const void* object)
{
    sWindowTable& table = windowTable();
    std::lock_guard<std::mutex> hold(table.m_Lock);
    // Only the address is compared and nothing is read through it, so the pointer may be stale or
    // may never have named a window object.
    return table.m_Live.count(static_cast<const cWindow*>(object)) != 0;
}

// Word halves of message parameters, always unsigned.
unsigned short lowWord(unsigned long value)
{
    return static_cast<unsigned short>(value & 0xFFFF);
}
// For WM_SIZE, 0x00C80140 splits into a width of 0x0140 = 320 and a height of 0x00C8 = 200.
unsigned short highWord(unsigned long value)
{
    return static_cast<unsigned short>(value >> 16);
}
tPoint<int> pointOf(LPARAM lParam)
{
    return tPoint<int>(lowWord(lParam), highWord(lParam));
}

tRect<int> rectOf(const RECT& r)
{
    return tRect<int>(r.left, r.top, r.right, r.bottom);
}
} // namespace

cWindow::cWindow()
    : m_hWnd(nullptr), m_hHint(nullptr), m_Parent(nullptr), m_SuperProc(nullptr), m_IconResource(0), m_ControlID(0),
      m_NextChildID(kFirstChildID), m_hInstance(GetModuleHandleA(nullptr))
{
    // The object has to be in the table before a window is created for it, because attach ignores
    // a parameter that is not live.
    sWindowTable& table = windowTable();
    std::lock_guard<std::mutex> hold(table.m_Lock);
    table.m_Live[this] = nullptr;
}

cWindow::~cWindow()
{
    // The window goes while the object is still in the live table, so its last messages still find
    // the object. The derived parts are gone by now, so cWindow's own handlers receive them.
    cWindow::Destroy();
    {
        sWindowTable& table = windowTable();
        std::lock_guard<std::mutex> hold(table.m_Lock);
        table.m_Live.erase(this);
    }
    // Child objects are not deleted, only orphaned; a parent pointer left in place would later be
    // followed by leaveParent or handleFailure.
    for (int i = 0; i < m_Children.GetLength(); i++)
        m_Children[i]->m_Parent = nullptr;
    leaveParent();
}

void cWindow::Destroy()
{
    if (!m_hWnd)
        return;
    // The tooltip may be owned by the parent's window, in which case it would not disappear with
    // this one.
    DisableHint();
    DestroyWindow(m_hWnd);
    // For an attached window, detach has already cleared this while DestroyWindow ran.
    m_hWnd = nullptr;
}

void cWindow::SetChild(cWindow* parent, int id)
{
    // Without a parent only the identifier changes; an existing parent link stays as it is.
    if (!parent)
    {
        m_ControlID = id;
        return;
    }
    // Leaving first keeps the window in one child list at a time, and in it only once when the
    // same parent is given again.
    leaveParent();
    m_Parent = parent;
    // The first child added with id 0 gets 8192 and the next 8193; an explicit identifier does not
    // advance the counter.
    m_ControlID = id != 0 ? id : parent->m_NextChildID++;
    parent->m_Children.Add(this);
}

// Cuts the link between the objects only; the parent of the Windows window does not change.
void cWindow::leaveParent()
{
    if (!m_Parent)
        return;
    tArray<cWindow*>& siblings = m_Parent->m_Children;
    for (int i = 0; i < siblings.GetLength(); i++)
        if (siblings[i] == this)
        {
            siblings.DeleteIndex(i, 1);
            break;
        }
    m_Parent = nullptr;
}

void cWindow::Resize(const tSize<int>& size)
{
    SetWindowPos(m_hWnd, nullptr, 0, 0, size.m_Width, size.m_Height, SWP_NOMOVE | SWP_NOZORDER);
}

void cWindow::Move(const tPoint<int>& position)
{
    SetWindowPos(m_hWnd, nullptr, position.m_X, position.m_Y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

namespace
{
// An empty answer is only a failure when Windows reports an error for it and
// the window is gone: an edit control emptied by typing answers 0 with an
// error code left behind.
void requireText(int answer, HWND hWnd, const char* file, int line)
{
    // Read before anything else, since IsWindow could replace the error code.
    DWORD code = GetLastError();
    if (answer == 0 && code != 0 && !IsWindow(hWnd))
        throw cException(file, line, static_cast<int>(code));
}
} // namespace

int cWindow::GetTextLength()
{
    // A successful call need not reset the error code, so one left from earlier work would look
    // like a failure of this call.
    SetLastError(0);
    int length = GetWindowTextLengthA(m_hWnd);
    requireText(length, m_hWnd, __FILE__, __LINE__);
    return length;
}

cString cWindow::GetText()
{
    cString text;
    // One more for the terminator: "abc" has length 3 and needs 4.
    int size = GetTextLength() + 1;
    text.AssureSize(size);
    SetLastError(0);
    int copied = GetWindowTextA(m_hWnd, text.GetPtr(), size);
    requireText(copied, m_hWnd, __FILE__, __LINE__);
    // With nothing copied the buffer is terminated here, so the result is empty whatever the
    // buffer held.
    if (copied == 0)
        text[0] = 0;
    text.Refresh();
    return text;
}

tRect<int> cWindow::GetWindowRect()
{
    RECT r = {};
    ::GetWindowRect(m_hWnd, &r);
    return rectOf(r);
}

tRect<int> cWindow::GetClientRect()
{
    RECT r = {};
    ::GetClientRect(m_hWnd, &r);
    // Unlike the Windows function of the same name, the result is in screen coordinates. Mapping
    // two points moves both corners: a client area of 300 by 200 whose origin is at 100, 50 gives
    // 100, 50, 400, 250.
    MapWindowPoints(m_hWnd, HWND_DESKTOP, reinterpret_cast<POINT*>(&r), 2);
    return rectOf(r);
}

// The tooltip belongs to the parent's window; a window without a parent owns
// its tooltip itself.
void cWindow::EnableHint()
{
    if (m_hHint)
        return;
    HWND owner = m_Parent ? m_Parent->m_hWnd : m_hWnd;
    m_hHint = CreateWindowExA(0, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT,
                              CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, owner, nullptr, m_hInstance, nullptr);
    QEL_WIN32_REQUIRE(m_hHint);
    SetWindowPos(m_hHint, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);

    TOOLINFOA tool = {};
    // The shorter structure size, without the last field, is also accepted by older common
    // controls.
    tool.cbSize = TTTOOLINFOA_V2_SIZE;
    // With no flags the tool is a rectangle inside m_hWnd, and the tooltip does not watch the
    // mouse by itself; relayToHint passes it the mouse messages.
    tool.uFlags = 0;
    tool.hwnd = m_hWnd;
    tool.uId = static_cast<UINT_PTR>(m_ControlID);
    ::GetClientRect(m_hWnd, &tool.rect);
    // The tooltip asks this window for the text when it is about to show; dispatch answers
    // TTN_GETDISPINFOA from m_Hint, so a changed hint needs no update here.
    tool.lpszText = LPSTR_TEXTCALLBACKA;
    ::SendMessageA(m_hHint, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
    ::SendMessageA(m_hHint, TTM_ACTIVATE, TRUE, 0);
}

void cWindow::DisableHint()
{
    if (!m_hHint)
        return;
    DestroyWindow(m_hHint);
    m_hHint = nullptr;
}

// The result is narrowed to int, so a call that returns a handle or pointer has to use the global
// function instead.
int cWindow::SendMessageA(UINT message, WPARAM wParam, LPARAM lParam)
{
    return static_cast<int>(::SendMessageA(m_hWnd, message, wParam, lParam));
}

void cWindow::InternalCreate(const cString& text, unsigned long style, unsigned long exStyle, int x, int y, int width,
                             int height)
{
    QEL_REQUIRE(!m_hWnd, "Could not create window: the object has a window already");
    HWND parent = nullptr;
    // A parent object makes this a child window, and the parent's own window must exist by then,
    // because Windows refuses WS_CHILD without a parent window.
    if (m_Parent)
    {
        parent = m_Parent->m_hWnd;
        style |= WS_CHILD;
    }
    cString className = MakeClassName();
    // The object travels as the creation parameter. attach binds it on WM_NCCREATE, so m_hWnd is
    // already set when OnCreate runs inside this call.
    HWND hWnd = CreateWindowExA(exStyle, className, text, style, x, y, width, height, parent, nullptr, m_hInstance,
                                this);
    QEL_WIN32_REQUIRE(hWnd);
    m_hWnd = hWnd;
    // Without this, controls draw with the old system font. A stock font needs no deletion.
    SendMessageA(WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
}

cString cWindow::WindowClassName(const char* className) const
{
    // The module address keeps modules apart: with m_hInstance at 0x00400000, "Slider" becomes
    // "qel00400000Slider".
    return cString::StringF("qel%08x%s", static_cast<unsigned>(reinterpret_cast<UINT_PTR>(m_hInstance)), className);
}

void cWindow::CopySystemClass(const char* systemClass, WNDPROC& defaultProc, bool& registered, const char* file,
                              int line)
{
    WNDCLASSEXA record = {};
    record.cbSize = sizeof record;
    if (!GetClassInfoExA(nullptr, systemClass, &record))
        throw cException(file, line);
    // Set even when the class is registered already: registration happens once, but each object
    // needs its own m_SuperProc.
    defaultProc = record.lpfnWndProc;
    m_SuperProc = record.lpfnWndProc;
    if (registered)
        return;
    cString name = MakeClassName();
    record.cbSize = sizeof record;
    // Only the owner, procedure and name are replaced. The rest, such as the extra window bytes,
    // stays as it was, because the system procedure still runs through m_SuperProc and relies on
    // it.
    record.hInstance = m_hInstance;
    record.lpfnWndProc = WindowProc;
    record.lpszClassName = name;
    if (!RegisterClassExA(&record))
        throw cException(file, line);
    // Set only after success, so after a failure the next object tries again.
    registered = true;
}

void cWindow::RegisterFromScratch(WNDPROC& defaultProc, bool& registered, const char* file, int line)
{
    defaultProc = DefWindowProcA;
    m_SuperProc = DefWindowProcA;
    if (registered)
        return;
    // The icon belongs to the class, so m_IconResource counts only for the object that registers
    // it; 0 selects the standard application icon.
    HICON icon = m_IconResource != 0 ? LoadIconA(m_hInstance, MAKEINTRESOURCEA(m_IconResource))
                                     : LoadIconA(nullptr, IDI_APPLICATION);
    cString name = MakeClassName();
    WNDCLASSEXA record = {};
    record.cbSize = sizeof record;
    record.style = CS_HREDRAW | CS_VREDRAW;
    record.lpfnWndProc = WindowProc;
    record.hInstance = m_hInstance;
    record.hIcon = icon;
    record.hIconSm = icon;
    record.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    // A system colour is given as its index plus one, so that index 0 does not read as no brush.
    record.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_3DFACE + 1);
    record.lpszClassName = name;
    if (!RegisterClassExA(&record))
        throw cException(file, line);
    registered = true;
}

LRESULT cWindow::CallDefaultProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // For a copied system class this is the control's own procedure, which does its drawing and
    // input. The pointer is null for an object that went through neither registration method.
    if (m_SuperProc)
        return CallWindowProcA(m_SuperProc, m_hWnd, message, wParam, lParam);
    return DefWindowProcA(m_hWnd, message, wParam, lParam);
}

void cWindow::BindHandle(cWindow* window, HWND hWnd)
{
    SetWindowLongPtrA(hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(window));
    window->m_hWnd = hWnd;
}

// The user data is only compared with the live objects before it is used,
// so whatever else a window keeps there is left alone.
cWindow* cWindow::objectOf(HWND hWnd)
{
    if (!hWnd)
        return nullptr;
    void* object = reinterpret_cast<void*>(GetWindowLongPtrA(hWnd, GWLP_USERDATA));
    return object && isLive(object) ? static_cast<cWindow*>(object) : nullptr;
}

// Nothing a handler throws may unwind into the system's frames that called
// this procedure.
LRESULT CALLBACK cWindow::WindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    try
    {
        return receive(hWnd, message, wParam, lParam);
    }
    catch (...)
    {
        return failed(hWnd, message, wParam, lParam);
    }
}

LRESULT cWindow::receive(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    cWindow* window = objectOf(hWnd);
    if (!window)
        return attach(hWnd, message, wParam, lParam);
    // The last message skips the handlers, so no handler can claim it and keep the object tied to
    // a dead window.
    if (message == WM_NCDESTROY)
        return window->detach(message, wParam, lParam);
    window->relayToHint(message, wParam, lParam);
    if (window->dispatch(message, wParam, lParam))
        return 0;
    // The window pointer is not used after dispatch; unhandled looks the object up again from
    // hWnd.
    return unhandled(hWnd, message, wParam, lParam);
}

// The default processing of a message no handler took. A handler may have
// deleted its object or destroyed its window, so only an object still
// attached to the window runs it.
LRESULT cWindow::unhandled(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    cWindow* window = objectOf(hWnd);
    return window ? window->CallDefaultProc(message, wParam, lParam) : 0;
}

// Called inside the handler of what receive threw: the window still
// attached reports it, and the message goes on as not handled. When the
// report or the default processing throws as well, the toolkit's own report
// shows that and the message ends.
LRESULT cWindow::failed(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    try
    {
        handleFailure(objectOf(hWnd), std::current_exception());
        return unhandled(hWnd, message, wParam, lParam);
    }
    catch (...)
    {
        ReportFailure(std::current_exception());
        return 0;
    }
}

// Returns the handler replaced, so a caller can put it back later. A null window addresses the top
// handler; for a window object that is not live nothing is set and the result is null.
cWindow::tFailureHandler cWindow::SetFailureHandler(cWindow* window, tFailureHandler handler)
{
    sWindowTable& table = windowTable();
    std::lock_guard<std::mutex> hold(table.m_Lock);
    tFailureHandler* slot = &table.m_Top;
    if (window)
    {
        auto live = table.m_Live.find(window);
        if (live == table.m_Live.end())
            return nullptr;
        slot = &live->second;
    }
    tFailureHandler before = *slot;
    *slot = handler;
    return before;
}

// The top handler hears of the window whose message failed.
void cWindow::handleFailure(cWindow* window, std::exception_ptr error)
{
    cWindow* owner = window;
    tFailureHandler handler = nullptr;
    {
        sWindowTable& table = windowTable();
        std::lock_guard<std::mutex> hold(table.m_Lock);
        // The nearest handler up the chain wins and is given the window it was set for. For a
        // button in a panel in a dialog where only the dialog has a handler, owner ends as the
        // dialog.
        for (; owner; owner = owner->m_Parent)
        {
            auto live = table.m_Live.find(owner);
            if (live != table.m_Live.end() && live->second)
            {
                handler = live->second;
                break;
            }
        }
        if (!handler)
        {
            handler = table.m_Top;
            // The search has run owner down to null, so it is set back to the window that failed,
            // which is itself null when no object is attached any more.
            owner = window;
        }
    }
    // The lock is released by now, so the handler may create or destroy windows or set another
    // handler without blocking on the table.
    if (handler)
        handler(owner, error);
    else
        ReportFailure(error);
}

void cWindow::ReportFailure(std::exception_ptr error)
{
    try
    {
        // Rethrowing recovers the type of the exception for the clauses below; error must not be
        // null.
        std::rethrow_exception(error);
    }
    catch (cException& e)
    {
        e.ReportError();
    }
    catch (std::exception& e)
    {
        gShowError(cString::StringF("A window's handler failed: %s", e.what()));
    }
    catch (...)
    {
        gShowError("A window's handler failed with an unknown exception.");
    }
}

// A window meets its object on WM_NCCREATE (the creation parameter) or, for
// dialogs, on WM_INITDIALOG (the dialog parameter), when that parameter is a
// live toolkit object without a window; until then, and for windows of the
// toolkit's classes that others make with other parameters, the system's
// default procedure answers.
LRESULT cWindow::attach(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    cWindow* window = nullptr;
    if (message == WM_NCCREATE)
        window = static_cast<cWindow*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
    else if (message == WM_INITDIALOG)
        window = reinterpret_cast<cWindow*>(lParam);
    // Messages that come before WM_NCCREATE, such as WM_GETMINMAXINFO, end here too. An object
    // that already has a window is refused, so a second window cannot take it over.
    if (!window || !isLive(window) || window->m_hWnd)
        return DefWindowProcA(hWnd, message, wParam, lParam);
    // Bound before any further call, since CallDefaultProc and OnInitDialog work with m_hWnd.
    BindHandle(window, hWnd);
    if (message == WM_NCCREATE)
        return window->CallDefaultProc(message, wParam, lParam);
    window->OnInitDialog();
    // A nonzero answer to WM_INITDIALOG lets the system set the initial keyboard focus.
    return 1;
}

// The last message of a window. The default procedure still gets the real
// handle, so the system class can free what it keeps for the window; the
// tooltip, whose tool is gone, goes too.
LRESULT cWindow::detach(UINT message, WPARAM wParam, LPARAM lParam)
{
    // From here on objectOf no longer finds the object, so messages sent during the cleanup below
    // do not reach its handlers.
    SetWindowLongPtrA(m_hWnd, GWLP_USERDATA, 0);
    DisableHint();
    LRESULT result = CallDefaultProc(message, wParam, lParam);
    // With the handle cleared, InternalCreate accepts the object for a new window.
    m_hWnd = nullptr;
    return result;
}

// Lets the tooltip see the mouse so that it can show the hint.
void cWindow::relayToHint(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!m_hHint || message < WM_MOUSEFIRST || message > WM_MOUSELAST)
        return;
    // Screen coordinates are signed here, because a monitor left of or above the primary one has
    // negative positions: 0xFFF6 is -10, not 65526.
    DWORD position = GetMessagePos();
    MSG msg = {m_hWnd,
               message,
               wParam,
               lParam,
               static_cast<DWORD>(GetMessageTime()),
               {static_cast<short>(LOWORD(position)), static_cast<short>(HIWORD(position))}};
    ::SendMessageA(m_hHint, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&msg));
}

bool cWindow::dispatch(UINT message, WPARAM wParam, LPARAM lParam)
{
    typedef bool (*tCall)(cWindow & w, WPARAM wp, LPARAM lp);
    struct sHandler
    {
        UINT m_Message;
        tCall m_Call;
    };
    // Each entry unpacks the parameters of one message for its virtual handler. The lambdas
    // capture nothing, so they convert to plain function pointers and the table can be static.
    static const sHandler handlers[] = {
        {WM_CREATE, [](cWindow& w, WPARAM, LPARAM) { return w.OnCreate(); }},
        {WM_DESTROY, [](cWindow& w, WPARAM, LPARAM) { return w.OnDestroy(); }},
        {WM_MOVE, [](cWindow& w, WPARAM, LPARAM lp) { return w.OnMove(lowWord(lp), highWord(lp)); }},
        {WM_SIZE, [](cWindow& w, WPARAM, LPARAM lp) { return w.OnResize(lowWord(lp), highWord(lp)); }},
        {WM_SETFOCUS, [](cWindow& w, WPARAM, LPARAM) { return w.OnSetFocus(); }},
        {WM_KILLFOCUS, [](cWindow& w, WPARAM, LPARAM) { return w.OnKillFocus(); }},
        {WM_PAINT, [](cWindow& w, WPARAM, LPARAM) { return w.OnPaint(); }},
        {WM_CLOSE, [](cWindow& w, WPARAM, LPARAM) { return w.OnClose(); }},
        {WM_GETMINMAXINFO,
         [](cWindow& w, WPARAM, LPARAM lp) { return w.OnGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(lp)); }},
        {WM_WINDOWPOSCHANGING,
         [](cWindow& w, WPARAM, LPARAM lp) { return w.OnWindowPosChanging(reinterpret_cast<WINDOWPOS*>(lp)); }},
        {WM_NOTIFY,
         [](cWindow& w, WPARAM, LPARAM lp) {
             NMHDR* header = reinterpret_cast<NMHDR*>(lp);
             // The control that sent the notification gets it first; only when it declines does
             // this window's OnNotify see it.
             cWindow* from = objectOf(header->hwndFrom);
             if (from && from->OnRoutedNotify(header))
                 return true;
             // The tooltip keeps the pointer into m_Hint instead of a copy, and the cast holds for
             // this code only.
             if (header->code == TTN_GETDISPINFOA)
                 reinterpret_cast<NMTTDISPINFOA*>(header)->lpszText = w.m_Hint.GetPtr();
             return w.OnNotify(header);
         }},
        {WM_CHAR, [](cWindow& w, WPARAM wp, LPARAM) { return w.OnChar(static_cast<char>(wp)); }},
        {WM_DEADCHAR, [](cWindow& w, WPARAM wp, LPARAM) { return w.OnChar(static_cast<char>(wp)); }},
        {WM_COMMAND,
         [](cWindow& w, WPARAM wp, LPARAM lp) {
             // A menu or accelerator command has no control handle, so from is null and the
             // command goes to OnCommand. From a control, the high word of wp is its notification
             // code.
             cWindow* from = objectOf(reinterpret_cast<HWND>(lp));
             if (from && from->OnRoutedCommand(highWord(wp)))
                 return true;
             return w.OnCommand(wp, static_cast<unsigned long>(lp));
         }},
        {WM_HSCROLL,
         [](cWindow& w, WPARAM wp, LPARAM lp) {
             // The handle is null for the window's own scroll bar. A track bar sends its own,
             // which is how cSlider::OnScroll is reached.
             cWindow* from = objectOf(reinterpret_cast<HWND>(lp));
             if (from && from->OnScroll(highWord(wp)))
                 return true;
             return w.OnHorizontalScroll(static_cast<EScrollType>(lowWord(wp)), highWord(wp));
         }},
        {WM_VSCROLL,
         [](cWindow& w, WPARAM wp, LPARAM lp) {
             cWindow* from = objectOf(reinterpret_cast<HWND>(lp));
             if (from && from->OnScroll(highWord(wp)))
                 return true;
             return w.OnVerticalScroll(static_cast<EScrollType>(lowWord(wp)), highWord(wp));
         }},
        {WM_MOUSEMOVE, [](cWindow& w, WPARAM, LPARAM lp) { return w.OnMouseMove(pointOf(lp)); }},
        {WM_LBUTTONDOWN, [](cWindow& w, WPARAM, LPARAM lp) { return w.OnMouseDown(mbLeft, pointOf(lp)); }},
        {WM_RBUTTONDOWN, [](cWindow& w, WPARAM, LPARAM lp) { return w.OnMouseDown(mbRight, pointOf(lp)); }},
        {WM_MBUTTONDOWN, [](cWindow& w, WPARAM, LPARAM lp) { return w.OnMouseDown(mbMiddle, pointOf(lp)); }},
        {WM_LBUTTONUP, [](cWindow& w, WPARAM, LPARAM lp) { return w.OnMouseUp(mbLeft, pointOf(lp)); }},
        {WM_RBUTTONUP, [](cWindow& w, WPARAM, LPARAM lp) { return w.OnMouseUp(mbRight, pointOf(lp)); }},
        {WM_MBUTTONUP, [](cWindow& w, WPARAM, LPARAM lp) { return w.OnMouseUp(mbMiddle, pointOf(lp)); }},
        {WM_LBUTTONDBLCLK, [](cWindow& w, WPARAM, LPARAM) { return w.OnDblClick(); }},
        {WM_RBUTTONDBLCLK, [](cWindow& w, WPARAM, LPARAM) { return w.OnDblClick(); }},
        {WM_MBUTTONDBLCLK, [](cWindow& w, WPARAM, LPARAM) { return w.OnDblClick(); }},
    };
    for (const sHandler& handler : handlers)
        if (handler.m_Message == message)
            return handler.m_Call(*this, wParam, lParam);
    // Only messages missing from the table get here; one listed there whose handler returned false
    // goes on to the default processing without passing OnMessage.
    return OnMessage(message, wParam, static_cast<unsigned long>(lParam));
}
