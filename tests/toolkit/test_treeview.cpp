/*
 * Exercises the tree view wrapper against a live control on a probe form: label reading, insertion
 * order, removal, selection, item data, images and notification routing. Each test builds its tree
 * through one helper, then compares what the wrapper reports with raw tree view messages or with
 * events gathered by a recorder. Failures are checked by the text of the exception. The form is
 * declared before the tree, so the tree is destroyed first.
 */
#include "toolkit_support.h"
#include "win_treeview.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace
{
// The parent must be set before Create, since the control is created as a child window of the
// form.
std::unique_ptr<cTreeView> makeTree(cProbeForm& form)
{
    std::unique_ptr<cTreeView> tree(new cTreeView);
    tree->SetChild(&form, 0);
    tree->Create(10, 10, 300, 200, true, true, true);
    return tree;
}

// The letters run in a cycle, so a cut or overwritten label shows up in the comparison; a label of
// length 28 ends in AB after the Z.
std::string labelOf(int length)
{
    std::string text;
    for (int i = 0; i < length; i++)
        text += static_cast<char>('A' + i % 26);
    return text;
}
} // namespace

TEST(TreeView, LabelsAreReadWithTheirOwnLength)
{
    cProbeForm form;
    auto tree = makeTree(form);
    // The lengths lie on both sides of 128 and go past 256, so reading through a fixed buffer of
    // either size would cut a label.
    for (int length : {0, 5, 126, 127, 128, 200, 255, 300, 600})
    {
        SCOPED_TRACE(length);
        std::string label = labelOf(length);
        cTreeItem item = tree->InsertItem(label.c_str(), cTreeView::INSERT_ROOT, cTreeView::INSERT_AFTER);
        cString read = tree->GetItem(item);
        EXPECT_EQ(length, read.GetLength());
        EXPECT_EQ(label, read.GetReadPtr());
    }
    cTreeItem item = tree->InsertItem("short", cTreeView::INSERT_ROOT, cTreeView::INSERT_AFTER);
    tree->SetItem(item, "renamed");
    EXPECT_STREQ("renamed", tree->GetItem(item));
}

TEST(TreeView, InsertionPositions)
{
    cProbeForm form;
    auto tree = makeTree(form);
    // On 32-bit Windows these are TVI_ROOT, TVI_FIRST, TVI_LAST and TVI_SORT, so INSERT_BEFORE
    // puts an item ahead of all its siblings and INSERT_AFTER puts it behind them.
    EXPECT_EQ(0xFFFF0000u, reinterpret_cast<UINT_PTR>(cTreeView::INSERT_ROOT.GetHandle()));
    EXPECT_EQ(0xFFFF0001u, reinterpret_cast<UINT_PTR>(cTreeView::INSERT_BEFORE.GetHandle()));
    EXPECT_EQ(0xFFFF0002u, reinterpret_cast<UINT_PTR>(cTreeView::INSERT_AFTER.GetHandle()));
    EXPECT_EQ(0xFFFF0003u, reinterpret_cast<UINT_PTR>(cTreeView::INSERT_SORT.GetHandle()));
    EXPECT_EQ(nullptr, cTreeView::INSERT_ROOT.GetTreeView());

    cTreeItem root = tree->InsertItem("root", cTreeView::INSERT_ROOT, cTreeView::INSERT_AFTER);
    ASSERT_TRUE(root.IsValid());
    EXPECT_EQ(tree.get(), root.GetTreeView());
    cTreeItem m = tree->InsertItem("m", root, cTreeView::INSERT_AFTER);
    // The children grow from m to m z, then a m z, and last a m n z, because n is placed right
    // after m.
    tree->InsertItem("z", root, cTreeView::INSERT_SORT);
    tree->InsertItem("a", root, cTreeView::INSERT_BEFORE);
    tree->InsertItem("n", root, m);
    EXPECT_EQ(5, tree->GetCount());

    std::vector<std::string> children;
    // The raw macros read the order from the control itself and not from the wrapper.
    HTREEITEM child = TreeView_GetChild(tree->GetHandle(), root.GetHandle());
    for (; child; child = TreeView_GetNextSibling(tree->GetHandle(), child))
        children.push_back(tree->GetItem(cTreeItem(child, tree.get())).GetReadPtr());
    EXPECT_EQ(std::vector<std::string>({"a", "m", "n", "z"}), children);

    cTreeItem invalid;
    EXPECT_EQ("Could not insert item into treeview", gMessageOf([&] {
                  tree->InsertItem("x", cTreeItem(reinterpret_cast<HTREEITEM>(0x1234), nullptr), invalid);
              }));
}

