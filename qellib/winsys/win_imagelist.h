// cImageList: a list of equally sized 24-bit images, shown by tree views; it
// owns the list.
#pragma once

#include "qel_api.h"
#include "win_control.h"
#include "win_image.h"

#include <windows.h>

#include <commctrl.h>

class QELAPI cImageList : public cControl
{
    QEL_DECLARE_CLASS(cImageList)
public:
    cImageList(int width, int height);
    ~cImageList() override;
    // The list has one owner.
    cImageList(const cImageList&) = delete;
    cImageList& operator=(const cImageList&) = delete;

    // The new image's index; -1 for no image, leaving the list untouched.
    int Add(const cImage* image, const cImage* mask);
    int GetLength();
    HIMAGELIST GetHandle() const { return m_hImageList; }

protected:
    HIMAGELIST m_hImageList;
};
