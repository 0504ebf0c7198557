// A handler that throws: the window reports it, the message ends as not
// handled and the program goes on.
#include "box_watcher.h"
#include "toolkit_support.h"
#include "win_pushbutton.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace
{
// Receives a button's click and runs the test's action.
class cClickAction : public cObject
{
public:
    void OnClick(void*)
    {
        // Counted before the action runs, so a click whose action throws is counted as well.
        m_Clicks++;
        // Calling an empty std::function would itself throw, and the tests use an empty action for
        // a click that succeeds.
        if (m_Action)
            m_Action();
    }

    int m_Clicks = 0;
    std::function<void()> m_Action;
};

// A window whose handler of WM_APP throws and whose default processing answers 77.
class cFailingWindow : public cProbeWindow
{
public:
    // False means "not handled" and leads on to CallDefaultProc, the same path a throwing WM_APP
    // is expected to take.
    bool OnMessage(unsigned long message, unsigned long, unsigned long) override
    {
        if (message == WM_APP)
            throw cException(__FILE__, __LINE__, "the handler failed");
        return false;
    }
    // WM_APP is counted and answered with 77, a value the test can recognise; other messages keep
    // the usual processing, which the window needs to be created and destroyed.
    LRESULT CallDefaultProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message != WM_APP)
            return cProbeWindow::CallDefaultProc(message, wParam, lParam);
        m_Defaults++;
        return 77;
    }

    int m_Defaults = 0;
};
} // namespace

TEST(HandlerErrors, ThrowingClickIsReportedAndTheFormGoesOn)
{
    const struct
    {
        const char* m_Name;
        std::function<void()> m_Throw;
        const char* m_Title;
        const char* m_Text;
    } cases[] = {
        {"cException", [] { throw cException("clicks.cpp", 12, "boom"); }, "Exception",
         "File: [clicks.cpp]\nLine: [12]\nMessage: [boom]"},
        {"standard exception", [] { throw std::runtime_error("disk full"); }, "Error", "disk full"},
        {"anything else", [] { throw 42; }, "Error", "unknown exception"},
    };
    cProbeForm form;
    cPushButton button;
    button.SetChild(&form, 0);
    button.Create("Fail", 10, 10, 80, 24, false, false);
    cClickAction action;
    button.GetClickHandler().Set(&action, &cClickAction::OnClick);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_Name);
        action.m_Action = c.m_Throw;
        // Set up before the click, so that a box shown while the click is handled is not missed.
        cBoxWatcher watcher(c.m_Title);
        SendMessageA(button.GetHandle(), BM_CLICK, 0, 0);
        ASSERT_TRUE(watcher.Wait()) << "the failure was shown in a box";
        EXPECT_NE(std::string::npos, watcher.GetText().find(c.m_Text)) << watcher.GetText();
        // The form's window must still point to its C++ object, or later messages could not reach
        // it.
        EXPECT_EQ(&form, reinterpret_cast<cWindow*>(GetWindowLongPtrA(form.GetHandle(), GWLP_USERDATA)));
    }
    action.m_Action = nullptr;
    SendMessageA(button.GetHandle(), BM_CLICK, 0, 0);
    // Three failing clicks and the one without an action make 4.
    EXPECT_EQ(4, action.m_Clicks) << "the form still works after the failures";
}

TEST(HandlerErrors, FailedMessageGoesOnAsNotHandled)
{
    cFailingWindow window;
    window.Create(WS_POPUP, 0, 0, 50, 50);
    cBoxWatcher watcher("Exception");
    // 77 can only come from CallDefaultProc, so the answer proves that the failed message went on
    // to the default processing.
    EXPECT_EQ(77, SendMessageA(window.GetHandle(), WM_APP, 0, 0));
    ASSERT_TRUE(watcher.Wait());
    EXPECT_NE(std::string::npos, watcher.GetText().find("Message: [the handler failed]"));
    EXPECT_EQ(1, window.m_Defaults);
}

namespace
{
// A form with another policy: it keeps the failure, to be rethrown once
// the message was dispatched.
class cKeepingForm : public cProbeForm
{
public:
    // Set in the constructor, so the policy is in place before the form has a window or children.
    cKeepingForm() { SetFailureHandler(this, keep); }

    static void keep(cWindow* window, std::exception_ptr error)
    {
        // The cast holds because a handler is given the window it was set for, not the child that
        // failed. Setting keep for another kind of window or as the top handler would break this.
        static_cast<cKeepingForm*>(window)->m_Failures.push_back(error);
    }

