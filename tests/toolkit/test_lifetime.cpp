// How window objects, their windows and their children outlive each other,
// and which windows the dispatch takes for its own.
#include "toolkit_support.h"
#include "win_dialog.h"
#include "win_form.h"
#include "win_pushbutton.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <type_traits>

namespace
{
// A form whose close, destroy and command handlers run the test's action;
// deleting it leaves a cDeadWindow in its memory.
class cActionForm : public tMortal<cForm>
{
public:
    // Gets the form itself, and its result becomes the handler's answer to the dispatch.
    typedef std::function<bool(cActionForm&)> tAction;

    // An action may delete this form, so its result is returned at once and no member is read
    // after the call. Without an action the base class answers.
    bool OnClose() override { return m_OnClose ? m_OnClose(*this) : cForm::OnClose(); }
    bool OnDestroy() override { return m_OnDestroy ? m_OnDestroy(*this) : false; }
    bool OnCommand(unsigned long wParam, unsigned long lParam) override
    {
        return m_OnCommand ? m_OnCommand(*this) : cForm::OnCommand(wParam, lParam);
    }
    LRESULT CallDefaultProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Counts default processing that arrives after the handle was cleared. The dispatch has to
        // stop by itself once a handler has destroyed the window, and this counter shows whether
        // it did.
        if (!GetHandle())
            m_DefaultsWithoutHandle++;
        return cForm::CallDefaultProc(message, wParam, lParam);
    }

    // A button of the form whose click deletes the form, button and all.
    void AddDeletingButton()
    {
        m_Button.SetChild(this, 0);
        m_Button.Create("Delete", 10, 10, 80, 24, false, false);
        m_Button.GetClickHandler().Set(this, &cActionForm::deleteOnClick);
    }

    tAction m_OnClose, m_OnDestroy, m_OnCommand;
    int m_DefaultsWithoutHandle = 0;

private:
    // Runs while the button's click is still being dispatched, and m_Button dies with the form.
    // Both objects are therefore gone when the call returns to the dispatch.
    void deleteOnClick(void*) { delete this; }

    cPushButton m_Button;
};

// The false answer means "not handled", which would normally lead on to default processing. The
// dispatch must notice that the form is gone before it acts on that answer.
bool deleteItself(cActionForm& form)
{
    delete &form;
    return false;
}

// The dialog template and its two controls in the program's resources. The numbers must match
// those resources, or the dialogs below cannot be made or their controls found.
const int kTemplate = 101;
const int kEditID = 1001;
const int kButtonID = 1002;
} // namespace

TEST(WindowLifetime, HandlersMayDeleteOrDestroyTheirOwnWindow)
{
    // Each case installs an action with m_Arm and sets it off from outside with m_Trigger.
    // m_Deletes tells the loop whether the form is already gone afterwards, so that it is deleted
    // exactly once.
    const struct
    {
        const char* m_Name;
        std::function<void(cActionForm&)> m_Arm;
        std::function<void(HWND)> m_Trigger;
        bool m_Deletes;
    } cases[] = {
        {"delete in OnClose", [](cActionForm& f) { f.m_OnClose = deleteItself; },
         [](HWND h) { SendMessageA(h, WM_CLOSE, 0, 0); }, true},
        {"delete in OnDestroy", [](cActionForm& f) { f.m_OnDestroy = deleteItself; }, [](HWND h) { DestroyWindow(h); },
         true},
        {"a command that deletes its form", [](cActionForm& f) { f.m_OnCommand = deleteItself; },
         [](HWND h) { SendMessageA(h, WM_COMMAND, 7, 0); }, true},
        {"a click that deletes its form", [](cActionForm& f) { f.AddDeletingButton(); },
         [](HWND h) { SendMessageA(GetWindow(h, GW_CHILD), BM_CLICK, 0, 0); }, true},
        {"Destroy in OnClose, not handled",
         [](cActionForm& f) {
             // Destroys only the window and keeps the object. Returning false then asks for
             // default processing although the handle is already cleared, which
             // m_DefaultsWithoutHandle would record.
             f.m_OnClose = [](cActionForm& self) {
                 self.Destroy();
                 return false;
             };
         },
         [](HWND h) { SendMessageA(h, WM_CLOSE, 0, 0); }, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_Name);
        // The counter is global, so calls from an earlier case must not carry over.
        gDeadWindowCalls = 0;
        cActionForm* form = new cActionForm;
        form->Create("mortal", 10, 10, 200, 100, true);
        // Taken now because the form cannot be asked for its handle once a trigger has deleted it.
        HWND hWnd = form->GetHandle();
        // Armed after Create, so that messages sent while the window is being made do not run the
        // action.
        c.m_Arm(*form);
        c.m_Trigger(hWnd);
        EXPECT_FALSE(IsWindow(hWnd));
        EXPECT_EQ(0, gDeadWindowCalls) << "nothing touched the deleted object";
        if (!c.m_Deletes)
        {
            EXPECT_EQ(0, form->m_DefaultsWithoutHandle) << "no default processing without a window";
            EXPECT_EQ(nullptr, form->GetHandle());
            delete form;
        }
    }
}

