/*
 * Runs a real list view in report mode on a probe form and checks its texts, columns, selection
 * and events. The control tells the form of a change with WM_NOTIFY, the form hands it to the view
 * object, and the view decides whether its selection event fires. Some tests cause these
 * notifications through the view's methods, others send made-up ones to the form to reach exact
 * combinations. Long texts are read in several attempts, which a counting subclass makes visible.
 */
#include "toolkit_support.h"
#include "win_listview.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace
{
// A list view that counts the text requests it answers.
class cCountingListView : public cListView
{
public:
    // Text requests pass through the object before they reach the control, so each attempt of
    // GetItem is counted here once.
    bool OnMessage(unsigned long message, unsigned long wParam, unsigned long lParam) override
    {
        if (message == LVM_GETITEMTEXTA)
            m_TextRequests++;
        return cListView::OnMessage(message, wParam, lParam);
    }
    int m_TextRequests = 0;
};

// The second column is needed for sub-item texts. As the view is a child of the form, the form
// must outlive the returned pointer.
std::unique_ptr<cCountingListView> makeView(cProbeForm& form, bool singleSelection)
{
    std::unique_ptr<cCountingListView> view(new cCountingListView);
    view->SetChild(&form, 0);
    view->Create(10, 10, 300, 200, cListView::vwReport, singleSelection, true);
    view->InsertColumn({"Name", 120, 0, LVCFMT_LEFT}, 0);
    view->InsertColumn({"Value", 80, 1, LVCFMT_RIGHT}, 1);
    return view;
}

std::vector<int> toVector(const tArray<int>& items)
{
    std::vector<int> v;
    for (int i = 0; i < items.GetLength(); i++)
        v.push_back(items[i]);
    return v;
}
} // namespace

TEST(ListView, LongTextsAreReadWhole)
{
    cProbeForm form;
    auto view = makeView(form, false);
    // The counts fit a buffer of 128 characters that grows to 256 and then further, where a text
    // that fills the buffer counts as possibly cut off. 126 characters leave room to spare; 127
    // plus the terminator fill the first buffer and 255 fill the second, so each of them needs one
    // more attempt.
    const struct
    {
        int m_Length;
        int m_Attempts;
    } cases[] = {{0, 1}, {126, 1}, {127, 2}, {255, 3}, {300, 3}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_Length);
        std::string text;
        // Running through the alphabet makes a lost or repeated piece show up in the comparison.
        for (int i = 0; i < c.m_Length; i++)
            text += static_cast<char>('a' + i % 26);
        int index = view->AddItem(text.c_str());
        view->SetItem(text.c_str(), index, 1);
        // Reset right before the read of column 0, and checked before the sub-item is read, so
        // that only one GetItem is counted.
        view->m_TextRequests = 0;
        cString read = view->GetItem(index, 0);
        EXPECT_EQ(c.m_Attempts, view->m_TextRequests);
        EXPECT_EQ(c.m_Length, read.GetLength());
        EXPECT_EQ(text, read.GetReadPtr());
        EXPECT_EQ(text, view->GetItem(index, 1).GetReadPtr()) << "the sub-item";
    }
}

TEST(ListView, ItemsColumnsAndFailures)
{
    cProbeForm form;
    auto view = makeView(form, false);
    EXPECT_EQ(0, view->AddItem("pear"));
    EXPECT_EQ(1, view->AddItem("apple"));
    // The order is now plum, pear, apple, which the indexes below rely on.
    EXPECT_EQ(0, view->InsertItem("plum", 0));
    EXPECT_EQ(3, view->GetCount());
    EXPECT_STREQ("pear", view->GetItem(1, 0));
    EXPECT_EQ(2, view->FindItem("apple", true));
    // With false a prefix is enough; with true the whole text must match, so "pl" finds nothing.
    EXPECT_EQ(0, view->FindItem("pl", false));
    EXPECT_EQ(-1, view->FindItem("pl", true));
    view->SetItemData(1, 4242);
    EXPECT_EQ(4242ul, view->GetItemData(1));

    EXPECT_EQ("Could not retrieve listview item data", gMessageOf([&] { view->GetItemData(9); }));
    EXPECT_EQ("Could not set listview item data", gMessageOf([&] { view->SetItemData(9, 1); }));
    EXPECT_EQ("Could not set listview (sub)item text", gMessageOf([&] { view->SetItem("x", 9, 0); }));
    EXPECT_EQ("Could not remove item from listview", gMessageOf([&] { view->RemoveItem(9); }));
    EXPECT_EQ("Could not delete listview column", gMessageOf([&] { view->DeleteColumn(7); }));
    // Takes a negative index because Windows appends an item whose index is past the end instead
    // of failing.
    EXPECT_EQ("Could not insert item into listview", gMessageOf([&] { view->InsertItem("x", -5); }));
    EXPECT_EQ(2, view->InsertColumn({"Third", 50, 2, LVCFMT_LEFT}, 9)) << "a column past the end is appended";
    view->DeleteColumn(2);
    view->RemoveItem(0);
    EXPECT_EQ(2, view->GetCount());
    view->Clear();
    EXPECT_EQ(0, view->GetCount());
}

