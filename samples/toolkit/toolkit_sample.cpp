// The toolkit sample: one form with a menu bar, a context menu, a settings
// dialog made from a template, hints, and every control of the toolkit, each
// wired to an event that writes a line into the log box at the bottom.
//
// It also shows what happens when a handler fails: "Add" with an empty item
// text throws. The toolkit catches the exception at the window, the form
// notes it in the log box and leaves the report to the toolkit (the
// exception's own box), and the form goes on working.
#include "toolkit_sample.h"

#include "qel_exception.h"
#include "win_checkbox.h"
#include "win_combobox.h"
#include "win_dialog.h"
#include "win_editbox.h"
#include "win_form.h"
#include "win_groupbox.h"
#include "win_image.h"
#include "win_imagelist.h"
#include "win_label.h"
#include "win_listbox.h"
#include "win_listview.h"
#include "win_menu.h"
#include "win_popupmenu.h"
#include "win_pushbutton.h"
#include "win_radiobutton.h"
#include "win_slider.h"
#include "win_speedbutton.h"
#include "win_treeview.h"

#include <windows.h>

namespace
{
// A bitmap every system carries (OBM_CHECK), loaded with a null module.
const int kCheckBitmap = 32760;
} // namespace

// Asks for a name; its two controls are bound by their template identifiers.
class cSettingsDialog : public cDialog
{
public:
    // SetChild only notes parent and identifier here; the windows come with DoModal, so the text
    // and the check mark can't be set before OnInitDialog.
    explicit cSettingsDialog(cWindow* owner)
    {
        SetChild(owner, IDD_SETTINGS);
        m_Name.SetChild(this, IDC_NAME);
        m_Greet.SetChild(this, IDC_GREET);
    }

    // cWindow leaves both of these pure. The dialog comes from a template and has no window class
    // of its own to register, so ClassReg has nothing to do.
    cString MakeClassName() override { return cString(); }
    void ClassReg() override {}

    bool OnInitDialog() override
    {
        cDialog::OnInitDialog();
        m_Name.SetText(m_Result);
        m_Greet.SetCheck(m_Greeting ? cCheckBox::csChecked : cCheckBox::csUnchecked);
        return true;
    }

    // Only OK is handled here; every other command goes to cDialog. The answers are copied into
    // the public members before EndDialog, while the controls can still be read, because
    // openSettings fetches them after DoModal has returned.
    bool OnCommand(unsigned long wParam, unsigned long lParam) override
    {
        if (LOWORD(wParam) != IDOK)
            return cDialog::OnCommand(wParam, lParam);
        m_Result = m_Name.GetText();
        m_Greeting = m_Greet.GetCheck() == cCheckBox::csChecked;
        EndDialog(IDOK);
        return true;
    }

    // These two carry values both ways: openSettings fills them before DoModal, OnInitDialog shows
    // them, and OK overwrites them.
    cString m_Result;
    bool m_Greeting = true;

private:
    cEditBox m_Name;
    cCheckBox m_Greet;
};

class cSampleForm : public cForm
{
public:
    // The controls set no failure handler of their own, so a failure in one of their events climbs
    // to the form and ends up in handlerFailed too.
    cSampleForm() : m_Images(13, 13) { SetFailureHandler(this, handlerFailed); }
    // The window goes first, taking its menu bar with the submenus and its
    // child windows along; the member objects then find nothing to destroy.
    ~cSampleForm() override { Destroy(); }

    // The order matters: menus and controls need the form's window, and the events are wired last
    // so that setting up the controls, such as checking "Small steps", calls no handler of the
    // form before the log box exists. Log needs that box as well, so it comes at the end.
    void Build()
    {
        Create("Toolkit sample", -2, -2, 620, 470, true);
        SetMinSize(tSize<int>(500, 400));
        buildMenus();
        buildControls();
        wireEvents();
        Log("Ready. Right-click the form for the context menu.");
    }

    // Appends one line to the log box.
    void Log(const cString& line)
    {
        // Selecting from the end to the end is an empty selection behind the last character, so
        // the replacement appends instead of overwriting. With 40 characters in the box it selects
        // 40 to 40.
        int end = m_Log.GetTextLength();
        m_Log.SelectText(end, end);
        m_Log.ReplaceSelection(line + "\r\n");
    }

