/*
 * Checks the toolkit's control classes against the real system controls they wrap. The tests put
 * controls on a cProbeForm, giving each its parent with SetChild before Create makes the window,
 * and then compare styles, classes and states with what the system reports. Clicks are sent with
 * SendMessageA, which returns only after the message was handled, so events and parent commands
 * can be checked on the next line. Forms and images are declared before the controls that use them
 * and so outlive them.
 */
#include "toolkit_support.h"
#include "win_checkbox.h"
#include "win_combobox.h"
#include "win_editbox.h"
#include "win_groupbox.h"
#include "win_imagelist.h"
#include "win_label.h"
#include "win_listbox.h"
#include "win_listview.h"
#include "win_pushbutton.h"
#include "win_radiobutton.h"
#include "win_slider.h"
#include "win_speedbutton.h"
#include "win_treeview.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

TEST(Controls, CreatedStyles)
{
    cProbeForm form;
    const unsigned long child = WS_CHILD;
    const struct
    {
        // One row: a function that makes the control, the system class behind it and the styles
        // expected. m_Style must match in full, while m_ExStyle is compared for the client edge
        // only.
        const char* m_Name;
        // Returns a bare pointer that the loop below takes over; the lambdas capture the form by
        // reference.
        std::function<cWindow*()> m_Make;
        const char* m_SystemBase;
        unsigned long m_Style;
        unsigned long m_ExStyle;
    } cases[] = {
        {"push button, tab stop",
         [&] {
             auto c = new cPushButton;
             c->SetChild(&form, 0);
             // The last two flags are tried one at a time: the first adds WS_TABSTOP here, the
             // second adds BS_DEFPUSHBUTTON in the next row.
             c->Create("b", 0, 0, 50, 20, true, false);
             return c;
         },
         "BUTTON", child | WS_VISIBLE | WS_TABSTOP, 0},
        {"default push button",
         [&] {
             auto c = new cPushButton;
             c->SetChild(&form, 0);
             c->Create("b", 0, 0, 50, 20, false, true);
             return c;
         },
         "BUTTON", child | WS_VISIBLE | BS_DEFPUSHBUTTON, 0},
        {"edit box, multi-line read-only",
         [&] {
             auto c = new cEditBox;
             c->SetChild(&form, 0);
             // The next row passes the opposite of all four flags, so each of them is tried both
             // on and off.
             c->Create("e", 0, 0, 50, 50, true, true, false, false);
             return c;
         },
         "EDIT", child | 0x100018C4, 0},
        {"edit box, numbers, client edge",
         [&] {
             auto c = new cEditBox;
             c->SetChild(&form, 0);
             c->Create("e", 0, 0, 50, 20, false, false, true, true);
             return c;
         },
         "EDIT", child | 0x10002080, WS_EX_CLIENTEDGE},
        {"label, word wrap",
         [&] {
             auto c = new cLabel;
             c->SetChild(&form, 0);
             // The first flag chooses between SS_LEFT, which wraps, and SS_LEFTNOWORDWRAP; the
             // second adds the client edge. The next row swaps both.
             c->Create("l", 0, 0, 50, 20, true, false);
             return c;
         },
         "STATIC", child | WS_VISIBLE | SS_LEFT, 0},
        {"label, one line, client edge",
         [&] {
             auto c = new cLabel;
             c->SetChild(&form, 0);
             c->Create("l", 0, 0, 50, 20, false, true);
             return c;
         },
         "STATIC", child | WS_VISIBLE | SS_LEFTNOWORDWRAP, WS_EX_CLIENTEDGE},
        {"radio button",
         [&] {
             auto c = new cRadioButton;
             c->SetChild(&form, 0);
             c->Create("r", 0, 0, 50, 20);
             return c;
         },
         "BUTTON", child | 0x10000009, 0},
        {"check box",
         [&] {
             auto c = new cCheckBox;
             c->SetChild(&form, 0);
             c->Create("c", 0, 0, 50, 20);
             return c;
         },
         "BUTTON", child | 0x10000006, 0},
        {"group box",
         [&] {
             auto c = new cGroupBox;
             c->SetChild(&form, 0);
             c->Create("g", 0, 0, 50, 20);
             return c;
         },
         "BUTTON", child | 0x10000007, 0},
        {"slider",
         [&] {
             auto c = new cSlider;
             c->SetChild(&form, 0);
             // The expected style is the child bit alone, so one more bit set by Create would fail
             // this row.
             c->Create(0, 0, 100, 30, 0, 10);
             return c;
         },
         TRACKBAR_CLASSA, child, 0},
        {"multiple-selection sorted list box",
         [&] {
             auto c = new cListBox;
             c->SetChild(&form, 0);
             c->Create(0, 0, 80, 80, false, true, true);
             return c;
         },
         "LISTBOX", child | WS_VISIBLE | LBS_NOTIFY | LBS_MULTIPLESEL | LBS_SORT, WS_EX_CLIENTEDGE},
        // A combo box hands its scroll bar style on to its list.
        {"drop-down list",
         [&] {
             auto c = new cComboBox;
             c->SetChild(&form, 0);
             // The first flag picks CBS_DROPDOWNLIST over CBS_DROPDOWN, and the second, set in the
             // next row, adds CBS_SORT.
             c->Create(0, 0, 80, 80, true, false, false);
             return c;
         },
         "COMBOBOX", child | WS_VISIBLE | CBS_AUTOHSCROLL | CBS_DROPDOWNLIST, 0},
        {"sorted drop-down",
         [&] {
             auto c = new cComboBox;
             c->SetChild(&form, 0);
             c->Create(0, 0, 80, 80, false, true, false);
             return c;
         },
         "COMBOBOX", child | WS_VISIBLE | CBS_AUTOHSCROLL | CBS_DROPDOWN | CBS_SORT, 0},
        {"report view",
         [&] {
             auto c = new cListView;
             c->SetChild(&form, 0);
             c->Create(0, 0, 80, 80, cListView::vwReport, true, true);
             return c;
         },
         WC_LISTVIEWA, child | WS_VISIBLE | LVS_REPORT | LVS_SINGLESEL, WS_EX_CLIENTEDGE},
        {"tree view",
         [&] {
             auto c = new cTreeView;
             c->SetChild(&form, 0);
             c->Create(0, 0, 80, 80, true, true, false);
             return c;
         },
         WC_TREEVIEWA, child | 0x10000020 | TVS_HASLINES | TVS_HASBUTTONS | TVS_LINESATROOT, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_Name);
        // Owns the control for one round, so its window is gone before the next control is made on
        // the same form.
        std::unique_ptr<cWindow> control(c.m_Make());
        // An ASSERT, as the checks that follow mean nothing without a window.
        ASSERT_NE(nullptr, control->GetHandle());
        EXPECT_EQ(c.m_Style, control->GetStyle());
        // Masked, because the system may set other extended bits that are no concern of this test.
        EXPECT_EQ(c.m_ExStyle, control->GetStyleEx() & WS_EX_CLIENTEDGE);
        // The window's real class name must be the one gClassName works out from the control's
        // class name.
        EXPECT_EQ(gClassName(control->GetClassNameA()), gClassOf(control->GetHandle()));
        WNDCLASSEXA system = {};
        // GetClassInfoExA needs the size filled in before the call. The null instance asks for the
        // class the system itself defines.
        system.cbSize = sizeof system;
        ASSERT_TRUE(GetClassInfoExA(nullptr, c.m_SystemBase, &system));
        // The control's own window class stands in front of the system's, so the procedure it
        // passes messages on to has to be exactly the one of the system class.
        EXPECT_EQ(system.lpfnWndProc, control->GetSuperProc()) << "the system class's procedure does the work";
    }
}

