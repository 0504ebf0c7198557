/*
 * Keeps a system image list from construction to destruction and fills it from cImage bitmaps.
 */
#include "win_imagelist.h"

#include "win_check.h"

QEL_DEFINE_CLASS(cImageList, cControl, "cImageList", 0, false)

cImageList::cImageList(int width, int height) : m_hImageList(ImageList_Create(width, height, ILC_COLOR24, 0, 0))
{
    QEL_WIN32_REQUIRE(m_hImageList);
}

cImageList::~cImageList()
{
    if (m_hImageList)
        ImageList_Destroy(m_hImageList);
}

int cImageList::Add(const cImage* image, const cImage* mask)
{
    if (!image)
        return -1;
    // The pixels are copied, so image may be destroyed afterwards. A bitmap 64 wide in a list of
    // width 16 adds four images and returns the first one's index.
    return ImageList_Add(m_hImageList, image->GetHandle(), mask ? mask->GetHandle() : nullptr);
}

int cImageList::GetLength()
{
    return ImageList_GetImageCount(m_hImageList);
}