TEST(TreeView, RemovingTwiceFailsAndKeepsTheTree)
{
    cProbeForm form;
    auto tree = makeTree(form);
    cTreeItem keep = tree->InsertItem("keep", cTreeView::INSERT_ROOT, cTreeView::INSERT_AFTER);
    cTreeItem gone = tree->InsertItem("gone", cTreeView::INSERT_ROOT, cTreeView::INSERT_AFTER);
    tree->InsertItem("child of gone", gone, cTreeView::INSERT_AFTER);
    cEventRecorder removed;
    tree->GetRemoveItemHandler().Set(&removed, &cEventRecorder::OnItem);
    // RemoveItem invalidates the item passed to it, so the handle is kept aside for the search
    // below.
    HTREEITEM goneHandle = gone.GetHandle();

    tree->RemoveItem(gone);
    EXPECT_FALSE(gone.IsValid());
    EXPECT_EQ(1, tree->GetCount());
    ASSERT_EQ(2u, removed.m_Items.size()) << "the item and its child";
    EXPECT_NE(removed.m_Items.end(), std::find(removed.m_Items.begin(), removed.m_Items.end(), goneHandle));
    EXPECT_EQ(tree.get(), removed.m_Senders[0]);

    EXPECT_EQ("Could not delete item from listview", gMessageOf([&] { tree->RemoveItem(gone); }));
    EXPECT_EQ(1, tree->GetCount()) << "an invalid item never clears the tree";
    EXPECT_STREQ("keep", tree->GetItem(keep));

    tree->Clear();
    EXPECT_EQ(0, tree->GetCount());
}

TEST(TreeView, SelectionDataAndImages)
{
    cProbeForm form;
    auto tree = makeTree(form);
    cTreeItem first = tree->InsertItem("first", cTreeView::INSERT_ROOT, cTreeView::INSERT_AFTER);
    cTreeItem second = tree->InsertItem("second", cTreeView::INSERT_ROOT, cTreeView::INSERT_AFTER);
    EXPECT_FALSE(tree->GetSelectedItem().IsValid());
    cEventRecorder selections;
    tree->GetSelectionChangedHandler().Set(&selections, &cEventRecorder::OnItem);

    tree->SelectItem(second);
    EXPECT_EQ(second.GetHandle(), tree->GetSelectedItem().GetHandle());
    EXPECT_TRUE(tree->IsItemSelected(second));
    EXPECT_FALSE(tree->IsItemSelected(first));
    ASSERT_EQ(1u, selections.m_Items.size());
    EXPECT_EQ(second.GetHandle(), selections.m_Items[0]);
    // The tree consumes the selection notification, so it does not reach the form's OnNotify.
    EXPECT_TRUE(std::find(form.m_Notifications.begin(), form.m_Notifications.end(), TVN_SELCHANGEDA) ==
                form.m_Notifications.end());
    tree->Deselect();
    EXPECT_FALSE(tree->GetSelectedItem().IsValid());

    tree->SetItemData(first, 0xC0FFEE);
    EXPECT_EQ(0xC0FFEEul, tree->GetItemData(first));
    cImageList images(16, 16);
    tree->SetImageList(images);
    EXPECT_EQ(reinterpret_cast<LRESULT>(images.GetHandle()),
              SendMessageA(tree->GetHandle(), TVM_GETIMAGELIST, TVSIL_NORMAL, 0));
    tree->SetItemImage(first, 3);
    EXPECT_EQ(3, tree->GetItemImage(first));
    // The raw query shows that SetItemImage also sets the selected image, so the item keeps its
    // icon when it is selected.
    TVITEMA record = {};
    record.mask = TVIF_SELECTEDIMAGE;
    record.hItem = first.GetHandle();
    SendMessageA(tree->GetHandle(), TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&record));
    EXPECT_EQ(3, record.iSelectedImage);

    cTreeItem removed = second;
    tree->RemoveItem(removed);
    EXPECT_EQ("Could not retrieve treeview item value", gMessageOf([&] { tree->GetItemData(removed); }));
    EXPECT_EQ("Could not set treeview item value", gMessageOf([&] { tree->SetItemData(removed, 1); }));
    EXPECT_EQ("Could not set treeview item label", gMessageOf([&] { tree->SetItem(removed, "x"); }));
    // The image list was declared after the tree and is destroyed before it, so the tree is made
    // to let go of the list first.
    SendMessageA(tree->GetHandle(), TVM_SETIMAGELIST, TVSIL_NORMAL, 0);
}

TEST(TreeView, NotificationRoutes)
{
    cProbeForm form;
    auto tree = makeTree(form);
    // The number beside each code is the index of the event it must fire; -1 means that no event
    // fires and the form sees the notification.
    gCheckNotifyRoutes(form, *tree, {&tree->GetSetFocusHandler(), &tree->GetKillFocusHandler()},
                       {{NM_SETFOCUS, 0}, {NM_KILLFOCUS, 1}, {NM_CLICK, -1}, {TVN_ITEMEXPANDEDA, -1}});
}
