// cImage: a bitmap loaded from a module's resources; it owns the bitmap.
#pragma once

#include "qel_api.h"
#include "win_control.h"
#include "win_geometry.h"

#include <windows.h>

class QELAPI cImage : public cControl
{
    QEL_DECLARE_CLASS(cImage)
public:
    cImage() : m_hBitmap(nullptr) {}
    ~cImage() override;
    // The bitmap has one owner.
    cImage(const cImage&) = delete;
    cImage& operator=(const cImage&) = delete;

    // Replaces the bitmap held with the bitmap resource (low 16 bits).
    void LoadBitmapA(HINSTANCE module, int resource);
    // The dimension recorded for the bitmap: 0 by 0 unless one was set.
    tSize<int> GetSize();
    HBITMAP GetHandle() const { return m_hBitmap; }

protected:
    HBITMAP m_hBitmap;
};
