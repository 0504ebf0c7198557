/*
 * Runs modal dialogs built from a resource template and checks how toolkit objects are tied to
 * their controls and which result comes back. SetChild gives an object its parent and identifier
 * before DoModal starts. The windows exist only while DoModal runs, so checks on a live dialog sit
 * in m_Action, which gets the probe dialog as its argument. An action also has to bring about the
 * dialog's end, or DoModal would not return.
 */
#include "toolkit_support.h"
#include "win_dialog.h"
#include "win_form.h"
#include "win_pushbutton.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
const int kTemplate = 101;
const int kEditID = 1001;
const int kButtonID = 1002;
} // namespace

TEST(Dialog, BindsChildObjectsToTemplateControls)
{
    cProbeDialog dialog;
    dialog.SetChild(nullptr, kTemplate);
    cProbeEdit edit;
    cProbeButton button;
    cProbeButton absent;
    edit.SetChild(&dialog, kEditID);
    button.SetChild(&dialog, kButtonID);
    absent.SetChild(&dialog, 1099);

    dialog.m_Action = [&](cProbeDialog& d) {
        HWND hEdit = GetDlgItem(d.GetHandle(), kEditID);
        HWND hButton = GetDlgItem(d.GetHandle(), kButtonID);
        EXPECT_EQ(hEdit, edit.GetHandle());
        EXPECT_EQ(hButton, button.GetHandle());
        EXPECT_EQ(nullptr, absent.GetHandle()) << "no control with that identifier";
        // The user data holds a cWindow pointer, so both objects are converted to that base before
        // the addresses are compared.
        for (cWindow* child : {static_cast<cWindow*>(&edit), static_cast<cWindow*>(&button)})
        {
            EXPECT_EQ(reinterpret_cast<LONG_PTR>(cWindow::WindowProc),
                      GetWindowLongPtrA(child->GetHandle(), GWLP_WNDPROC));
            EXPECT_EQ(reinterpret_cast<LONG_PTR>(child), GetWindowLongPtrA(child->GetHandle(), GWLP_USERDATA));
            EXPECT_NE(nullptr, child->GetSuperProc());
        }
        EXPECT_EQ(1, edit.m_Creates);
        EXPECT_EQ(1, button.m_Creates);
        EXPECT_EQ(1, absent.m_Creates);

        SendMessageA(edit.GetHandle(), WM_CHAR, 'q', 0);
        EXPECT_EQ("q", edit.m_Chars) << "the bound object sees the control's messages";
        EXPECT_STREQ("q", edit.GetText()) << "and the control still does its work";
        SendMessageA(button.GetHandle(), BM_CLICK, 0, 0);
        ASSERT_EQ(1u, button.m_Codes.size()) << "a bound button's click is routed to its object";
        EXPECT_EQ(static_cast<unsigned long>(BN_CLICKED), button.m_Codes[0]);
        // Posted rather than sent, so that the key passes through the dialog's message loop, where
        // Escape is turned into a cancel command.
        PostMessageA(d.GetHandle(), WM_KEYDOWN, VK_ESCAPE, 0);
    };
    EXPECT_EQ(-1, dialog.DoModal());
    // A missing template also gives -1, so only the init count shows that the dialog really
    // opened.
    EXPECT_EQ(1, dialog.m_Inits);
    EXPECT_EQ(nullptr, dialog.GetHandle());
    EXPECT_EQ(nullptr, edit.GetHandle()) << "the control detached when the dialog ended";
}

TEST(Dialog, EndsWithTheGivenResult)
{
    const struct
    {
        const char* m_Name;
        std::function<void(cProbeDialog&)> m_End;
        int m_Want;
    } cases[] = {
        {"Escape key", [](cProbeDialog& d) { PostMessageA(d.GetHandle(), WM_KEYDOWN, VK_ESCAPE, 0); }, -1},
        {"Cancel button", [](cProbeDialog& d) { PostMessageA(GetDlgItem(d.GetHandle(), IDCANCEL), BM_CLICK, 0, 0); },
         -1},
        {"EndDialog", [](cProbeDialog& d) { d.EndDialog(7); }, 7},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_Name);
        cProbeDialog dialog;
        dialog.SetChild(nullptr, kTemplate);
        dialog.m_Action = c.m_End;
        EXPECT_EQ(c.m_Want, dialog.DoModal());
        EXPECT_EQ(1, dialog.m_Inits) << "the dialog ran";
    }
}

namespace
{
// Ends a dialog that did not react, with 42, a result no case wants. A Windows timer repeats until
// it is killed, hence KillTimer first.
void CALLBACK giveUp(HWND dialog, UINT, UINT_PTR timer, DWORD)
{
    KillTimer(dialog, timer);
    EndDialog(dialog, 42);
}
} // namespace

// The cancel button is bound to a plain cPushButton whose click handler is left unset; the cancel
// must still reach the dialog and give -1.
TEST(Dialog, BoundCancelButtonWithoutReceiverStillCancels)
{
    const struct
    {
        const char* m_Name;
        std::function<void(HWND)> m_End;
    } cases[] = {
        {"Escape key", [](HWND d) { PostMessageA(d, WM_KEYDOWN, VK_ESCAPE, 0); }},
        {"Cancel button", [](HWND d) { PostMessageA(GetDlgItem(d, IDCANCEL), BM_CLICK, 0, 0); }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_Name);
        cProbeDialog dialog;
        dialog.SetChild(nullptr, kTemplate);
        cPushButton cancel;
        cancel.SetChild(&dialog, IDCANCEL);
        dialog.m_Action = [&](cProbeDialog& d) {
            EXPECT_EQ(GetDlgItem(d.GetHandle(), IDCANCEL), cancel.GetHandle());
            // If the cancel got lost, DoModal would block the whole test run; after 3000
            // milliseconds the timer turns that into a wrong result instead.
            SetTimer(d.GetHandle(), 1, 3000, giveUp);
            c.m_End(d.GetHandle());
        };
        EXPECT_EQ(-1, dialog.DoModal()) << "42 when the dialog had to be ended by the timer";
    }
}

TEST(Dialog, IsOwnedByItsParentForm)
{
    cForm form;
    form.Create("owner", 10, 10, 300, 200, true);
    cProbeDialog dialog;
    dialog.SetChild(&form, kTemplate);
    dialog.m_Action = [&](cProbeDialog& d) {
        // For a dialog the form is the owner, not a parent in the child-window sense, so GW_OWNER
        // is asked.
        EXPECT_EQ(form.GetHandle(), GetWindow(d.GetHandle(), GW_OWNER));
        EXPECT_EQ(kTemplate, d.GetControlID());
        d.EndDialog(3);
    };
    EXPECT_EQ(3, dialog.DoModal());
}

// 999 has no template, so no window is made and the init count stays 0.
TEST(Dialog, MissingTemplateGivesMinusOne)
{
    cProbeDialog dialog;
    dialog.SetChild(nullptr, 999);
    EXPECT_EQ(-1, dialog.DoModal());
    EXPECT_EQ(0, dialog.m_Inits);
}

TEST(Dialog, EndDialogWithoutWindowThrows)
{
    cProbeDialog dialog;
    EXPECT_THROW(dialog.EndDialog(1), cException);
}
