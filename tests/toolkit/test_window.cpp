/*
 * Checks how window messages travel from the system to the virtual handlers, and how windows are
 * created, named, measured, closed and given tooltips. Probe classes record what reaches them, and
 * their answer decides whether default processing or the parent comes next: true means handled. A
 * table-driven test near the end sends each listed message twice, once handled and once not. Other
 * tests compare class descriptors with fixed rows and check that failed creation or registration
 * throws and leaves nothing behind.
 */
#include "toolkit_support.h"
#include "win_dialog.h"
#include "win_form.h"
#include "win_menu.h"
#include "win_popupmenu.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <memory>

// A control class that copies a system class that does not exist.
class cBadCopy : public cWindow
{
    QEL_DECLARE_WINDOW(cBadCopy)
};

namespace
{
// The hook procedure gets no user pointer, so its results go to a global that the test clears
// before hooking.
std::vector<UINT> gHookedMessages;

// A WH_CALLWNDPROC hook sees each sent message before the window procedure does, so it also notes
// messages that the window class itself drops. It must pass the call on so that other hooks in the
// chain still run.
LRESULT CALLBACK recordSentMessage(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HC_ACTION)
        gHookedMessages.push_back(reinterpret_cast<CWPSTRUCT*>(lParam)->message);
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// Returns the size of the list when the message is missing, so a caller can test for presence by
// comparing the result with size().
size_t firstIndexOf(const std::vector<UINT>& messages, UINT message)
{
    for (size_t i = 0; i < messages.size(); i++)
        if (messages[i] == message)
            return i;
    return messages.size();
}
} // namespace

QEL_DEFINE_SYSTEM_WINDOW(cBadCopy, "qelNoSuchSystemClass", "cBadCopy")

TEST(WindowDispatch, MessagesBeforeNcCreateReachNoHandler)
{
    gHookedMessages.clear();
    // With a null module and the current thread's id, the hook covers this thread only and needs
    // no DLL.
    HHOOK hook = SetWindowsHookExA(WH_CALLWNDPROC, recordSentMessage, nullptr, GetCurrentThreadId());
    ASSERT_NE(nullptr, hook);
    cProbeWindow window;
    window.Create(WS_OVERLAPPEDWINDOW, 10, 10, 200, 150);
    // The hook comes off before the assertions, because a failing ASSERT returns from the test at
    // once and would leave it installed.
    UnhookWindowsHookEx(hook);

    size_t minMax = firstIndexOf(gHookedMessages, WM_GETMINMAXINFO);
    size_t ncCreate = firstIndexOf(gHookedMessages, WM_NCCREATE);
    ASSERT_LT(ncCreate, gHookedMessages.size());
    ASSERT_LT(minMax, ncCreate) << "the system sends WM_GETMINMAXINFO before WM_NCCREATE";
    ASSERT_FALSE(window.m_Events.empty());
    // The probe notes minmax in its handler and nccreate in its default processing. Had the early
    // WM_GETMINMAXINFO reached the handler, minmax would stand first.
    EXPECT_EQ("nccreate", window.m_Events.front()) << "no handler ran before the object was attached";
    // The window's user data holds a cWindow pointer, so it is read back as that type before it is
    // compared with the address of the derived object.
    EXPECT_EQ(&window, reinterpret_cast<cWindow*>(GetWindowLongPtrA(window.GetHandle(), GWLP_USERDATA)));
}

