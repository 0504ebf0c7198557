/*
 * Loads stock system bitmaps to check how an image object holds its handle and how an image list
 * takes images. A load replaces the bitmap held before, and a failed load leaves the image empty.
 * Adding returns the new index, with or without a mask, while a null image gives -1.
 */
#include "toolkit_support.h"
#include "win_image.h"
#include "win_imagelist.h"

#include <gtest/gtest.h>

TEST(Image, LoadsASystemBitmap)
{
    cImage image;
    EXPECT_EQ(nullptr, image.GetHandle());
    image.LoadBitmapA(nullptr, kCheckBitmap);
    HBITMAP first = image.GetHandle();
    ASSERT_NE(nullptr, first);
    BITMAP info = {};
    ASSERT_TRUE(GetObjectA(first, sizeof info, &info));
    EXPECT_GT(info.bmWidth, 0);
    EXPECT_EQ(tSize<int>(0, 0), image.GetSize()) << "no dimension recorded for a loaded bitmap";

    image.LoadBitmapA(nullptr, kCloseBitmap);
    EXPECT_NE(nullptr, image.GetHandle());
    // GetObjectA returns 0 once a handle names no object, which is how the deletion shows.
    EXPECT_EQ(0, GetObjectA(first, sizeof info, &info)) << "the bitmap held before was deleted";

    // The old bitmap is not kept when a load fails.
    EXPECT_THROW(image.LoadBitmapA(GetModuleHandleA(nullptr), 4321), cException);
    EXPECT_EQ(nullptr, image.GetHandle());
}

TEST(ImageList, AddsImagesAndIgnoresNone)
{
    cImageList list(13, 13);
    ASSERT_NE(nullptr, list.GetHandle());
    EXPECT_EQ(-1, list.Add(nullptr, nullptr));
    EXPECT_EQ(0, list.GetLength()) << "the list is untouched";
    cImage image;
    image.LoadBitmapA(nullptr, kCheckBitmap);
    cImage mask;
    mask.LoadBitmapA(nullptr, kCheckBitmap);
    EXPECT_EQ(0, list.Add(&image, nullptr));
    EXPECT_EQ(1, list.Add(&image, &mask));
    EXPECT_EQ(2, list.GetLength());
    int width = 0, height = 0;
    ImageList_GetIconSize(list.GetHandle(), &width, &height);
    EXPECT_EQ(13, width);
    EXPECT_EQ(13, height);
}