TEST(ListView, SelectedItems)
{
    cProbeForm form;
    auto view = makeView(form, false);
    for (const char* item : {"a", "b", "c", "d", "e"})
        view->AddItem(item);
    cEventRecorder changes;
    // Set after the items are added, so the recorder starts with the first selection.
    view->GetSelectionChangedHandler().Set(&changes, &cEventRecorder::OnEvent);

    tArray<int> selected;
    // Even an empty result has to clear what the array held.
    selected.Add(7);
    view->GetSelectedItems(selected);
    EXPECT_EQ(0, selected.GetLength()) << "emptied when nothing is selected";

    // Selected out of order on purpose: the result below is sorted by index, and each call adds to
    // the selection and fires one event.
    view->SelectItem(3);
    view->SelectItem(1);
    view->SelectItem(4);
    EXPECT_EQ(3u, changes.m_Senders.size());
    EXPECT_EQ(view.get(), changes.m_Senders[0]);
    view->SelectItem(4);
    EXPECT_EQ(3u, changes.m_Senders.size()) << "no change, no event";
    EXPECT_EQ(3, view->GetSelectionCount());
    EXPECT_TRUE(view->IsItemSelected(1));
    EXPECT_FALSE(view->IsItemSelected(2));
    view->GetSelectedItems(selected);
    EXPECT_EQ(std::vector<int>({1, 3, 4}), toVector(selected));

    view->DeselectItem(3);
    // Deselecting is a change of selection as well, so it counts as the fourth event.
    EXPECT_EQ(4u, changes.m_Senders.size());
    view->GetSelectedItems(selected);
    EXPECT_EQ(std::vector<int>({1, 4}), toVector(selected));
    EXPECT_TRUE(std::find(form.m_Notifications.begin(), form.m_Notifications.end(), LVN_ITEMCHANGED) ==
                form.m_Notifications.end())
        << "the view's own notifications stay with it";
}

TEST(ListView, NotificationRoutes)
{
    cProbeForm form;
    auto view = makeView(form, true);
    // The selection handler at position 0 has no pair here. Its notification needs the old and new
    // states of a full NMLISTVIEW, so the table below covers it.
    gCheckNotifyRoutes(form, *view,
                       {&view->GetSelectionChangedHandler(), &view->GetSetFocusHandler(), &view->GetKillFocusHandler()},
                       {{NM_SETFOCUS, 1}, {NM_KILLFOCUS, 2}, {NM_CLICK, -1}, {LVN_COLUMNCLICK, -1}});

    cEventRecorder changes;
    view->GetSelectionChangedHandler().Set(&changes, &cEventRecorder::OnEvent);
    // The event fires only when the state changed and LVIS_SELECTED differs between old and new.
    // Going from selected to selected with focus keeps that bit and stays silent, and so does a
    // text change, whatever its state fields say.
    const struct
    {
        UINT m_Changed, m_Old, m_New;
        size_t m_Fires;
    } cases[] = {
        {LVIF_STATE, 0, LVIS_SELECTED, 1},
        {LVIF_STATE, LVIS_SELECTED, 0, 1},
        {LVIF_STATE, LVIS_SELECTED, LVIS_SELECTED | LVIS_FOCUSED, 0},
        {LVIF_STATE, 0, LVIS_FOCUSED, 0},
        {LVIF_TEXT, 0, LVIS_SELECTED, 0},
    };
    for (const auto& c : cases)
    {
        changes.m_Senders.clear();
        NMLISTVIEW change = {};
        change.hdr = {view->GetHandle(), 0, static_cast<UINT>(LVN_ITEMCHANGED)};
        change.uChanged = c.m_Changed;
        change.uOldState = c.m_Old;
        change.uNewState = c.m_New;
        // The form may already hold notifications from the route checks, so only growth counts.
        size_t before = form.m_Notifications.size();
        SendMessageA(form.GetHandle(), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&change));
        EXPECT_EQ(c.m_Fires, changes.m_Senders.size()) << c.m_Changed << " " << c.m_Old << "->" << c.m_New;
        EXPECT_EQ(before, form.m_Notifications.size()) << "LVN_ITEMCHANGED never reaches the parent";
    }
}

TEST(ListView, SelectionFailures)
{
    cProbeForm form;
    auto view = makeView(form, true);
    // The view has no items, so index 3 does not exist. Both calls must throw instead of ignoring
    // it.
    EXPECT_EQ("Could not select listview item.", gMessageOf([&] { view->SelectItem(3); }));
    EXPECT_EQ("Could not deselect listview item", gMessageOf([&] { view->DeselectItem(3); }));
}