TEST(Controls, Descriptors)
{
    // Name, description, parent and whether Create makes an object. The description repeats the
    // class name except for cSlider, and cImageList is the one class whose descriptor makes
    // nothing.
    const struct
    {
        iClassDesc* m_Descriptor;
        const char* m_Name;
        const char* m_Description;
        const char* m_Parent;
        bool m_Creatable;
    } rows[] = {
        {cLabel::Descriptor(), "cLabel", "cLabel", "cWindow", true},
        {cPushButton::Descriptor(), "cPushButton", "cPushButton", "cWindow", true},
        {cRadioButton::Descriptor(), "cRadioButton", "cRadioButton", "cWindow", true},
        {cCheckBox::Descriptor(), "cCheckBox", "cCheckBox", "cWindow", true},
        {cGroupBox::Descriptor(), "cGroupBox", "cGroupBox", "cWindow", true},
        {cSpeedButton::Descriptor(), "cSpeedButton", "cSpeedButton", "cWindow", true},
        {cSlider::Descriptor(), "cSlider", "Slider", "cWindow", true},
        {cEditBox::Descriptor(), "cEditBox", "cEditBox", "cWindow", true},
        {cListBox::Descriptor(), "cListBox", "cListBox", "cWindow", true},
        {cComboBox::Descriptor(), "cComboBox", "cComboBox", "cWindow", true},
        {cListView::Descriptor(), "cListView", "cListView", "cWindow", true},
        {cTreeView::Descriptor(), "cTreeView", "cTreeView", "cWindow", true},
        {cTreeItem::Descriptor(), "cTreeItem", "cTreeItem", "cControl", true},
        {cImage::Descriptor(), "cImage", "cImage", "cControl", true},
        {cImageList::Descriptor(), "cImageList", "cImageList", "cControl", false},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_Name);
        iClassDesc* d = row.m_Descriptor;
        EXPECT_STREQ(row.m_Name, d->GetClassNameA());
        EXPECT_STREQ(row.m_Description, d->GetClassDescription());
        // Identifiers are checksums of class names: the class's own name gives its ID, the
        // parent's name gives the super ID. Renaming a class therefore changes its ID and the
        // super ID of the classes derived from it.
        EXPECT_EQ(static_cast<unsigned long>(gCRC32(row.m_Name)), d->GetClassID());
        EXPECT_EQ(static_cast<unsigned long>(gCRC32(row.m_Parent)), d->GetSuperID());
        std::unique_ptr<cObject> made(d->Create());
        // Compares both ways: a creatable class must give an object and cImageList must give null.
        ASSERT_EQ(row.m_Creatable, made != nullptr);
        if (made)
        {
            // Compares pointers, so the object has to return the same descriptor that made it, not
            // an equal one.
            EXPECT_EQ(d, made->GetDescriptor());
        }
    }

    std::unique_ptr<cObject> box(cCheckBox::Descriptor()->Create());
    // The type test follows the whole chain of parents from cCheckBox up to cObject. cForm is not
    // on that chain and must be refused.
    for (const char* type : {"cCheckBox", "cWindow", "cControl", "cObject"})
        EXPECT_TRUE(box->IsOfType(gCRC32(type))) << type;
    EXPECT_FALSE(box->IsOfType(gCRC32("cForm")));
    // No window was created here, so the procedure can only be known from registering the class.
    EXPECT_NE(nullptr, static_cast<cCheckBox*>(box.get())->GetSuperProc())
        << "the descriptor's object registered its class";
}