TEST(WindowLifetime, DestroyedChildLeavesItsParent)
{
    cFamilyWindow parent;
    cProbeButton first, last;
    // The middle child is deleted, so the check below covers both closing the gap and keeping the
    // order of the others.
    cProbeButton* middle = new tMortal<cProbeButton>;
    first.SetChild(&parent, 0);
    middle->SetChild(&parent, 0);
    last.SetChild(&parent, 0);
    delete middle;
    EXPECT_EQ((std::vector<cWindow*>{&first, &last}), parent.Children());

    cFamilyWindow moved;
    // Giving a child a new parent also takes it off the old parent's list. Otherwise two parents
    // would each hold a pointer to it.
    first.SetChild(&moved, 5);
    EXPECT_EQ((std::vector<cWindow*>{&last}), parent.Children()) << "a child has one parent";
    EXPECT_EQ((std::vector<cWindow*>{&first}), moved.Children());

    cFamilyWindow* dying = new tMortal<cFamilyWindow>;
    cFamilyWindow orphan;
    orphan.SetChild(dying, 0);
    // The child outlives its parent here and must not keep a pointer to it.
    delete dying;
    EXPECT_EQ(nullptr, orphan.Parent()) << "a destroyed parent lets its children go";
}

TEST(WindowLifetime, DialogRunAgainBindsOnlyLiveChildren)
{
    cProbeDialog dialog;
    // A null parent makes it a top-level dialog, and the number names its template. For the
    // children below the same argument is the ID of their control in that template.
    dialog.SetChild(nullptr, kTemplate);
    cProbeEdit edit;
    edit.SetChild(&dialog, kEditID);
    cProbeButton* button = new tMortal<cProbeButton>;
    button->SetChild(&dialog, kButtonID);
    // The value given to EndDialog comes back from DoModal, so 1 and 2 tell the two runs apart.
    dialog.m_Action = [](cProbeDialog& d) { d.EndDialog(1); };
    ASSERT_EQ(1, dialog.DoModal());
    EXPECT_EQ(1, button->m_Creates);

    delete button;
    // The dead window left by the delete just above is the newest entry, so it is fetched before
    // another mortal object dies.
    cDeadWindow* dead = gDeadWindows.back();
    gDeadWindowCalls = 0;
    // The second run makes new controls from the same template. The edit must be bound to its new
    // control, while the button's control exists without an object.
    dialog.m_Action = [&](cProbeDialog& d) {
        EXPECT_EQ(GetDlgItem(d.GetHandle(), kEditID), edit.GetHandle());
        HWND control = GetDlgItem(d.GetHandle(), kButtonID);
        EXPECT_EQ(0, GetWindowLongPtrA(control, GWLP_USERDATA)) << "the button's control has no object";
        // Clicking the unbound control sends a command through the dialog, which must not lead to
        // the deleted button.
        SendMessageA(control, BM_CLICK, 0, 0);
        d.EndDialog(2);
    };
    EXPECT_EQ(2, dialog.DoModal());
    EXPECT_EQ(2, dialog.m_Inits);
    // One creation for each run, since the edit stayed a child of the dialog.
    EXPECT_EQ(2, edit.m_Creates);
    EXPECT_EQ(0, gDeadWindowCalls) << "the deleted button was not bound";
    // Binding would have stored a window handle in the dead object's memory.
    EXPECT_EQ(nullptr, dead->GetHandle());
}

