/*
 * Splits the screen pixels that a picture change reaches into bands of limited height and scales
 * them one by one. A caller takes part from Reach, asks Band for index 0, 1 and so on until it
 * gives false, and hands each band's rows to Scale.
 */
#include "pp_bandplan.h"

#include <algorithm>

cBandPlan::cBandPlan() : m_PictureWidth(0), m_PictureHeight(0), m_Rows(0) {}

cBandPlan::cBandPlan(const cPresentScale& layout, int pictureWidth, int pictureHeight, int bytesPerPixel)
    : m_Layout(layout), m_PictureWidth(pictureWidth), m_PictureHeight(pictureHeight), m_Rows(0)
{
    if (layout.IsEmpty() || bytesPerPixel < 1)
        return;
    int multiple = std::max(1, layout.GetMultiple());
    // Dividing and multiplying again rounds down: 1280 pixels of 4 bytes allow 51 rows, which
    // multiple 2 makes 50.
    int rows = kBandBytes / (layout.m_Width * bytesPerPixel) / multiple * multiple;
    // A row too wide for the budget gives 0 rows, raised here to one multiple.
    m_Rows = std::min(std::max(rows, multiple), layout.m_Height);
}

void cBandPlan::Reach(const int area[4], int part[4]) const
{
    int multiple = m_Layout.GetMultiple();
    // Whole multiples: only the changed pixels, each a square.
    if (multiple > 0)
    {
        for (int i = 0; i < 4; i++)
            part[i] = area[i] * multiple;
        return;
    }
    // Each screen pixel blends its neighbours: the screen pixels from two
    // picture pixels beyond the change on each side.
    m_Layout.ToArea(std::max(area[0] - 2, 0), std::max(area[1] - 2, 0), part[0], part[1]);
    m_Layout.ToArea(std::min(area[2] + 2, m_PictureWidth), std::min(area[3] + 2, m_PictureHeight), part[2], part[3]);
    // Takes the layout's offset off again, as the sharp branch never adds it; odd indexes are the
    // vertical edges.
    for (int i = 0; i < 4; i++)
        part[i] -= i % 2 ? m_Layout.m_Y : m_Layout.m_X;
}

bool cBandPlan::Band(const int part[4], int index, int rows[4]) const
{
    if (m_Rows < 1 || index < 0)
        return false;
    // Computed in 64 bits so that a large index cannot overflow. With 50 rows, a part from 0 to
    // 120 gives 0-50, 50-100 and 100-120; index 3 ends it.
    long long top = part[1] + static_cast<long long>(index) * m_Rows;
    if (top >= part[3])
        return false;
    rows[0] = part[0];
    rows[1] = static_cast<int>(top);
    rows[2] = part[2];
    rows[3] = static_cast<int>(std::min<long long>(top + m_Rows, part[3]));
    return true;
}

bool cBandPlan::Scale(const cBitmap& picture, const int area[4], const int rows[4], const cBitmap& band) const
{
    int multiple = m_Layout.GetMultiple();
    if (multiple > 0)
    {
        // The band's rows are whole picture rows.
        int width = area[2] - area[0], first = rows[1] / multiple, count = (rows[3] - rows[1]) / multiple;
        return gScaleSharp(picture.Crop(area[0], first, width, count),
                           band.Crop(rows[0], 0, width * multiple, count * multiple), multiple);
    }
    return gScaleSmoothRows(picture, m_Layout.m_Width, m_Layout.m_Height, band, rows[1], rows);
}
