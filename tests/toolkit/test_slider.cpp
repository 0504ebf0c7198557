/*
 * Drives a live trackbar through the slider class and checks range, position and selection, then
 * who hears about scrolling. Scroll messages go to the parent form, which hands those carrying the
 * slider's handle back to the slider, and the slider answers with its OnChanged event. Scrolls
 * without a control handle end in the form's own handlers.
 */
#include "toolkit_support.h"
#include "win_slider.h"

#include <gtest/gtest.h>

TEST(Slider, RangePositionAndVisibility)
{
    cProbeForm form;
    cSlider slider;
    slider.SetChild(&form, 0);
    slider.Create(10, 10, 200, 30, 5, 50);
    EXPECT_FALSE(IsWindowVisible(slider.GetHandle())) << "hidden until Show";
    int min = -1, max = -1;
    slider.GetRange(min, max);
    EXPECT_EQ(5, min) << "the creation's range";
    EXPECT_EQ(50, max);
    slider.SetRange(0, 100);
    slider.GetRange(min, max);
    EXPECT_EQ(0, min);
    EXPECT_EQ(100, max);
    slider.SetPosition(42);
    EXPECT_EQ(42, slider.GetPosition());
    // The position is clamped to the range 0 to 100, so 500 reads back as 100.
    slider.SetPosition(500);
    EXPECT_EQ(100, slider.GetPosition());
    slider.SetSelectionRange(10, 20);
    int start = -1, end = -1;
    slider.GetSelectionRange(start, end);
    EXPECT_EQ(10, start);
    EXPECT_EQ(20, end);
    slider.Show();
    EXPECT_TRUE(IsWindowVisible(slider.GetHandle()));
}

TEST(Slider, EveryScrollMessageFiresOnChanged)
{
    cProbeForm form;
    cSlider slider;
    slider.SetChild(&form, 0);
    slider.Create(10, 10, 200, 30, 0, 10);
    slider.Show();
    cEventRecorder changes;
    slider.OnChanged().Set(&changes, &cEventRecorder::OnEvent);

    // A trackbar reports to its parent, so the messages go to the form with the slider's handle in
    // lParam.
    for (UINT message : {WM_HSCROLL, WM_VSCROLL, WM_HSCROLL})
        SendMessageA(form.GetHandle(), message, MAKEWPARAM(TB_LINEDOWN, 0),
                     reinterpret_cast<LPARAM>(slider.GetHandle()));
    EXPECT_EQ(3u, changes.m_Senders.size());
    EXPECT_TRUE(form.m_Scrolls.empty()) << "the parent's scroll handlers do not run for the slider";

    changes.m_Senders.clear();
    SendMessageA(slider.GetHandle(), WM_KEYDOWN, VK_RIGHT, 0);
    EXPECT_EQ(1, slider.GetPosition());
    EXPECT_FALSE(changes.m_Senders.empty()) << "moving the thumb fires";
    EXPECT_EQ(&slider, changes.m_Senders[0]);
    EXPECT_TRUE(form.m_Scrolls.empty());
}

TEST(Slider, ScrollsFromNoControlReachTheParent)
{
    cProbeForm form;
    SendMessageA(form.GetHandle(), WM_HSCROLL, MAKEWPARAM(SB_THUMBTRACK, 40000), 0);
    SendMessageA(form.GetHandle(), WM_VSCROLL, MAKEWPARAM(SB_PAGEDOWN, 7), 0);
    ASSERT_EQ(2u, form.m_Scrolls.size());
    EXPECT_EQ(std::make_pair(static_cast<int>(SB_THUMBTRACK), 40000), form.m_Scrolls[0]);
    // The form negates vertical scrolls, so SB_PAGEDOWN with position 7 is recorded as -3 and -7.
    EXPECT_EQ(std::make_pair(-static_cast<int>(SB_PAGEDOWN), -7), form.m_Scrolls[1]);
}