    // The menu bar and the context menu use the same identifiers, so one case serves both.
    // Anything else is answered with false and gets the default processing.
    bool OnCommand(unsigned long wParam, unsigned long) override
    {
        switch (LOWORD(wParam))
        {
        case IDM_SETTINGS:
            openSettings();
            return true;
        case IDM_CLEAR:
            m_Log.SetText("");
            return true;
        case IDM_HIDE_SLIDER:
            toggleSlider();
            return true;
        case IDM_HELP:
            Log("Every control writes its events here; hover the buttons for hints.");
            return true;
        case IDM_ABOUT:
            MessageBoxA(m_hWnd, "A sample of the windowing toolkit of qellib.", "About", MB_OK);
            return true;
        case IDM_QUIT:
            // Only posts WM_QUIT; the loop in WinMain then ends and the form is destroyed as it
            // goes out of scope.
            PostQuitMessage(0);
            return true;
        }
        return false;
    }

    // The form's policy for failed handlers, its own and its controls': a
    // line in the log box, then the toolkit's report.
    static void handlerFailed(cWindow* window, std::exception_ptr error)
    {
        // The cast holds because this handler is set only by the constructor of cSampleForm, and
        // window is the one it was set for, even when a control's event failed.
        static_cast<cSampleForm*>(window)->Log("A handler failed; the form goes on.");
        ReportFailure(error);
    }

    bool OnMouseUp(EMouseButton button, const tPoint<int>& point) override
    {
        if (button != mbRight)
            return false;
        // The point is relative to the client area, but the menu is placed on the screen. With the
        // client area's corner at (200, 150), a click at (30, 20) opens the menu at (230, 170).
        POINT screen = {point.m_X, point.m_Y};
        ClientToScreen(m_hWnd, &screen);
        m_Context.DoModal(this, screen.x, screen.y);
        return true;
    }

private:
    void buildMenus()
    {
        m_File.InsertItem(IDM_SETTINGS, "&Settings...", 0);
        m_File.InsertItem(IDM_CLEAR, "&Clear log", 0);
        m_File.InsertSeparator(0);
        m_File.InsertItem(IDM_QUIT, "&Quit", 0);
        m_File.SetDefaultItem(IDM_SETTINGS);
        m_Help.InsertItem(IDM_HELP, "&How to", 0);
        m_Help.InsertItem(IDM_ABOUT, "&About", 0);
        // The 1 and 2 serve only to name the two items for SetSubMenu, so the items must be
        // inserted before the submenus are attached.
        m_Bar.InsertItem(1, "&File", 0);
        m_Bar.InsertItem(2, "&Help", 0);
        m_Bar.SetSubMenu(1, m_File);
        m_Bar.SetSubMenu(2, m_Help);
        SetMenu(m_Bar);
        RedrawMenu();

        // This menu is never attached to the bar, so it does not go with the window's menu and
        // stays m_Context's own.
        m_Context.InsertItem(IDM_SETTINGS, "Settings...", 0);
        m_Context.InsertItem(IDM_HIDE_SLIDER, "Hide or show the slider", 0);
        m_Context.InsertSeparator(0);
        m_Context.InsertItem(IDM_CLEAR, "Clear log", 0);
    }