TEST(WindowDispatch, CloseKeepsOrDestroysTheWindow)
{
    for (bool keep : {true, false})
    {
        SCOPED_TRACE(keep ? "OnClose true" : "OnClose false");
        cProbeWindow window;
        window.m_KeepOnClose = keep;
        window.Create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 200, 150);
        HWND hWnd = window.GetHandle();
        ASSERT_NE(nullptr, hWnd);
        // OnClose returning true counts as handled and the window stays. On false the message goes
        // on to default processing, which destroys it.
        SendMessageA(hWnd, WM_CLOSE, 0, 0);
        EXPECT_EQ(1, window.m_Closes);
        EXPECT_EQ(keep, IsWindow(hWnd) != FALSE);
        EXPECT_EQ(keep ? hWnd : nullptr, window.GetHandle());
        window.Destroy();
        // For keep this Destroy ends the window; otherwise WM_CLOSE has already done so. The probe
        // noted the handle during WM_NCDESTROY, so it must still have been set at that point.
        EXPECT_EQ(hWnd, window.m_NcDestroyHandle) << "the system procedure frees the window it knows";
        EXPECT_FALSE(IsWindow(hWnd));
        EXPECT_EQ(nullptr, window.GetHandle());
        // A second Destroy has no window left to act on and must leave the handle null.
        window.Destroy();
        EXPECT_EQ(nullptr, window.GetHandle());
    }
}