    std::vector<std::exception_ptr> m_Failures;
};

// What the top handler of a test heard.
std::vector<std::pair<cWindow*, std::exception_ptr>> gTopFailures;

// A failure handler is a plain function pointer with no room for a test's own data, so the results
// go to a global list. The window is stored too, since which one is passed depends on where the
// handler was set.
void keepAtTop(cWindow* window, std::exception_ptr error)
{
    gTopFailures.push_back({window, error});
}

// A button whose own character handler throws.
class cFailingButton : public cProbeButton
{
public:
    // Fails inside the button's own message handling, unlike a click, which reaches its handler by
    // way of the parent form.
    bool OnChar(char) override { throw std::runtime_error("no characters here"); }
};
} // namespace

TEST(HandlerErrors, FormPolicyKeepsFailuresOfItselfAndItsChildren)
{
    cKeepingForm form;
    cPushButton button;
    button.SetChild(&form, 0);
    button.Create("Fail", 10, 10, 80, 24, false, false);
    cClickAction action;
    action.m_Action = [] { throw cException("clicks.cpp", 30, "kept"); };
    button.GetClickHandler().Set(&action, &cClickAction::OnClick);
    cFailingButton typing;
    typing.SetChild(&form, 0);
    typing.Create("Type", 10, 40, 80, 24);

    cBoxWatcher noBox("Exception", 1500);
    SendMessageA(button.GetHandle(), BM_CLICK, 0, 0);
    SendMessageA(typing.GetHandle(), WM_CHAR, 'x', 0);
    EXPECT_FALSE(noBox.Wait()) << "the form's policy shows no box";

    ASSERT_EQ(2u, form.m_Failures.size()) << "the click routed through the form and the child's own handler";
    // An exception_ptr cannot be read directly; rethrowing it gives back the type and message.
    // Index 0 is the click and index 1 the character, in the order they were sent.
    try
    {
        std::rethrow_exception(form.m_Failures[0]);
    }
    catch (cException& e)
    {
        EXPECT_STREQ("kept", e.GetErrorMessage());
    }
    EXPECT_THROW(std::rethrow_exception(form.m_Failures[1]), std::runtime_error);
    EXPECT_TRUE(IsWindow(typing.GetHandle()));
}

// Walks up the search order one step at a time: first the form's handler serves the child, then
// the child's own, and once both are removed the top handler. SetFailureHandler returns the
// handler it replaces, which the test uses to check each step.
TEST(HandlerErrors, NearestHandlerFirstThenTheTopHandler)
{
    cKeepingForm form;
    cFailingButton typing;
    typing.SetChild(&form, 0);
    typing.Create("Type", 10, 40, 80, 24);
    // The list is global, so entries from elsewhere must not add to the counts below.
    gTopFailures.clear();
    auto fail = [&] { SendMessageA(typing.GetHandle(), WM_CHAR, 'x', 0); };

    fail();
    EXPECT_EQ(1u, form.m_Failures.size()) << "a child without a handler passes to its parent";

    EXPECT_EQ(nullptr, cWindow::SetFailureHandler(&typing, keepAtTop));
    fail();
    EXPECT_EQ(1u, form.m_Failures.size()) << "the window's own handler comes first";
    ASSERT_EQ(1u, gTopFailures.size());
    EXPECT_EQ(&typing, gTopFailures[0].first) << "a handler hears of the window it was set for";

    // Null as the handler removes the one set for that window, so the next failure looks further
    // up.
    EXPECT_EQ(keepAtTop, cWindow::SetFailureHandler(&typing, nullptr));
    EXPECT_EQ(cKeepingForm::keep, cWindow::SetFailureHandler(&form, nullptr));
    // Null as the window means the top handler, which is asked when neither the window nor its
    // parent has one.
    EXPECT_EQ(nullptr, cWindow::SetFailureHandler(nullptr, keepAtTop)) << "the toolkit's report is the default";
    cBoxWatcher noBox("Error", 1500);
    fail();
    EXPECT_FALSE(noBox.Wait()) << "a replaced top handler shows no box";
    // Puts the default report back, because the top handler is not tied to any window and would
    // stay in force for later tests.
    EXPECT_EQ(keepAtTop, cWindow::SetFailureHandler(nullptr, nullptr));
    ASSERT_EQ(2u, gTopFailures.size());
    EXPECT_EQ(&typing, gTopFailures[1].first) << "the top handler hears of the window whose message failed";
    EXPECT_THROW(std::rethrow_exception(gTopFailures[1].second), std::runtime_error);
    // Still 1 from the first failure: the second was taken by the button's handler and the third
    // by the top one.
    EXPECT_EQ(1u, form.m_Failures.size());
}