    // Each control gets its parent before Create, since the window is made as a child only when a
    // parent is known by then. The 0 takes the next automatic identifier; the form tells its
    // controls apart by object, not by number.
    void buildControls()
    {
        const int left = 10;
        const int right = 320;
        m_NameLabel.SetChild(this, 0);
        m_NameLabel.Create("Item text:", left, 12, 70, 18, false, false);
        m_Text.SetChild(this, 0);
        m_Text.Create("new item", left + 75, 10, 140, 22, false, false, false, true);
        m_Add.SetChild(this, 0);
        m_Add.Create("Add", left + 222, 10, 70, 24, true, true);
        // Loaded before the button and the image list below, which both use this one bitmap.
        m_Image.LoadBitmapA(nullptr, kCheckBitmap);
        m_Remove.SetChild(this, 0);
        m_Remove.Create(m_Image, left + 222, 40, 70, 24);

        m_Group.SetChild(this, 0);
        m_Group.Create("Options", left, 40, 205, 86);
        m_Check.SetChild(this, 0);
        m_Check.Create("Three states", left + 10, 58, 180, 20);
        m_Small.SetChild(this, 0);
        m_Small.Create("Small steps", left + 10, 80, 180, 20);
        m_Large.SetChild(this, 0);
        m_Large.Create("Large steps", left + 10, 100, 180, 20);
        m_Small.SetCheck(true);

        m_Slider.SetChild(this, 0);
        m_Slider.Create(left, 132, 205, 30, 0, 100);
        m_Slider.Show();
        m_SliderValue.SetChild(this, 0);
        m_SliderValue.Create("Position 0", left + 222, 138, 80, 18, false, false);

        m_List.SetChild(this, 0);
        m_List.Create(left, 168, 140, 110, true, true, true);
        m_Combo.SetChild(this, 0);
        m_Combo.Create(left + 150, 168, 140, 150, false, false, true);

        m_View.SetChild(this, 0);
        m_View.Create(right, 10, 290, 130, cListView::vwReport, false, true);
        m_View.InsertColumn({"Item", 180, 0, LVCFMT_LEFT}, 0);
        // Column 1 is the one onAdd fills with the length of the text.
        m_View.InsertColumn({"Length", 80, 1, LVCFMT_RIGHT}, 1);

        m_Tree.SetChild(this, 0);
        m_Tree.Create(right, 148, 290, 130, true, true, true);
        // The first image in the list has index 0, the index given to the root here and to each
        // item in onAdd.
        m_Images.Add(&m_Image, nullptr);
        m_Tree.SetImageList(m_Images);
        m_Root = m_Tree.InsertItem("Items", cTreeView::INSERT_ROOT, cTreeView::INSERT_AFTER);
        m_Tree.SetItemImage(m_Root, 0);

        m_Log.SetChild(this, 0);
        m_Log.Create("", left, 286, 600, 150, true, true, false, true);

        m_Add.SetHint("Adds the item text to every list; with an empty text it fails on purpose");
        m_Add.EnableHint();
        m_Remove.SetHint("Removes the item text from the list box");
        m_Remove.EnableHint();
        m_Slider.SetHint("Drag to change the position");
        m_Slider.EnableHint();
    }

    void wireEvents()
    {
        m_Add.GetClickHandler().Set(this, &cSampleForm::onAdd);
        m_Remove.GetClickHandler().Set(this, &cSampleForm::onRemove);
        m_Text.GetChangeHandler().Set(this, &cSampleForm::onTextChanged);
        m_Check.GetChangeHandler().Set(this, &cSampleForm::onCheck);
        m_Small.GetChangeHandler().Set(this, &cSampleForm::onStep);
        m_Large.GetChangeHandler().Set(this, &cSampleForm::onStep);
        m_Slider.OnChanged().Set(this, &cSampleForm::onSlider);
        m_List.GetSelectionChangeHandler().Set(this, &cSampleForm::onListSelection);
        m_Combo.GetEditChangeHandler().Set(this, &cSampleForm::onComboChange);
        m_View.GetSelectionChangedHandler().Set(this, &cSampleForm::onViewSelection);
        m_Tree.GetSelectionChangedHandler().Set(this, &cSampleForm::onTreeSelection);
        m_Tree.GetRemoveItemHandler().Set(this, &cSampleForm::onTreeRemove);
    }

    // The text is tested before anything is added, so a failure leaves all four lists as they
    // were. Otherwise "abc" goes into the list box, the combo box, the view (with "3" in its
    // second column) and, sorted, under the tree's root.
    void onAdd(void*)
    {
        cString text = m_Text.GetText();
        if (text.IsEmpty())
            throw cException(__FILE__, __LINE__, "Could not add an item: the item text is empty");
        m_List.AddItem(text);
        m_Combo.AddItem(text);
        int row = m_View.AddItem(text);
        m_View.SetItem(cString::StringF("%d", text.GetLength()), row, 1);
        cTreeItem item = m_Tree.InsertItem(text, m_Root, cTreeView::INSERT_SORT);
        m_Tree.SetItemImage(item, 0);
        m_Tree.SelectItem(item);
        Log("Added '" + text + "'");
    }

    void onRemove(void*)
    {
        // A negative index means not found. Only the list box loses the item; the combo box, the
        // list view and the tree keep theirs.
        int index = m_List.FindItem(m_Text.GetText(), true);
        if (index < 0)
        {
            Log("The list box has no item like the item text.");
            return;
        }
        m_List.RemoveItem(index);
        Log(cString::StringF("Removed list box item %d", index));
    }