TEST(WindowDispatch, FormCloseEndsTheMessageLoopAndKeepsTheWindow)
{
    // Empties the queue and discards any WM_QUIT left by an earlier test, which would otherwise
    // satisfy the check at the end.
    gPumpMessages();
    cForm form;
    form.Create("close", 10, 10, 200, 100, true);
    SendMessageA(form.GetHandle(), WM_CLOSE, 0, 0);
    EXPECT_TRUE(IsWindow(form.GetHandle()));
    MSG msg;
    // The filter takes WM_QUIT alone, and PM_REMOVE keeps it from ending a later message loop.
    EXPECT_TRUE(PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
}

TEST(WindowDispatch, ButtonClickReachesTheButtonFirst)
{
    for (bool handles : {true, false})
    {
        SCOPED_TRACE(handles ? "button handles" : "button passes");
        cProbeForm form;
        cProbeButton button;
        button.SetChild(&form, 0);
        button.Create("Press", 10, 10, 100, 30);
        button.m_Handles = handles;

        // BM_CLICK makes the button send WM_COMMAND to its parent. The form offers it to the
        // button's OnRoutedCommand first and runs its own OnCommand only if that returns false.
        SendMessageA(button.GetHandle(), BM_CLICK, 0, 0);
        ASSERT_EQ(1u, button.m_Codes.size());
        EXPECT_EQ(static_cast<unsigned long>(BN_CLICKED), button.m_Codes[0]);
        if (handles)
            EXPECT_TRUE(form.m_Commands.empty());
        else
        {
            ASSERT_EQ(1u, form.m_Commands.size());
            // The low word is the control's id, which is 0 for these children, so the button can
            // be told only by the handle in lParam.
            EXPECT_EQ(static_cast<unsigned long>(MAKEWPARAM(0, BN_CLICKED)), form.m_Commands[0].first);
            EXPECT_EQ(reinterpret_cast<unsigned long>(button.GetHandle()), form.m_Commands[0].second);
        }
    }
}

TEST(WindowDispatch, MenuCommandGoesStraightToOnCommand)
{
    cProbeForm form;
    cProbeButton button;
    button.SetChild(&form, 0);
    button.Create("Press", 10, 10, 100, 30);
    cMenu bar;
    bar.InsertItem(4711, "&File", 0);
    form.SetMenu(bar);

    // A menu command carries 0 in lParam, so there is no control to route to and the form handles
    // it directly. It is posted, hence the pump before the checks.
    PostMessageA(form.GetHandle(), WM_COMMAND, 4711, 0);
    gPumpMessages();
    ASSERT_EQ(1u, form.m_Commands.size());
    EXPECT_EQ(4711u, form.m_Commands[0].first);
    EXPECT_EQ(0u, form.m_Commands[0].second);
    EXPECT_TRUE(button.m_Codes.empty());
}

TEST(WindowDispatch, MovesArriveAsUnsignedWords)
{
    cProbeWindow window;
    window.Create(WS_POPUP | WS_VISIBLE, 10, 10, 100, 80);
    // The coordinates arrive as unsigned 16-bit words, so negative ones wrap: -50 becomes 65536 -
    // 50 = 65486 and -20 becomes 65516.
    const struct
    {
        int m_X, m_Y;
        int m_WantX, m_WantY;
    } cases[] = {{30, 40, 30, 40}, {-50, -20, 65486, 65516}};
    for (const auto& c : cases)
    {
        window.Move(tPoint<int>(c.m_X, c.m_Y));
        ASSERT_FALSE(window.m_Moves.empty());
        EXPECT_EQ(std::make_pair(c.m_WantX, c.m_WantY), window.m_Moves.back());
    }
}

TEST(Window, ChildrenGetAutomaticIdentifiers)
{
    cProbeWindow parent;
    // An id of 0 asks the parent for the next automatic one, counting from 8192. An explicit id
    // such as 77 does not use up a number, so the third automatic child gets 8194.
    cProbeButton first, second, named, third;
    first.SetChild(&parent, 0);
    second.SetChild(&parent, 0);
    named.SetChild(&parent, 77);
    third.SetChild(&parent, 0);
    EXPECT_EQ(8192, first.GetControlID());
    EXPECT_EQ(8193, second.GetControlID());
    EXPECT_EQ(77, named.GetControlID());
    EXPECT_EQ(8194, third.GetControlID());

    cProbeButton alone;
    // Without a parent there is nobody to hand out numbers, but an explicit id is still kept.
    alone.SetChild(nullptr, 101);
    EXPECT_EQ(101, alone.GetControlID());
}

TEST(Window, RectanglesAreInScreenCoordinates)
{
    cProbeWindow window;
    window.Create(WS_POPUP | WS_VISIBLE, 100, 50, 200, 100);
    // A plain popup has no frame, so client and window rectangles agree: 100 + 200 = 300 on the
    // right and 50 + 100 = 150 at the bottom.
    EXPECT_EQ(tRect<int>(100, 50, 300, 150), window.GetClientRect());
    EXPECT_EQ(tRect<int>(100, 50, 300, 150), window.GetWindowRect());

    cProbeButton child;
    child.SetChild(&window, 0);
    child.Create("child", 20, 10, 50, 30);
    tRect<int> r = child.GetWindowRect();
    // The child's place is given relative to its parent, so its left edge is 100 + 20 = 120 and
    // its top 50 + 10 = 60; adding 50 by 30 gives 170 and 90.
    EXPECT_EQ(tRect<int>(120, 60, 170, 90), r);
    // Resize keeps the top left corner, so only the right and bottom edges move.
    window.Resize(tSize<int>(240, 120));
    EXPECT_EQ(tRect<int>(100, 50, 340, 170), window.GetWindowRect());
}

TEST(Window, CreationNamesTheClassAndSetsTheGuiFont)
{
    cForm form;
    form.Create("names", 10, 10, 200, 100, true);
    cProbeButton button;
    button.SetChild(&form, 0);
    button.Create("b", 0, 0, 40, 20);
    EXPECT_EQ(gClassName("cForm"), gClassOf(form.GetHandle()));
    EXPECT_EQ(gClassName("cProbeButton"), gClassOf(button.GetHandle()));
    EXPECT_EQ(gClassName("cForm"), std::string(form.MakeClassName()));
    EXPECT_TRUE(button.GetStyle() & WS_CHILD);
    EXPECT_EQ(form.GetHandle(), GetParent(button.GetHandle()));
    EXPECT_EQ(0, GetDlgCtrlID(button.GetHandle())) << "children are told apart by handle";
    EXPECT_EQ(reinterpret_cast<LRESULT>(GetStockObject(DEFAULT_GUI_FONT)),
              SendMessageA(button.GetHandle(), WM_GETFONT, 0, 0));

    // A second window of the same class must work although the class name is already registered.
    cForm second;
    second.Create("second form of the class", 20, 20, 200, 100, false);
    EXPECT_EQ(gClassName("cForm"), gClassOf(second.GetHandle()));
}

TEST(Window, TextsAndCreationFailures)
{
    cProbeWindow window;
    window.Create(WS_POPUP, 0, 0, 50, 50);
    EXPECT_STREQ("probe", window.GetText());
    window.SetText("");
    // GetWindowTextLength returns 0 both for an empty text and on failure, and only the last error
    // tells them apart. A stale error is planted here to show that it is not taken for a failure
    // of this call.
    SetLastError(ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(0, window.GetTextLength()) << "an empty text is no failure";
    EXPECT_STREQ("", window.GetText());
    window.SetText("a longer caption");
    EXPECT_EQ(16, window.GetTextLength());
    EXPECT_STREQ("a longer caption", window.GetText());

    cProbeWindow noParentWindow;
    cProbeButton orphan;
    // The parent object exists but has no window handle, which a child window cannot do without.
    orphan.SetChild(&noParentWindow, 0);
    try
    {
        orphan.Create("orphan", 0, 0, 10, 10);
        FAIL() << "a child of a parent without window cannot be created";
    }
    catch (cException& e)
    {
        // The exception is caught here and not through gMessageOf, because the source file it
        // carries is what matters.
        EXPECT_NE(std::string::npos, std::string(e.GetSourceFile()).find("win_window"));
    }
    EXPECT_EQ(nullptr, orphan.GetHandle());
}

TEST(Window, RegistrationFailureNamesTheClassFile)
{
    cBadCopy window;
    // The second attempt shows that a failed registration is not remembered as done; it must throw
    // again.
    for (int attempt = 0; attempt < 2; attempt++)
    {
        try
        {
            window.ClassReg();
            ADD_FAILURE() << "attempt " << attempt << " registered a copy of a missing class";
        }
        catch (cException& e)
        {
            EXPECT_NE(std::string::npos, std::string(e.GetSourceFile()).find("test_window"));
        }
    }
    // Asks the system directly whether the class exists, so the check does not depend on the
    // wrapper's own flag. The structure size must be filled in before the call.
    WNDCLASSEXA record = {};
    record.cbSize = sizeof record;
    EXPECT_FALSE(GetClassInfoExA(GetModuleHandleA(nullptr), gClassName("cBadCopy").c_str(), &record));
}

TEST(WindowHint, TextRequestGetsTheCurrentHint)
{
    cForm form;
    form.Create("hint", 10, 10, 200, 100, true);
    cProbeButton button;
    button.SetChild(&form, 0);
    button.Create("b", 0, 0, 40, 20);
    // Two hints in turn show that the text is looked up at each request and not fixed at the first
    // one.
    for (const char* hint : {"first hint", "second hint"})
    {
        button.SetHint(hint);
        NMTTDISPINFOA request = {};
        request.hdr.code = TTN_GETDISPINFOA;
        // Starts from the callback marker, which is no real string address. If the request went
        // unanswered, the ASSERT below would stop the test before the marker could be read as
        // text.
        request.lpszText = LPSTR_TEXTCALLBACKA;
        SendMessageA(button.GetHandle(), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&request));
        ASSERT_NE(LPSTR_TEXTCALLBACKA, request.lpszText);
        EXPECT_STREQ(hint, request.lpszText);
    }
}

TEST(WindowHint, TooltipShowsTheHint)
{
    cForm form;
    form.Create("hint", 100, 100, 300, 200, true);
    cProbeButton button;
    button.SetChild(&form, 0);
    button.Create("Hover", 20, 20, 120, 40);
    button.SetHint("Presses the button");
    button.EnableHint();
    HWND tip = button.GetHintWindow();
    ASSERT_NE(nullptr, tip);
    EXPECT_EQ(std::string(TOOLTIPS_CLASSA), gClassOf(tip));
    // The tooltip is owned by the form and not by the button, since a child window cannot own
    // another window.
    EXPECT_EQ(form.GetHandle(), GetWindow(tip, GW_OWNER));
    EXPECT_TRUE(GetWindowLongA(tip, GWL_EXSTYLE) & WS_EX_TOPMOST);
    EXPECT_EQ(1, SendMessageA(tip, TTM_GETTOOLCOUNT, 0, 0));
    button.EnableHint();
    EXPECT_EQ(tip, button.GetHintWindow()) << "a second EnableHint keeps the tooltip";

    tRect<int> r = button.GetWindowRect();
    SetForegroundWindow(form.GetHandle());
    // The tooltip works with the real cursor, so it is moved to the middle of the button in screen
    // coordinates. The posted message below names the same point in client coordinates, 60 and 20
    // for a button of 120 by 40.
    SetCursorPos(r.GetLeft() + r.GetWidth() / 2, r.GetTop() + r.GetHeight() / 2);
    PostMessageA(button.GetHandle(), WM_MOUSEMOVE, 0, MAKELPARAM(r.GetWidth() / 2, r.GetHeight() / 2));
    // The tooltip appears after a delay, so messages are pumped until the button has been asked
    // for the text and the tooltip is visible.
    bool shown = gPumpUntil([&] { return !button.m_HintRequests.empty() && IsWindowVisible(tip); });
    ASSERT_TRUE(shown) << "the tooltip asked for the text and showed it";
    EXPECT_EQ("Presses the button", button.m_HintRequests.back());
    TOOLINFOA tool = {};
    // The V2 size leaves out the reserved last member, so older versions of the common controls
    // accept the structure too.
    tool.cbSize = TTTOOLINFOA_V2_SIZE;
    ASSERT_TRUE(SendMessageA(tip, TTM_GETCURRENTTOOLA, 0, reinterpret_cast<LPARAM>(&tool)));
    EXPECT_EQ(button.GetHandle(), tool.hwnd);
    EXPECT_EQ(static_cast<UINT_PTR>(button.GetControlID()), tool.uId);

    button.DisableHint();
    EXPECT_FALSE(IsWindow(tip));
    EXPECT_EQ(nullptr, button.GetHintWindow());
}

TEST(WindowHint, DestroyingTheWindowTakesTheTooltip)
{
    cForm form;
    form.Create("hint", 10, 10, 200, 100, true);
    cProbeButton button;
    button.SetChild(&form, 0);
    button.Create("b", 0, 0, 40, 20);
    button.EnableHint();
    HWND tip = button.GetHintWindow();
    // The system would destroy the tooltip with its owner, the form, which is still alive here.
    // The button therefore has to take the tooltip down itself.
    button.Destroy();
    EXPECT_FALSE(IsWindow(tip));
}

TEST(ToolkitDescriptors, WindowAndMenuRows)
{
    // Each row gives the class name, the name of its base class and whether its descriptor can
    // make an object.
    const struct
    {
        iClassDesc* m_Descriptor;
        const char* m_Name;
        const char* m_Parent;
        bool m_Creatable;
    } rows[] = {
        {cControl::Descriptor(), "cControl", "cObject", false},
        {cWindow::Descriptor(), "cWindow", "cControl", false},
        {cForm::Descriptor(), "cForm", "cWindow", true},
        {cDialog::Descriptor(), "cDialog", "cWindow", false},
        {cMenu::Descriptor(), "cMenu", "cControl", true},
        {cPopupMenu::Descriptor(), "cPopupMenu", "cControl", true},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_Name);
        iClassDesc* d = row.m_Descriptor;
        EXPECT_STREQ(row.m_Name, d->GetClassNameA());
        EXPECT_STREQ(row.m_Name, d->GetClassDescription());
        // Class ids are the CRC32 of the class name, so a renamed class gets a new id, and the
        // super id must match the base's name.
        EXPECT_EQ(static_cast<unsigned long>(gCRC32(row.m_Name)), d->GetClassID());
        EXPECT_EQ(static_cast<unsigned long>(gCRC32(row.m_Parent)), d->GetSuperID());
        EXPECT_FLOAT_EQ(1.0f, d->GetVersion());
        // The caller owns the object made. Descriptors of classes that cannot be created return
        // null, which the unique_ptr holds without harm.
        std::unique_ptr<cObject> made(d->Create());
        EXPECT_EQ(row.m_Creatable, made != nullptr);
        if (made)
        {
            EXPECT_EQ(d, made->GetDescriptor());
            EXPECT_TRUE(made->IsOfType(gCRC32("cControl")));
        }
    }
    std::unique_ptr<cObject> menu(cMenu::Descriptor()->Create());
    EXPECT_TRUE(static_cast<cMenu*>(menu.get())->IsValid()) << "the descriptor makes the menu handle at once";
}

