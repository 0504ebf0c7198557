/*
 * Drives real list boxes and combo boxes on a probe form, through calls and through simulated
 * mouse and keyboard input. Calls that cannot succeed must throw an exception with an exact text,
 * which gMessageOf hands back for comparison. User input travels from the control to the form as a
 * command and from there to the control's event handler, so the form's own record stays empty. The
 * form is declared first in each test, because the boxes are its children and are destroyed before
 * it.
 */
#include "toolkit_support.h"
#include "win_combobox.h"
#include "win_listbox.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// Lets EXPECT_EQ compare the whole content at once and print it on failure.
std::vector<int> toVector(const tArray<int>& items)
{
    std::vector<int> v;
    for (int i = 0; i < items.GetLength(); i++)
        v.push_back(items[i]);
    return v;
}

// The parent is set before Create, and the items are added in the given order, so their indexes
// match the list. For a list box, flag true means single selection and false multiple selection.
template <class tBox>
std::unique_ptr<tBox> makeBox(cProbeForm& form, bool flag, std::initializer_list<const char*> items)
{
    std::unique_ptr<tBox> box(new tBox);
    box->SetChild(&form, 0);
    box->Create(10, 10, 150, 120, flag, false, true);
    for (const char* item : items)
        box->AddItem(item);
    return box;
}
} // namespace

TEST(ListBox, MultipleSelection)
{
    cProbeForm form;
    auto box = makeBox<cListBox>(form, false, {"zero", "one", "two", "three", "four"});
    // One selected item has no meaning in a multiple selection box, so the single-item calls throw
    // whatever is selected.
    EXPECT_EQ("Error while retrieving selected item. (Multiple selection listbox?)",
              gMessageOf([&] { box->GetSelectedItem(); }));
    EXPECT_EQ("Error while selecting listbox-item (Multiple selection listbox?)",
              gMessageOf([&] { box->SelectItem(1); }));
    // Ranges include both ends and add to the selection: 3 to 4 gives two items, 0 to 0 one more,
    // three in all.
    box->SelectItems(3, 4);
    box->SelectItems(0, 0);
    EXPECT_EQ(3, box->GetSelectionCount());
    EXPECT_TRUE(box->IsItemSelected(3));
    EXPECT_FALSE(box->IsItemSelected(1));
    tArray<int> selected;
    // A stale entry that GetSelectedItems has to remove before it fills the array.
    selected.Add(99);
    box->GetSelectedItems(selected);
    // The indexes come in list order, not in the order of selection.
    EXPECT_EQ(std::vector<int>({0, 3, 4}), toVector(selected));
    EXPECT_EQ("Error while retrieving selected item. (Multiple selection listbox?)",
              gMessageOf([&] { box->GetSelectedItem(); }))
        << "also with items selected";
    EXPECT_EQ("Error while retrieving listbox-item selection-state.", gMessageOf([&] { box->IsItemSelected(9); }));
}

TEST(ListBox, SingleSelection)
{
    cProbeForm form;
    auto box = makeBox<cListBox>(form, true, {"zero", "one", "two"});
    // An empty selection gives the same exception as a multiple selection box, so the text alone
    // does not tell the two apart. The combo box below returns -1 instead.
    EXPECT_EQ("Error while retrieving selected item. (Multiple selection listbox?)",
              gMessageOf([&] { box->GetSelectedItem(); }))
        << "nothing selected";
    box->SelectItem(1);
    EXPECT_EQ(1, box->GetSelectedItem());
    EXPECT_TRUE(box->IsItemSelected(1));
    EXPECT_EQ("Error while retrieving listbox selection count. (Single selection listbox?)",
              gMessageOf([&] { box->GetSelectionCount(); }));
    tArray<int> selected;
    // The message is that of GetSelectionCount, since the count is needed before the indexes can
    // be fetched.
    EXPECT_EQ("Error while retrieving listbox selection count. (Single selection listbox?)",
              gMessageOf([&] { box->GetSelectedItems(selected); }));
    EXPECT_EQ("Could not select listbox item range. (Single selection listbox?)",
              gMessageOf([&] { box->SelectItems(0, 1); }));
    // The box is of the right kind here; the index 7 lies outside its three items.
    EXPECT_EQ("Error while selecting listbox-item (Multiple selection listbox?)",
              gMessageOf([&] { box->SelectItem(7); }));
}

TEST(ListBox, ItemsAndTheirFailures)
{
    cProbeForm form;
    auto box = makeBox<cListBox>(form, true, {"alpha", "alphabet"});
    // Inserting at 0 moves the others down, giving first, alpha, alphabet.
    EXPECT_EQ(0, box->InsertItem("first", 0));
    EXPECT_EQ(3, box->GetCount());
    EXPECT_STREQ("first", box->GetItem(0));
    EXPECT_STREQ("alphabet", box->GetItem(2));
    // The top bit is set, so this value would be negative as a signed 32-bit number. It must come
    // back whole and not pass for an error.
    box->SetItemData(2, 0xDEADBEEF);
    EXPECT_EQ(0xDEADBEEFul, box->GetItemData(2));
    box->RemoveItem(0);
    EXPECT_EQ(2, box->GetCount());
    // Two items remain, so 5 and 9 below are past the end. A failed call must not change the list
    // silently but throw.
    EXPECT_EQ("Could not remove item from listbox", gMessageOf([&] { box->RemoveItem(5); }));
    EXPECT_EQ("Could not retrieve listbox item length", gMessageOf([&] { box->GetItem(5); }));
    EXPECT_EQ("Could not insert item into listbox", gMessageOf([&] { box->InsertItem("x", 9); }));
    EXPECT_EQ("Could not set listbox item data", gMessageOf([&] { box->SetItemData(5, 1); }));
    box->Clear();
    EXPECT_EQ(0, box->GetCount());
}