namespace
{
// What a program keeps in the user data of its own windows.
struct sForeignData
{
    void* m_Words[32];
};

// Finds writes only; a mere read of the block leaves no trace here.
bool untouched(const sForeignData& data)
{
    for (void* word : data.m_Words)
        if (word)
            return false;
    return true;
}
} // namespace

TEST(WindowTrust, ForeignChildIsNotTakenForAnObject)
{
    cProbeForm form;
    sForeignData foreign = {};
    HWND plain = CreateWindowExA(0, "BUTTON", "plain", WS_CHILD | WS_VISIBLE, 0, 0, 60, 20, form.GetHandle(), nullptr,
                                 GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(nullptr, plain);
    // Puts a pointer that is no window object into the very slot where the toolkit keeps its own.
    // The toolkit must not conclude from a filled slot that an object is there.
    SetWindowLongPtrA(plain, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&foreign));

    SendMessageA(plain, BM_CLICK, 0, 0);
    // A button reports its click to its parent with WM_COMMAND. No object stands behind this
    // button, so the form has to handle the command instead of passing it back to the child.
    ASSERT_EQ(1u, form.m_Commands.size()) << "the click reached the parent's own handler";
    EXPECT_EQ(reinterpret_cast<unsigned long>(plain), form.m_Commands[0].second);
    // The fields are sender, control ID and notification code, so 1234 is the code that the form
    // should record.
    NMHDR header = {plain, 0, 1234};
    SendMessageA(form.GetHandle(), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&header));
    EXPECT_EQ(std::vector<unsigned int>{1234}, form.m_Notifications);
    SendMessageA(form.GetHandle(), WM_HSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), reinterpret_cast<LPARAM>(plain));
    EXPECT_EQ((std::vector<std::pair<int, int>>{{SB_LINEDOWN, 0}}), form.m_Scrolls);
    EXPECT_TRUE(untouched(foreign));
    DestroyWindow(plain);
}

TEST(WindowTrust, ToolkitClassMadeByOthersGetsNoObject)
{
    cProbeForm form;
    // Its window class must exist before CreateWindowExA below can use the name. This object never
    // gets a window of its own.
    cProbeButton registersTheClass;
    sForeignData foreign = {};
    // The last argument reaches the window procedure as the creation parameter. It is foreign data
    // here and must not be stored as an object, although the class belongs to the toolkit.
    HWND made = CreateWindowExA(0, gClassName("cProbeButton").c_str(), "made elsewhere", WS_CHILD | WS_VISIBLE, 0, 0,
                                60, 20, form.GetHandle(), nullptr, GetModuleHandleA(nullptr), &foreign);
    ASSERT_NE(nullptr, made);
    EXPECT_EQ(0, GetWindowLongPtrA(made, GWLP_USERDATA));
    // Sends an ordinary message through the toolkit's window procedure while the window has no
    // object.
    SendMessageA(made, WM_CHAR, 'x', 0);
    SendMessageA(form.GetHandle(), WM_COMMAND, MAKEWPARAM(0, BN_CLICKED), reinterpret_cast<LPARAM>(made));
    EXPECT_EQ(1u, form.m_Commands.size());
    DestroyWindow(made);
    EXPECT_TRUE(untouched(foreign));
}