TEST(Buttons, ClickFiresTheEventInsteadOfTheParent)
{
    cProbeForm form;
    cPushButton button;
    button.SetChild(&form, 0);
    button.Create("Press", 10, 10, 80, 24, true, false);
    cEventRecorder recorder;
    // From here on the recorder takes the clicks, and the form must not see them as commands.
    button.GetClickHandler().Set(&recorder, &cEventRecorder::OnEvent);
    SendMessageA(button.GetHandle(), BM_CLICK, 0, 0);
    // An ASSERT, because the next line reads element 0.
    ASSERT_EQ(1u, recorder.m_Senders.size());
    EXPECT_EQ(&button, recorder.m_Senders[0]);
    EXPECT_TRUE(form.m_Commands.empty());

    button.GetClickHandler().Clear();
    SendMessageA(button.GetHandle(), BM_CLICK, 0, 0);
    // Still 1 from the first click: after Clear the recorder is no longer called.
    EXPECT_EQ(1u, recorder.m_Senders.size());
    ASSERT_EQ(1u, form.m_Commands.size()) << "without a receiver the click goes on to the parent";
    // The command holds the control's identifier, 0, in the low word and the notification code in
    // the high word.
    EXPECT_EQ(static_cast<unsigned long>(MAKEWPARAM(0, BN_CLICKED)), form.m_Commands[0].first);
}

TEST(Buttons, NotificationRoutes)
{
    cProbeForm form;
    // Each row pairs a notification code with the place of its handler in the list passed along,
    // or -1 when no handler takes it. The lists below must therefore keep their order: click or
    // change, focus gained, focus lost.
    const std::vector<sRouteCase> cases = {
        {BN_CLICKED, 0, true}, {BN_SETFOCUS, 1}, {BN_KILLFOCUS, 2}, {BN_DOUBLECLICKED, -1}, {BN_PAINT, -1}};
    cPushButton push;
    push.SetChild(&form, 0);
    push.Create("p", 0, 0, 40, 20, false, false);
    gCheckCommandRoutes(form, push, {&push.GetClickHandler(), &push.GetSetFocusHandler(), &push.GetKillFocusHandler()},
                        cases);
    cRadioButton radio;
    radio.SetChild(&form, 0);
    radio.Create("r", 0, 30, 40, 20);
    // Radio buttons and check boxes have a change handler where push buttons have a click handler;
    // it stands first, so the same rows fit.
    gCheckCommandRoutes(form, radio,
                        {&radio.GetChangeHandler(), &radio.GetSetFocusHandler(), &radio.GetKillFocusHandler()}, cases);
    cCheckBox check;
    check.SetChild(&form, 0);
    check.Create("c", 0, 60, 40, 20);
    gCheckCommandRoutes(form, check,
                        {&check.GetChangeHandler(), &check.GetSetFocusHandler(), &check.GetKillFocusHandler()}, cases);
    cImage image;
    // Loaded before the speed button is created, as Create takes the image.
    image.LoadBitmapA(nullptr, kCheckBitmap);
    cSpeedButton speed;
    speed.SetChild(&form, 0);
    speed.Create(image, 0, 90, 40, 20);
    gCheckCommandRoutes(form, speed,
                        {&speed.GetClickHandler(), &speed.GetSetFocusHandler(), &speed.GetKillFocusHandler()}, cases);
}