TEST(ListBox, UserSelectionFiresTheEvent)
{
    cProbeForm form;
    auto box = makeBox<cListBox>(form, true, {"zero", "one"});
    cEventRecorder changes;
    box->GetSelectionChangeHandler().Set(&changes, &cEventRecorder::OnEvent);
    // Windows sends LBN_SELCHANGE for a user's selection, not for one made by a message such as
    // LB_SETCURSEL. A click near the top left corner hits item 0.
    SendMessageA(box->GetHandle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 3));
    SendMessageA(box->GetHandle(), WM_LBUTTONUP, 0, MAKELPARAM(5, 3));
    EXPECT_EQ(0, box->GetSelectedItem());
    ASSERT_EQ(1u, changes.m_Senders.size());
    EXPECT_EQ(box.get(), changes.m_Senders[0]);
    EXPECT_TRUE(form.m_Commands.empty());

    // Each pair names a notification code and the position of its handler in the list before it;
    // -1 stands for a code that none of these handlers receives.
    gCheckCommandRoutes(form, *box,
                        {&box->GetSelectionChangeHandler(), &box->GetSetFocusHandler(), &box->GetKillFocusHandler()},
                        {{LBN_SELCHANGE, 0}, {LBN_SETFOCUS, 1}, {LBN_KILLFOCUS, 2}, {LBN_DBLCLK, -1}});
}

TEST(ComboBox, PrefixSearchStartsAfterTheFirstItem)
{
    cProbeForm form;
    auto combo = makeBox<cComboBox>(form, false, {"alpha", "alphabet"});
    auto list = makeBox<cListBox>(form, true, {"alpha", "alphabet"});
    // The combo box search begins behind item 0 and returns to it last. The prefix "alpha"
    // therefore meets "alphabet" at 1 first, while the list box search begins at item 0.
    EXPECT_EQ(1, combo->FindItem("alpha", false));
    EXPECT_EQ(0, list->FindItem("alpha", false));
    // An exact search passes over "alphabet" and comes round to item 0, so both controls agree.
    EXPECT_EQ(0, combo->FindItem("alpha", true));
    EXPECT_EQ(0, list->FindItem("alpha", true));
    // Upper and lower case are not told apart.
    EXPECT_EQ(1, list->FindItem("ALPHAB", false));
    EXPECT_EQ(-1, combo->FindItem("beta", false));
    EXPECT_EQ(-1, list->FindItem("beta", false));
}

TEST(ComboBox, SelectionAndItems)
{
    cProbeForm form;
    auto combo = makeBox<cComboBox>(form, true, {"red", "green", "blue"});
    // No selection is an ordinary result here and does not throw.
    EXPECT_EQ(-1, combo->GetSelectedItem());
    combo->SelectItem(2);
    EXPECT_EQ(2, combo->GetSelectedItem());
    EXPECT_EQ("Invalid index.", gMessageOf([&] { combo->SelectItem(5); }));
    EXPECT_STREQ("green", combo->GetItem(1));
    EXPECT_EQ("Could not retrieve listbox item length", gMessageOf([&] { combo->GetItem(7); }));
    EXPECT_EQ(0, combo->InsertItem("black", 0));
    EXPECT_EQ(4, combo->GetCount());
    combo->SetItemData(0, 77);
    EXPECT_EQ(77ul, combo->GetItemData(0));
    EXPECT_EQ("Could not set combobox item data", gMessageOf([&] { combo->SetItemData(9, 1); }));
    EXPECT_EQ("Could not remove item from combobox", gMessageOf([&] { combo->RemoveItem(9); }));
    EXPECT_EQ("Could not insert item into combobox", gMessageOf([&] { combo->InsertItem("x", 9); }));
    combo->RemoveItem(0);
    combo->Clear();
    EXPECT_EQ(0, combo->GetCount());
}

TEST(ComboBox, SelectionChangeFiresTheEditChangeEvent)
{
    cProbeForm form;
    auto combo = makeBox<cComboBox>(form, true, {"red", "green", "blue"});
    // Selected before the handler is set, so the recorder holds only what the key press causes.
    combo->SelectItem(0);
    cEventRecorder changes;
    combo->GetEditChangeHandler().Set(&changes, &cEventRecorder::OnEvent);
    SendMessageA(combo->GetHandle(), WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_EQ(1, combo->GetSelectedItem());
    // The number of events is left open because two codes, CBN_SELCHANGE and CBN_EDITCHANGE, lead
    // to this one handler.
    EXPECT_FALSE(changes.m_Senders.empty()) << "the user's selection change";
    EXPECT_TRUE(form.m_Commands.empty());

    gCheckCommandRoutes(form, *combo,
                        {&combo->GetEditChangeHandler(), &combo->GetEditUpdateHandler(),
                         &combo->GetSelectionEndHandler(), &combo->GetSelectionCancelHandler(),
                         &combo->GetSetFocusHandler(), &combo->GetKillFocusHandler()},
                        {{CBN_SELCHANGE, 0},
                         {CBN_EDITCHANGE, 0},
                         {CBN_EDITUPDATE, 1},
                         {CBN_SELENDOK, 2},
                         {CBN_SELENDCANCEL, 3},
                         {CBN_SETFOCUS, 4},
                         {CBN_KILLFOCUS, 5},
                         {CBN_DROPDOWN, -1},
                         {CBN_CLOSEUP, -1}});
}