// A program binds a window to its object itself: a control it subclasses
// with its own GWLP_WNDPROC and GWLP_USERDATA, a dialog it makes with its
// own CreateDialogParamA.
TEST(WindowTrust, ProgramBindsWindowsTheDocumentedWays)
{
    cProbeForm form;
    cProbeButton object;
    HWND plain = CreateWindowExA(0, "BUTTON", "own", WS_CHILD | WS_VISIBLE, 0, 0, 60, 20, form.GetHandle(), nullptr,
                                 GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(nullptr, plain);
    // The control's own procedure must be read before the next line replaces it. Read later, it
    // would be WindowProc itself, and passing messages on would never reach the button's own code.
    object.SetSuperProc(reinterpret_cast<WNDPROC>(GetWindowLongPtrA(plain, GWLP_WNDPROC)));
    SetWindowLongPtrA(plain, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(cWindow::WindowProc));
    SetWindowLongPtrA(plain, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&object));
    // The object learns its window here, while the user data above leads the other way, from
    // window to object. Both directions are needed.
    object.SetHandle(plain);
    SendMessageA(plain, WM_CHAR, 'q', 0);
    EXPECT_EQ("q", object.m_Chars) << "the subclassed control's messages reach its object";
    SendMessageA(plain, BM_CLICK, 0, 0);
    // The same click as in ForeignChildIsNotTakenForAnObject, but now the child has an object, so
    // the command goes to it and the form records nothing.
    EXPECT_EQ(std::vector<unsigned long>{BN_CLICKED}, object.m_Codes) << "its parent routes its click to it";
    EXPECT_TRUE(form.m_Commands.empty());
    DestroyWindow(plain);
    EXPECT_EQ(nullptr, object.GetHandle()) << "its last message detached it";

    cProbeDialog dialog;
    dialog.SetChild(nullptr, kTemplate);
    cProbeEdit edit;
    edit.SetChild(&dialog, kEditID);
    // The two procedure types differ in their return type. The step through void (*)() keeps
    // compilers from warning about the mismatched cast.
    DLGPROC procedure = reinterpret_cast<DLGPROC>(reinterpret_cast<void (*)()>(cWindow::WindowProc));
    // The dialog object travels as the initialization parameter, which is how the window procedure
    // learns which object the new window belongs to.
    HWND made = CreateDialogParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(kTemplate), form.GetHandle(), procedure,
                                   reinterpret_cast<LPARAM>(&dialog));
    ASSERT_NE(nullptr, made);
    EXPECT_EQ(made, dialog.GetHandle());
    EXPECT_EQ(1, dialog.m_Inits);
    EXPECT_EQ(1, edit.m_Creates) << "the dialog bound its children";
    EXPECT_EQ(GetDlgItem(made, kEditID), edit.GetHandle());
    DestroyWindow(made);
    EXPECT_EQ(nullptr, dialog.GetHandle());
}

TEST(WindowLifetime, SecondCreateIsRefused)
{
    cForm form;
    form.Create("first", 10, 10, 200, 100, true);
    HWND first = form.GetHandle();
    cPushButton button;
    button.SetChild(&form, 0);
    button.Create("b", 0, 0, 40, 20, false, false);
    HWND firstButton = button.GetHandle();
    const struct
    {
        const char* m_Name;
        std::function<void()> m_Create;
        // Held as the base class so that the form and the button can go through the same checks.
        cWindow& m_Window;
        HWND m_Handle;
    } cases[] = {
        {"form", [&] { form.Create("second", 20, 20, 200, 100, true); }, form, first},
        {"button", [&] { button.Create("again", 0, 30, 40, 20, false, false); }, button, firstButton},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_Name);
        try
        {
            c.m_Create();
            // Reached only when the second Create did not throw.
            ADD_FAILURE() << "a second window was made";
        }
        catch (cException& e)
        {
            // Compares just the nine characters of "Could not", because the rest of the message
            // may differ between windows.
            EXPECT_EQ(0, strncmp("Could not", e.GetErrorMessage(), 9)) << e.GetErrorMessage();
        }
        // The refused call must leave the binding whole in both directions, handle in object and
        // object in user data.
        EXPECT_EQ(c.m_Handle, c.m_Window.GetHandle());
        EXPECT_EQ(reinterpret_cast<LONG_PTR>(&c.m_Window), GetWindowLongPtrA(c.m_Handle, GWLP_USERDATA));
    }
    // The first child is still the old button and nothing follows it, so no stray second window
    // was left on the form.
    EXPECT_EQ(firstButton, GetWindow(first, GW_CHILD));
    EXPECT_EQ(nullptr, GetWindow(firstButton, GW_HWNDNEXT)) << "one button window";
}

// A copy would be a second object claiming the same window handle and the same place in its
// parent's list.
TEST(WindowLifetime, WindowObjectsAreNotCopyable)
{
    EXPECT_FALSE(std::is_copy_assignable<cWindow>::value);
    EXPECT_FALSE(std::is_copy_constructible<cForm>::value);
    EXPECT_FALSE(std::is_copy_assignable<cPushButton>::value);
}