    void onTextChanged(void*) { SetText("Toolkit sample - " + m_Text.GetText()); }

    void onCheck(void*)
    {
        // GetCheck indexes this table directly, so the names must stand in the order of its
        // values, and a further state would need a further name.
        static const char* const names[] = {"unchecked", "checked", "indeterminate"};
        Log(cString("Check box is ") + names[m_Check.GetCheck()]);
    }

    // Both radio buttons share this handler and are told apart by sender. The leading :: is
    // needed: without it the call would find the form's own SendMessageA, which takes no window
    // handle.
    void onStep(void* sender)
    {
        Log(sender == &m_Small ? "Small steps" : "Large steps");
        int step = sender == &m_Small ? 1 : 10;
        ::SendMessageA(m_Slider.GetHandle(), TBM_SETPAGESIZE, 0, step);
    }

    void onSlider(void*) { m_SliderValue.SetText(cString::StringF("Position %d", m_Slider.GetPosition())); }

    void onListSelection(void*) { Log("List box selected '" + m_List.GetItem(m_List.GetSelectedItem()) + "'"); }

    void onComboChange(void*)
    {
        // A negative index means that no list entry is selected, so the change came from typing.
        int index = m_Combo.GetSelectedItem();
        Log(index >= 0 ? "Combo box selected '" + m_Combo.GetItem(index) + "'" : cString("Combo box text edited"));
    }

    void onViewSelection(void*) { Log(cString::StringF("List view has %d selected", m_View.GetSelectionCount())); }

    void onTreeSelection(void*, const cTreeItem& item)
    {
        if (item.IsValid())
            Log("Tree selected '" + m_Tree.GetItem(item) + "'");
    }

    void onTreeRemove(void*, const cTreeItem&) { Log("Tree item removed"); }

    void toggleSlider()
    {
        // Asks the window itself instead of keeping a flag that could go out of step. The label
        // with the position stays visible.
        if (IsWindowVisible(m_Slider.GetHandle()))
            m_Slider.Hide();
        else
            m_Slider.Show();
    }

    // The dialog works on copies of the name and the greeting. They come back only after OK, so a
    // cancelled dialog changes nothing in the form.
    void openSettings()
    {
        cSettingsDialog dialog(this);
        dialog.m_Result = m_UserName;
        dialog.m_Greeting = m_Greeting;
        int result = dialog.DoModal();
        if (result != IDOK)
        {
            Log(cString::StringF("Settings dialog cancelled (%d)", result));
            return;
        }
        m_UserName = dialog.m_Result;
        m_Greeting = dialog.m_Greeting;
        Log(m_Greeting ? "Hello, " + m_UserName + "!" : cString("Settings saved"));
    }

    cMenu m_Bar;
    cPopupMenu m_File;
    cPopupMenu m_Help;
    cPopupMenu m_Context;
    cImage m_Image;
    cImageList m_Images;
    cLabel m_NameLabel;
    cEditBox m_Text;
    cPushButton m_Add;
    cSpeedButton m_Remove;
    cGroupBox m_Group;
    cCheckBox m_Check;
    cRadioButton m_Small;
    cRadioButton m_Large;
    cSlider m_Slider;
    cLabel m_SliderValue;
    cListBox m_List;
    cComboBox m_Combo;
    cListView m_View;
    cTreeView m_Tree;
    cTreeItem m_Root;
    cEditBox m_Log;
    // Kept in the form because each dialog object lives for one call of openSettings; the next
    // dialog starts with these values.
    cString m_UserName;
    bool m_Greeting = true;
};

// The catch is for failures outside message handling, such as a control that can't be created in
// Build; an exception from a handler is stopped at its window. The form is destroyed before the
// report is shown.
int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    try
    {
        cSampleForm form;
        form.Build();
        MSG msg;
        // WM_QUIT gives 0 and an error gives -1; the comparison ends the loop for both.
        while (GetMessageA(&msg, nullptr, 0, 0) > 0)
        {
            // Lets Tab and the arrow keys move between the controls. A message it has taken is
            // already processed and must not be dispatched a second time.
            if (IsDialogMessageA(form.GetHandle(), &msg))
                continue;
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        return 0;
    }
    catch (cException& e)
    {
        e.ReportError();
        return 1;
    }
}