namespace
{
// Records each handler call with its arguments and answers m_Handles; the
// default processing of the table's messages answers kDefaultAnswer.
class cDispatchProbe : public cProbeWindow
{
public:
    // Differs from 0, the answer for a handled message, so the result of SendMessage shows which
    // path was taken.
    static constexpr LRESULT kDefaultAnswer = 0x5A5A;

    bool OnClose() override { return record("close"); }
    bool OnCreate() override { return record("create"); }
    bool OnDestroy() override { return record("destroy"); }
    bool OnPaint() override { return record("paint"); }
    bool OnMove(int x, int y) override { return record("move %d %d", x, y); }
    bool OnResize(int w, int h) override { return record("resize %d %d", w, h); }
    bool OnWindowPosChanging(WINDOWPOS* p) override { return record("poschanging %p", p); }
    bool OnGetMinMaxInfo(MINMAXINFO* p) override { return record("minmax %p", p); }
    bool OnChar(char c) override { return record("char %c", c); }
    bool OnSetFocus() override { return record("setfocus"); }
    bool OnKillFocus() override { return record("killfocus"); }
    bool OnDblClick() override { return record("dblclick"); }
    bool OnMouseDown(EMouseButton b, const tPoint<int>& p) override { return record("down %d %d %d", b, p.m_X, p.m_Y); }
    bool OnMouseMove(const tPoint<int>& p) override { return record("mousemove %d %d", p.m_X, p.m_Y); }
    bool OnMouseUp(EMouseButton b, const tPoint<int>& p) override { return record("up %d %d %d", b, p.m_X, p.m_Y); }
    bool OnHorizontalScroll(EScrollType t, unsigned short p) override { return record("hscroll %d %d", t, p); }
    bool OnVerticalScroll(EScrollType t, unsigned short p) override { return record("vscroll %d %d", t, p); }
    bool OnCommand(unsigned long w, unsigned long l) override { return record("command %lx %lx", w, l); }
    bool OnNotify(NMHDR* p) override { return record("notify %p", p); }
    // Gets the messages that have no handler of their own, such as WM_TIMER, and sees them in raw
    // form.
    bool OnMessage(unsigned long m, unsigned long w, unsigned long l) override
    {
        return m_Intercept ? record("message %lx %lx %lx", m, w, l) : false;
    }
    // Until interception starts, messages must reach the real default processing, because the
    // window could not be created without it. Afterwards they are only noted, so sending
    // WM_DESTROY or WM_CLOSE from the table does not end the window.
    LRESULT CallDefaultProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (!m_Intercept)
            return cProbeWindow::CallDefaultProc(message, wParam, lParam);
        m_Defaults.push_back(message);
        return kDefaultAnswer;
    }

