// The dirty-rectangle grid: 32 x 32 cells, one 32-bit mask per row of cells,
// whose cell size follows the area it covers. Marking costs a few bit operations;
// GetRects turns the marks into a short list of rectangles (equal adjacent rows
// merged into bands, runs of marked cells into rectangles).
#pragma once

#include "base/libc/listof.h"
#include "platform/wintypes.h"

#include <cstdint>

constexpr int CV_DIRTYGRID_CELLS = 32;

// A plain value embedded in its owner (a screen, a window); it has no cell size
// until Init has run.
class CVDIRTYGRID {
public:
    int32_t CellWidth;
    int32_t CellHeight;
    uint32_t Rows[CV_DIRTYGRID_CELLS];  // Rows[r] bit c: cell (column c, row r) is dirty

    // Cell sizes from rect's right and bottom edges (left and top are ignored:
    // the grid is anchored at (0, 0)); every cell is cleared.
    void Init(const RECT& rect);
    void Clear();
    // Marks every cell that rect touches; a rect ending exactly on a cell boundary
    // also marks the next cell (marking only ever errs towards more repainting).
    void MarkRect(const RECT& rect);
    void MarkAll();
    // Appends the dirty area as rectangles clipped to clip: bands top to bottom,
    // runs left to right; a rectangle that misses clip is appended as (0, 0, 0, 0).
    void GetRects(LISTOFV<RECT>& list, const RECT& clip) const;
    int IsClean() const;
    // The dirty area in pixels, counted by whole cells.
    int Area() const;
};

// 1 when the four edges are equal.
int CvRectEqual(RECT a, RECT b);

// Intersection of a and b into out (right and bottom exclusive). An empty
// intersection sets out to (0, 0, 0, 0) and answers 0; else 1.
int CvIntersectRect(RECT* out, const RECT& a, const RECT& b);
