// cWindow: the object that owns one Win32 window. One static procedure,
// WindowProc, serves every window class of the toolkit: it finds the object
// of a handle (stored in the window's user data), turns each message into a
// call of a virtual handler and routes the notifications a child control
// sends to its parent to the child's object first. A handler returns true
// when it fully handled the message; false lets the default processing run.
// A handler that throws ends its message as not handled, and the failure
// handler of its window (SetFailureHandler) decides what the program sees of
// the failure: by default the parent's, at the top ReportFailure.
//
// A window's user data is taken for its object only when it names a live
// toolkit object, so a window bound the documented ways (the toolkit's own
// creation, a dialog parameter, or a caller's own GWLP_WNDPROC and
// GWLP_USERDATA) works and a foreign pointer there is never used.
//
// Threads: SetFailureHandler and the bookkeeping of live objects are safe
// from any thread; everything else belongs to the thread of the window.
//
// Every concrete class registers a window class of its own, named "qel",
// the module handle in eight hex digits and the class name, either as a copy
// of a system class (controls) or from scratch (forms). The two macros at the
// end of this file declare and define what each concrete class needs.
#pragma once

#include "qel_api.h"
#include "qel_array.h"
#include "qel_string.h"
#include "win_control.h"
#include "win_geometry.h"

#include <windows.h>

#include <exception>

class QELAPI cWindow : public cControl
{
    QEL_DECLARE_CLASS(cWindow)
public:
    enum EMouseButton
    {
        mbLeft = 1,
        mbRight = 2,
        mbMiddle = 3
    };

    // The Win32 scroll request code, passed through unchanged.
    enum EScrollType
    {
        stLineUp = SB_LINEUP,
        stLineDown = SB_LINEDOWN,
        stPageUp = SB_PAGEUP,
        stPageDown = SB_PAGEDOWN,
        stThumbPosition = SB_THUMBPOSITION,
        stThumbTrack = SB_THUMBTRACK,
        stTop = SB_TOP,
        stBottom = SB_BOTTOM,
        stEndScroll = SB_ENDSCROLL
    };

    cWindow();
    // Destroys the window and leaves the parent's children; the child
    // objects are left alone, without a parent.
    ~cWindow() override;
    // The object owns its window, so it is never copied.
    cWindow(const cWindow&) = delete;
    cWindow& operator=(const cWindow&) = delete;

    // Destroys the window, and its hint, if it still exists.
    virtual void Destroy();

    virtual bool OnClose() { return false; }
    virtual bool OnCreate() { return false; }
    virtual bool OnInitDialog() { return false; }
    virtual bool OnDestroy() { return false; }
    // Never called by the toolkit.
    virtual bool OnShow() { return false; }
    virtual bool OnHide() { return false; }
    virtual bool OnPaint() { return false; }
    virtual bool OnMove(int, int) { return false; }
    virtual bool OnResize(int, int) { return false; }
    virtual bool OnWindowPosChanging(WINDOWPOS*) { return false; }
    virtual bool OnGetMinMaxInfo(MINMAXINFO*) { return false; }
    virtual bool OnChar(char) { return false; }
    virtual bool OnSetFocus() { return false; }
    virtual bool OnKillFocus() { return false; }
    virtual bool OnDblClick() { return false; }
    virtual bool OnMouseDown(EMouseButton, const tPoint<int>&) { return false; }
    virtual bool OnMouseMove(const tPoint<int>&) { return false; }
    virtual bool OnMouseUp(EMouseButton, const tPoint<int>&) { return false; }
    virtual bool OnHorizontalScroll(EScrollType, unsigned short) { return false; }
    virtual bool OnVerticalScroll(EScrollType, unsigned short) { return false; }
    // Called on a child control by its parent for the child's scroll messages.
    virtual bool OnScroll(unsigned short) { return false; }
    virtual bool OnCommand(unsigned long, unsigned long) { return false; }
    virtual bool OnNotify(NMHDR*) { return false; }
    // Called on a child control by its parent with the notification code.
    virtual bool OnRoutedCommand(unsigned long) { return false; }
    virtual bool OnRoutedNotify(NMHDR*) { return false; }
    virtual bool OnMessage(unsigned long, unsigned long, unsigned long) { return false; }
    // The superclass procedure, or DefWindowProcA when there is none.
    virtual LRESULT CallDefaultProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual cString MakeClassName() = 0;
    virtual void ClassReg() = 0;

    // What becomes of an exception that a handler of a window, or of a child
    // control whose notification the window routed, threw; it is called on
    // the window's thread with the window it was set for (the top handler:
    // with the window whose message failed, null when none is known).
    typedef void (*tFailureHandler)(cWindow* window, std::exception_ptr error);
    // Sets the failure handler of window; null takes it away, so that its
    // failures go on to the parent, and from a window without a parent to
    // the top handler. With a null window it sets the top handler, which is
    // ReportFailure unless set. Answers the handler set before. A window's
    // handler goes with the window object. Safe from any thread.
    static tFailureHandler SetFailureHandler(cWindow* window, tFailureHandler handler);

    // The toolkit's report of a failed handler: a cException shows its own
    // report (its log line was written when it was made); anything else is
    // logged and shown in an "Error" box with a generic text.
    static void ReportFailure(std::exception_ptr error);

    // Ties this window to a parent before it is created and names it among
    // the parent's children, leaving an earlier parent's; id 0 takes the
    // parent's next automatic one. With a null parent only the identifier
    // is set.
    void SetChild(cWindow* parent, int id);

