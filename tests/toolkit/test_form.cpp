/*
 * Checks a top-level form against the window the system really made: its placement, client size,
 * style bits, size limits and menu bar. Tests create a form, change it through its methods and
 * then compare the form's answers with one another or with direct Windows calls. Special numbers
 * run through the cases: as a position, -1 asks for the system's default and -2 centres the form,
 * while -1 in a size limit leaves that direction unlimited. The menu tests follow one handle past
 * the life of the objects around it to show who destroys it.
 */
#include "toolkit_support.h"
#include "win_form.h"

#include <gtest/gtest.h>

namespace
{
// Sends the query that Windows sends before sizing a window, with each tracking field preset to
// -7. A field that still holds -7 afterwards was left alone by the form; -7 is used because -1
// already means "no limit".
MINMAXINFO askLimits(cForm& form)
{
    MINMAXINFO info = {};
    info.ptMinTrackSize = {-7, -7};
    info.ptMaxTrackSize = {-7, -7};
    SendMessageA(form.GetHandle(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    return info;
}
} // namespace

TEST(Form, PlacesAndSizesTheClientArea)
{
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    const struct
    {
        int m_X, m_Y;
        bool m_Resizable;
        int m_WantX, m_WantY;
        unsigned long m_Style;
    } cases[] = {
        {-2, -2, false, (screenWidth - 640) / 2, (screenHeight - 480) / 2, 0x10CA0000},
        {-2, -2, true, (screenWidth - 640) / 2, (screenHeight - 480) / 2, 0x10CF0000},
        {30, 40, false, 30, 40, 0x10CA0000},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.m_X << "," << c.m_Y << (c.m_Resizable ? " resizable" : " fixed"));
        cForm form;
        form.Create("place", c.m_X, c.m_Y, 640, 480, c.m_Resizable);
        tRect<int> outer = form.GetWindowRect();
        EXPECT_EQ(c.m_WantX, outer.GetLeft());
        EXPECT_EQ(c.m_WantY, outer.GetTop());
        EXPECT_EQ(tSize<int>(640, 480), form.GetClientRect().GetSize());
        const unsigned long resizing = WS_THICKFRAME | WS_MAXIMIZEBOX;
        // The mask keeps the wanted bits and the two resizing bits. A fixed form therefore fails
        // if it has a sizing frame or maximize box, while other bits added by the system are
        // ignored.
        EXPECT_EQ(c.m_Style, form.GetStyle() & (c.m_Style | resizing));
    }
}

TEST(Form, DefaultPositionIsTheSystems)
{
    // Where the system puts a window of the form's style that asks for the
    // default position, made just before the form.
    HWND reference = CreateWindowExA(0, "STATIC", "reference", 0x10CF0000, CW_USEDEFAULT, CW_USEDEFAULT, 300, 200,
                                     nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, reference);
    RECT want = {};
    GetWindowRect(reference, &want);
    // The rectangle has to be read before this, since the handle is no longer valid afterwards.
    DestroyWindow(reference);

    cForm form;
    form.Create("default", -1, -1, 200, 100, true);
    ASSERT_NE(nullptr, form.GetHandle());
    tRect<int> outer = form.GetWindowRect();
    EXPECT_NE(tPoint<int>(-1, -1), outer.GetTopLeft()) << "-1 is no position";
    EXPECT_EQ(tPoint<int>(want.left, want.top), outer.GetTopLeft());
    EXPECT_EQ(tSize<int>(200, 100), form.GetClientRect().GetSize());
}

// The limits are kept in order per direction and by clamping the newer value: a maximum of 800 by
// 600 over a minimum of 1000 by 200 becomes 1000 by 600. No window is needed for this.
TEST(Form, MaximumCannotGoBelowMinimum)
{
    cForm form;
    EXPECT_EQ(tSize<int>(-1, -1), form.GetMinSize());
    EXPECT_EQ(tSize<int>(-1, -1), form.GetMaxSize());
    form.SetMinSize(tSize<int>(1000, 200));
    form.SetMaxSize(tSize<int>(800, 600));
    EXPECT_EQ(tSize<int>(1000, 600), form.GetMaxSize());
    // Both halves exceed the maximum of 1000 by 600, so both are cut down to it.
    form.SetMinSize(tSize<int>(1200, 700));
    EXPECT_EQ(tSize<int>(1000, 600), form.GetMinSize()) << "nor the minimum above the maximum";
}

TEST(Form, TrackingLimitsCopyTheSetHalves)
{
    cForm form;
    form.Create("limits", 10, 10, 300, 200, true);
    MINMAXINFO none = askLimits(form);
    EXPECT_EQ(-7, none.ptMinTrackSize.x);
    EXPECT_EQ(-7, none.ptMaxTrackSize.y);

    // Only the height has a minimum and only the width a maximum, so the other two fields must
    // come back as -7.
    form.SetMinSize(tSize<int>(-1, 150));
    form.SetMaxSize(tSize<int>(900, -1));
    MINMAXINFO some = askLimits(form);
    EXPECT_EQ(-7, some.ptMinTrackSize.x);
    EXPECT_EQ(150, some.ptMinTrackSize.y);
    EXPECT_EQ(900, some.ptMaxTrackSize.x);
    EXPECT_EQ(-7, some.ptMaxTrackSize.y);
}

TEST(Form, NewLimitsFitTheWindowAtOnce)
{
    const struct
    {
        const char* m_Name;
        tSize<int> m_Min, m_Max;
        tSize<int> m_Want;
    } cases[] = {
        {"within the limits", {100, 100}, {900, 700}, {400, 300}},
        {"narrower than the minimum", {500, 100}, {-1, -1}, {500, 300}},
        {"lower than the minimum", {300, 350}, {-1, -1}, {400, 350}},
        {"smaller both ways", {450, 320}, {-1, -1}, {450, 320}},
        {"larger than the maximum", {-1, -1}, {350, 250}, {350, 250}},
        {"only wider than the maximum", {-1, -1}, {380, -1}, {380, 300}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_Name);
        cForm form;
        form.Create("fit", 20, 20, 100, 100, true);
        form.Resize(tSize<int>(400, 300));
        ASSERT_EQ(tSize<int>(400, 300), form.GetWindowRect().GetSize());
        // Remembered because fitting the size must leave the top left corner where it is.
        tPoint<int> corner = form.GetWindowRect().GetTopLeft();
        form.SetMinSize(c.m_Min);
        form.SetMaxSize(c.m_Max);
        EXPECT_EQ(c.m_Want, form.GetWindowRect().GetSize());
        EXPECT_EQ(corner, form.GetWindowRect().GetTopLeft());
    }
}

TEST(Form, MenuBarAndItsView)
{
    cForm form;
    form.Create("menu", 10, 10, 300, 200, true);
    // Declared outside the blocks so that the menu can still be looked up after the objects that
    // used it are gone.
    HMENU handle;
    {
        cMenu bar;
        bar.InsertItem(1, "&File", 0);
        handle = bar.GetHandle();
        form.SetMenu(bar);
        EXPECT_EQ(handle, GetMenu(form.GetHandle()));
        {
            // GetMenu gives an object that does not own the handle, so its end at the closing
            // brace must not destroy the menu.
            cMenu view = form.GetMenu();
            EXPECT_EQ(handle, view.GetHandle());
            EXPECT_TRUE(view.IsValid());
        }
        EXPECT_TRUE(IsMenu(handle)) << "the view leaves the menu bar alone";
        EXPECT_EQ(handle, GetMenu(form.GetHandle()));
        form.RedrawMenu();
    }
    EXPECT_TRUE(IsMenu(handle)) << "a menu bar in use outlives its object";
    form.Destroy();
    EXPECT_FALSE(IsMenu(handle)) << "the window takes its menu bar with it";
}

TEST(Form, RemovedMenuGoesWithItsObject)
{
    cForm form;
    form.Create("menu", 10, 10, 300, 200, true);
    HMENU handle;
    {
        cMenu bar;
        handle = bar.GetHandle();
        form.SetMenu(bar);
        // Once removed, the menu no longer belongs to the window, so bar has to destroy it at the
        // end of the block.
        form.RemoveMenu();
        EXPECT_EQ(nullptr, GetMenu(form.GetHandle()));
        EXPECT_FALSE(form.GetMenu().IsValid());
    }
    EXPECT_FALSE(IsMenu(handle));
}

TEST(Form, RemovingTheMenuOfAChildFails)
{
    cForm form;
    form.Create("menu", 10, 10, 300, 200, true);
    cProbeButton child;
    child.SetChild(&form, 0);
    child.Create("child", 0, 0, 50, 20);
    cForm childForm;
    // The form object only borrows the button's handle, to aim RemoveMenu at a child window. The
    // handle is cleared below because the window still belongs to child.
    childForm.SetHandle(child.GetHandle());
    EXPECT_EQ("Could not remove menu from form", gMessageOf([&] { childForm.RemoveMenu(); }))
        << "child windows have no menu bar";
    childForm.SetHandle(nullptr);
}

TEST(Form, SystemMenuStyle)
{
    cForm form;
    form.Create("sys", 10, 10, 200, 100, true);
    form.DisableSystemMenu();
    EXPECT_EQ(0u, form.GetStyle() & WS_SYSMENU);
    form.EnableSystemMenu();
    EXPECT_NE(0u, form.GetStyle() & WS_SYSMENU);
}