    // Switched on after Create and off again before the window is destroyed, so neither is
    // disturbed.
    bool m_Intercept = false;
    bool m_Handles = false;
    std::vector<std::string> m_Calls;
    std::vector<UINT> m_Defaults;

private:
    // Formats the call into one line of text and returns the answer chosen by the test. Outside
    // interception it records nothing and returns false, which leaves the message to default
    // processing. The format must fit the arguments, and text beyond 127 characters is cut.
    template <class... tArgs>
    bool record(const char* format, tArgs... args)
    {
        if (!m_Intercept)
            return false;
        char text[128];
        snprintf(text, sizeof text, format, args...);
        m_Calls.push_back(text);
        return m_Handles;
    }
};

// Uses the same %p formatting as the probe's record, so both sides print an address alike.
std::string printed(const char* format, const void* p)
{
    char text[128];
    snprintf(text, sizeof text, format, p);
    return text;
}
} // namespace

TEST(WindowDispatch, EveryMessageReachesItsHandler)
{
    // These structures only lend their addresses to the table. The header names no sending
    // control, so the notification goes to the window's own OnNotify.
    MINMAXINFO limits = {};
    WINDOWPOS position = {};
    NMHDR header = {nullptr, 0, 1234};
    // The expected text shows how parameters are unpacked. Words stay unsigned, so 65535 is not
    // read as -1, while command and message arguments are in hex: MAKEWPARAM(7, 5) prints as 50007
    // and WM_USER + 5 as 405.
    const struct
    {
        UINT m_Message;
        WPARAM m_WParam;
        LPARAM m_LParam;
        std::string m_Call;
    } table[] = {
        {WM_CREATE, 0, 0, "create"},
        {WM_DESTROY, 0, 0, "destroy"},
        {WM_MOVE, 0, MAKELPARAM(300, 65535), "move 300 65535"},
        {WM_SIZE, SIZE_RESTORED, MAKELPARAM(640, 40000), "resize 640 40000"},
        {WM_SETFOCUS, 0, 0, "setfocus"},
        {WM_KILLFOCUS, 0, 0, "killfocus"},
        {WM_PAINT, 0, 0, "paint"},
        {WM_CLOSE, 0, 0, "close"},
        {WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits), printed("minmax %p", &limits)},
        {WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&position), printed("poschanging %p", &position)},
        {WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&header), printed("notify %p", &header)},
        {WM_CHAR, 'a', 0, "char a"},
        {WM_DEADCHAR, '^', 0, "char ^"},
        {WM_COMMAND, MAKEWPARAM(7, 5), 0, "command 50007 0"},
        {WM_HSCROLL, MAKEWPARAM(SB_THUMBTRACK, 50000), 0, "hscroll 5 50000"},
        {WM_VSCROLL, MAKEWPARAM(SB_PAGEDOWN, 3), 0, "vscroll 3 3"},
        {WM_MOUSEMOVE, 0, MAKELPARAM(10, 65000), "mousemove 10 65000"},
        {WM_LBUTTONDOWN, 0, MAKELPARAM(1, 2), "down 1 1 2"},
        {WM_RBUTTONDOWN, 0, MAKELPARAM(3, 4), "down 2 3 4"},
        {WM_MBUTTONDOWN, 0, MAKELPARAM(65535, 6), "down 3 65535 6"},
        {WM_LBUTTONUP, 0, MAKELPARAM(7, 8), "up 1 7 8"},
        {WM_RBUTTONUP, 0, MAKELPARAM(9, 10), "up 2 9 10"},
        {WM_MBUTTONUP, 0, MAKELPARAM(11, 40000), "up 3 11 40000"},
        {WM_LBUTTONDBLCLK, 0, 0, "dblclick"},
        {WM_RBUTTONDBLCLK, 0, 0, "dblclick"},
        {WM_MBUTTONDBLCLK, 0, 0, "dblclick"},
        {WM_USER + 5, 6, 7, "message 405 6 7"},
        {WM_TIMER, 9, 0, "message 113 9 0"},
    };
    cDispatchProbe window;
    window.Create(WS_POPUP, 0, 0, 100, 80);
    window.m_Intercept = true;
    for (const auto& row : table)
        for (bool handles : {true, false})
        {
            SCOPED_TRACE(testing::Message() << row.m_Call << (handles ? ", handled" : ", not handled"));
            window.m_Handles = handles;
            window.m_Calls.clear();
            window.m_Defaults.clear();
            LRESULT result = SendMessageA(window.GetHandle(), row.m_Message, row.m_WParam, row.m_LParam);
            // Comparing the whole list also fails if a second handler runs for the same message.
            EXPECT_EQ(std::vector<std::string>{row.m_Call}, window.m_Calls);
            EXPECT_EQ(handles ? 0 : cDispatchProbe::kDefaultAnswer, result);
            EXPECT_EQ(handles ? std::vector<UINT>{} : std::vector<UINT>{row.m_Message}, window.m_Defaults)
                << "true means handled: no default processing";
        }
    // The destruction at the end of the test needs real default processing again.
    window.m_Intercept = false;
}