    unsigned long GetStyle() { return static_cast<unsigned long>(GetWindowLongA(m_hWnd, GWL_STYLE)); }
    void SetStyle(unsigned long style) { SetWindowLongA(m_hWnd, GWL_STYLE, static_cast<LONG>(style)); }
    unsigned long GetStyleEx() { return static_cast<unsigned long>(GetWindowLongA(m_hWnd, GWL_EXSTYLE)); }
    void SetStyleEx(unsigned long style) { SetWindowLongA(m_hWnd, GWL_EXSTYLE, static_cast<LONG>(style)); }

    void Show() { ShowWindow(m_hWnd, SW_SHOW); }
    void Hide() { ShowWindow(m_hWnd, SW_HIDE); }
    void Maximize() { ShowWindow(m_hWnd, SW_MAXIMIZE); }
    void Minimize() { ShowWindow(m_hWnd, SW_MINIMIZE); }
    // The Win32 CloseWindow: minimises, does not destroy.
    void Close() { CloseWindow(m_hWnd); }
    void Resize(const tSize<int>& size);
    void Move(const tPoint<int>& position);
    void Update() { UpdateWindow(m_hWnd); }
    void Enable() { EnableWindow(m_hWnd, TRUE); }
    void Disable() { EnableWindow(m_hWnd, FALSE); }

    HWND GetHandle() const { return m_hWnd; }
    void SetHandle(HWND hWnd) { m_hWnd = hWnd; }
    int GetControlID() const { return m_ControlID; }
    WNDPROC GetSuperProc() const { return m_SuperProc; }
    void SetSuperProc(WNDPROC proc) { m_SuperProc = proc; }
    void SetProcess(HINSTANCE instance) { m_hInstance = instance; }
    void SetIconResource(int resource) { m_IconResource = resource; }

    void SetText(const cString& text) { SetWindowTextA(m_hWnd, text); }
    int GetTextLength();
    cString GetText();
    // Both in screen coordinates.
    tRect<int> GetWindowRect();
    tRect<int> GetClientRect();

    // The hint text is asked for each time the tooltip shows, so a new text
    // takes effect without enabling the hint again.
    void SetHint(const cString& hint) { m_Hint = hint; }
    // Creates the tooltip of this window; call it once the window exists.
    void EnableHint();
    void DisableHint();

    static LRESULT CALLBACK WindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

protected:
    int SendMessageA(UINT message, WPARAM wParam, LPARAM lParam);
    // Creates the Win32 window of this object with the stock GUI font; a
    // child of m_Parent when there is one. An object that has a window
    // already gets no second one.
    void InternalCreate(const cString& text, unsigned long style, unsigned long exStyle, int x, int y, int width,
                        int height);

    // "qel" + the module handle in eight hex digits + the class name.
    cString WindowClassName(const char* className) const;
    // The two registration patterns; a failure throws at file and line.
    void CopySystemClass(const char* systemClass, WNDPROC& defaultProc, bool& registered, const char* file, int line);
    void RegisterFromScratch(WNDPROC& defaultProc, bool& registered, const char* file, int line);

    // Ties the object to the window: its handle and the window's user data.
    static void BindHandle(cWindow* window, HWND hWnd);

    HWND m_hWnd;
    HWND m_hHint;
    cWindow* m_Parent;
    WNDPROC m_SuperProc;
    int m_IconResource;
    int m_ControlID;
    int m_NextChildID;
    tArray<cWindow*> m_Children;
    HINSTANCE m_hInstance;
    cString m_Hint;

private:
    static cWindow* objectOf(HWND hWnd);
    static LRESULT receive(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT unhandled(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT failed(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
    // Hands error to the failure handler of window or of its nearest parent
    // that has one, else to the top handler.
    static void handleFailure(cWindow* window, std::exception_ptr error);
    static LRESULT attach(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT detach(UINT message, WPARAM wParam, LPARAM lParam);
    void leaveParent();
    bool dispatch(UINT message, WPARAM wParam, LPARAM lParam);
    void relayToHint(UINT message, WPARAM wParam, LPARAM lParam);
};

// In the class of a concrete window: its descriptor, its default procedure,
// its registration flag, MakeClassName and ClassReg.
#define QEL_DECLARE_WINDOW(X)         \
    QEL_DECLARE_CLASS(X)              \
public:                               \
    cString MakeClassName() override; \
    void ClassReg() override;         \
                                      \
private:                              \
    static WNDPROC m_DefaultProc;     \
    static bool m_Registered;

// Defines them, except ClassReg, for a window class created by descriptor.
#define QEL_DEFINE_WINDOW(X, description)              \
    QEL_DEFINE_CLASS(X, cWindow, description, 0, true) \
    WNDPROC X::m_DefaultProc = nullptr;                \
    bool X::m_Registered = false;                      \
    cString X::MakeClassName()                         \
    {                                                  \
        return WindowClassName(#X);                    \
    }

// Defines them all for a class that copies the system class systemClass.
#define QEL_DEFINE_SYSTEM_WINDOW(X, systemClass, description)                          \
    QEL_DEFINE_WINDOW(X, description)                                                  \
    void X::ClassReg()                                                                 \
    {                                                                                  \
        CopySystemClass(systemClass, m_DefaultProc, m_Registered, __FILE__, __LINE__); \
    }