TEST(Buttons, ThreeStateCheckBox)
{
    cProbeForm form;
    cCheckBox box;
    box.SetChild(&form, 0);
    box.Create("three", 10, 10, 100, 20);
    cEventRecorder changes;
    box.GetChangeHandler().Set(&changes, &cEventRecorder::OnEvent);

    box.SetCheck(cCheckBox::csIndeterminate);
    EXPECT_EQ(cCheckBox::csIndeterminate, box.GetCheck());
    // Pins the number behind the enumerator, for callers that treat the state as a plain integer.
    EXPECT_EQ(2, box.GetCheck());
    // Back to unchecked, so that the cycle below starts from a known state.
    box.SetCheck(cCheckBox::csUnchecked);
    // Three clicks go once round: checked, indeterminate and unchecked again.
    const cCheckBox::EState cycle[] = {cCheckBox::csChecked, cCheckBox::csIndeterminate, cCheckBox::csUnchecked};
    for (cCheckBox::EState want : cycle)
    {
        SendMessageA(box.GetHandle(), BM_CLICK, 0, 0);
        EXPECT_EQ(want, box.GetCheck());
    }
    // One event for each of the three clicks; the two SetCheck calls before them fired none.
    EXPECT_EQ(3u, changes.m_Senders.size());

    box.SetStyle(cCheckBox::bsAutoCheckBox);
    // The button type is a value within the masked bits, not a flag of its own, so it is compared
    // under BS_TYPEMASK.
    EXPECT_EQ(static_cast<unsigned long>(BS_AUTOCHECKBOX), box.GetStyle() & BS_TYPEMASK);
    SendMessageA(box.GetHandle(), BM_CLICK, 0, 0);
    SendMessageA(box.GetHandle(), BM_CLICK, 0, 0);
    // Two clicks go to checked and back. With three states the box would now be indeterminate.
    EXPECT_EQ(cCheckBox::csUnchecked, box.GetCheck()) << "two states only now";
    // Passes a full window style instead of a button style. A SetStyle declared in a derived class
    // hides the base's overloads unless they are brought back in, and this call would show that.
    box.SetStyle(box.GetStyle() | WS_DISABLED);
    EXPECT_NE(0u, box.GetStyle() & WS_DISABLED) << "the window style setter is still there";
}

TEST(Buttons, RadioButtonCheck)
{
    cProbeForm form;
    cRadioButton radio;
    radio.SetChild(&form, 0);
    radio.Create("radio", 10, 10, 100, 20);
    EXPECT_FALSE(radio.GetCheck());
    radio.SetCheck(true);
    EXPECT_TRUE(radio.GetCheck());
    // Asks the system control itself, so a state kept only in the object would not pass.
    EXPECT_EQ(BST_CHECKED, SendMessageA(radio.GetHandle(), BM_GETCHECK, 0, 0));
    radio.SetCheck(false);
    EXPECT_FALSE(radio.GetCheck());
}

TEST(Buttons, SpeedButtonShowsItsImage)
{
    cProbeForm form;
    cImage image;
    image.LoadBitmapA(nullptr, kCheckBitmap);
    cSpeedButton button;
    button.SetChild(&form, 0);
    button.Create(image, 10, 10, 30, 30);
    // The button must hold the very handle of the image, not that of a copy, so the image has to
    // live as long as the button shows it.
    EXPECT_EQ(reinterpret_cast<LRESULT>(image.GetHandle()),
              SendMessageA(button.GetHandle(), BM_GETIMAGE, IMAGE_BITMAP, 0));
    // Create takes an image and no caption, so the text has to be empty rather than null.
    EXPECT_STREQ("", button.GetText());
    EXPECT_EQ(static_cast<unsigned long>(WS_CHILD | 0x10000080), button.GetStyle());
}
