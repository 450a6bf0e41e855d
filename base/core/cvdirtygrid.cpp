#include "base/core/cvdirtygrid.h"

#include <algorithm>
#include <bit>
#include <cstdint>

int CvIntersectRect(RECT* out, const RECT& a, const RECT& b)
{
    RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
           std::min(a.bottom, b.bottom)};
    if (r.left >= r.right || r.top >= r.bottom) {
        *out = RECT{0, 0, 0, 0};
        return 0;
    }
    *out = r;
    return 1;
}

namespace {

// ((edge + 63) / 64) * 2, computed without overflow and kept small enough that
// 32 cells still fit in a signed 32-bit coordinate.
int32_t CellSize(int32_t edge)
{
    const int64_t size = ((int64_t{edge} + 63) / 64) * 2;
    return static_cast<int32_t>(std::min<int64_t>(size, INT32_MAX / CV_DIRTYGRID_CELLS));
}

}  // namespace

int CvRectEqual(RECT a, RECT b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

void CVDIRTYGRID::Init(const RECT& rect)
{
    CellWidth = CellSize(rect.right);
    CellHeight = CellSize(rect.bottom);
    Clear();
}

void CVDIRTYGRID::Clear()
{
    for (uint32_t& row : Rows) row = 0;
}

void CVDIRTYGRID::MarkRect(const RECT& rect)
{
    // The grid's last pixel is left out of the bounds, so that the intersection's
    // right and bottom edges, taken as inclusive, still address a cell of the grid.
    // A grid with cells of size 0 has empty bounds and is never divided by.
    const RECT bounds{0, 0, CV_DIRTYGRID_CELLS * CellWidth - 1, CV_DIRTYGRID_CELLS * CellHeight - 1};
    RECT r;
    if (!CvIntersectRect(&r, rect, bounds)) return;
    const int first = r.left / CellWidth;
    const int last = r.right / CellWidth;
    const uint32_t mask = static_cast<uint32_t>(((uint64_t{1} << (last + 1)) - 1) & ~((uint64_t{1} << first) - 1));
    for (int row = r.top / CellHeight; row <= r.bottom / CellHeight; ++row) Rows[row] |= mask;
}

void CVDIRTYGRID::MarkAll()
{
    for (uint32_t& row : Rows) row = 0xFFFFFFFFu;
}

void CVDIRTYGRID::GetRects(LISTOFV<RECT>& list, const RECT& clip) const
{
    int bandStart = -1;
    for (int i = 0; i < CV_DIRTYGRID_CELLS; ++i) {
        if (i < CV_DIRTYGRID_CELLS - 1 && Rows[i] == Rows[i + 1]) {
            if (bandStart < 0) bandStart = i;
            continue;
        }
        const int first = bandStart < 0 ? i : bandStart;
        const uint32_t mask = Rows[i];
        int j = 0;
        while (j < CV_DIRTYGRID_CELLS) {
            if (!(mask & (1u << j))) {
                ++j;
                continue;
            }
            int k = j;
            while (k < CV_DIRTYGRID_CELLS && (mask & (1u << k))) ++k;
            const RECT cells{j * CellWidth, first * CellHeight, k * CellWidth, (i + 1) * CellHeight};
            RECT clipped;
            CvIntersectRect(&clipped, cells, clip);
            list.Add(clipped);
            j = k;
        }
        bandStart = -1;
    }
}

int CVDIRTYGRID::IsClean() const
{
    for (uint32_t row : Rows)
        if (row) return 0;
    return 1;
}

int CVDIRTYGRID::Area() const
{
    int cells = 0;
    for (uint32_t row : Rows) cells += std::popcount(row);
    return CellWidth * CellHeight * cells;
}
