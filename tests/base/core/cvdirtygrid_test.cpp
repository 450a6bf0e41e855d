/*
 * Checks the dirty-rectangle grid. Init sizes the cells from the frame's right and bottom edges
 * and empties the row masks. MarkRect sets the bits of every cell a rectangle touches, and
 * GetRects turns the masks into rectangles cut to a clip. Each row is one 32-bit mask whose bit n
 * stands for column n, so a 480 x 272 frame with 16 x 10 cells is covered by 32 x 32 cells, or 512
 * x 320 pixels. The helpers copy the grid's state into plain vectors so that whole results can be
 * compared with EXPECT_EQ.
 */
#include "base/core/cvdirtygrid.h"

#include "tests/base/core/testrect.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using Rows = std::vector<std::pair<int, uint32_t>>;  // (row, mask) of the marked rows

// Builds a grid anchored at the origin and returns it by value, so each case works on its own
// grid.
CVDIRTYGRID MakeGrid(LONG right, LONG bottom)
{
    CVDIRTYGRID grid;
    grid.Init(RECT{0, 0, right, bottom});
    return grid;
}

// Lists only the nonzero rows, in row order, as (row, mask) pairs; a clean grid gives an empty
// list.
Rows MarkedRows(const CVDIRTYGRID& grid)
{
    Rows rows;
    for (int r = 0; r < CV_DIRTYGRID_CELLS; ++r)
        if (grid.Rows[r]) rows.emplace_back(r, grid.Rows[r]);
    return rows;
}

// Copies GetRects' output out of the engine list, whose indexing yields a pointer, keeping the
// order GetRects produced.
std::vector<RECT> Rects(const CVDIRTYGRID& grid, RECT clip)
{
    LISTOFV<RECT> list;
    grid.GetRects(list, clip);
    std::vector<RECT> out;
    for (int i = 0; i < list.Count(); ++i) out.push_back(*list[i]);
    return out;
}

TEST(DirtyGrid, CellSizesFollowRightAndBottomEdges)
{
    struct Case {
        RECT rect;
        int cellW, cellH;
    };
    // The expected sizes fit the edge divided over 32 cells and rounded up to an even number: 272
    // / 32 = 8.5 gives 10, 65 / 32 gives 4, and 1 gives 2. The rectangle starting at 100 still
    // gets 6, because its right edge of 164 counts, not its width. Empty and negative frames give
    // 0.
    const Case cases[] = {
        {{0, 0, 480, 272}, 16, 10},  {{0, 0, 480, 640}, 16, 20},   {{0, 0, 1, 1}, 2, 2},
        {{0, 0, 64, 64}, 2, 2},      {{0, 0, 65, 64}, 4, 2},       {{100, 100, 164, 164}, 6, 6},
        {{0, 0, 164, 164}, 6, 6},    {{0, 0, 0, 0}, 0, 0},         {{0, 0, -126, -1}, 0, 0},
    };
    for (const Case& c : cases) {
        CVDIRTYGRID grid;
        grid.Rows[7] = 0x1234;  // Init clears what was there
        grid.Init(c.rect);
        EXPECT_EQ(grid.CellWidth, c.cellW) << c.rect;
        EXPECT_EQ(grid.CellHeight, c.cellH) << c.rect;
        EXPECT_EQ(grid.IsClean(), 1);
    }
}

TEST(DirtyGrid, MarkRectTouchesCellsWithInclusiveEdges)
{
    // A cell index is the coordinate divided by the cell size, with the right and bottom edges
    // included. For example, (100, 50, 120, 60) gives columns 100/16 = 6 to 120/16 = 7, which is
    // bits 0xC0, and rows 5 to 6. (500, 300, 600, 400) gives column 31 and rows 30 to 31 once it
    // is cut to the last cell.
    struct Case {
        RECT rect;
        Rows marked;
    };
    // 480 x 272: cells of 16 x 10, the grid covers 512 x 320.
    const Case cases[] = {
        {{0, 0, 16, 10}, {{0, 0x3}, {1, 0x3}}},              // right/bottom on a boundary mark the next cell
        {{0, 0, 15, 9}, {{0, 0x1}}},
        {{100, 50, 120, 60}, {{5, 0xC0}, {6, 0xC0}}},
        {{-10, -10, 5, 5}, {{0, 0x1}}},                      // cut to the grid
        {{500, 300, 600, 400}, {{30, 0x80000000u}, {31, 0x80000000u}}},
        {{-50, -50, -1, -1}, {}},                            // entirely at negative coordinates
        {{10, 10, 10, 50}, {}},                              // zero width
        {{10, 10, 50, 10}, {}},                              // zero height
        {{512, 0, 600, 10}, {}},                             // beyond the grid
        {{0, 0, 1000, 1000}, {}},                            // filled below
    };
    for (const Case& c : cases) {
        CVDIRTYGRID grid = MakeGrid(480, 272);
        grid.MarkRect(c.rect);
        Rows expected = c.marked;
        // The whole-grid case is filled in here rather than in the table: all 32 rows with every
        // bit set.
        if (c.rect.right == 1000)
            for (int r = 0; r < 32; ++r) expected.emplace_back(r, 0xFFFFFFFFu);
        EXPECT_EQ(MarkedRows(grid), expected) << c.rect;
    }
}

TEST(DirtyGrid, GridWithoutCellSizeMarksNothing)
{
    // A zero frame gives a zero cell size, as in the table above. Marking then leaves the grid
    // clean, and GetRects returns nothing.
    CVDIRTYGRID grid = MakeGrid(0, 0);
    grid.MarkRect(RECT{0, 0, 100, 100});
    EXPECT_EQ(grid.IsClean(), 1);
    EXPECT_TRUE(Rects(grid, RECT{0, 0, 100, 100}).empty());
}

TEST(DirtyGrid, GetRectsBandsEqualRowsAndRuns)
{
    struct Case {
        const char* name;
        Rows rows;
        RECT clip;
        std::vector<RECT> expected;
    };
    const RECT frame{0, 0, 480, 272};
    // Equal masks in adjacent rows merge into one band, and each run of set bits becomes one
    // rectangle cut to the clip. For example, rows 3 and 4 with bits 1 and 2 give x 16..48, y
    // 30..50, then row 5 alone gives x 16..32, y 50..60. A cell wholly outside the clip still
    // yields an all-zero rectangle.
    const Case cases[] = {
        {"clean grid", {}, frame, {}},
        {"band then row", {{3, 0b110}, {4, 0b110}, {5, 0b010}}, frame, {{16, 30, 48, 50}, {16, 50, 32, 60}}},
        {"runs left to right", {{0, 0b1011}}, frame, {{0, 0, 32, 10}, {48, 0, 64, 10}}},
        {"equal rows apart are not merged", {{0, 1}, {2, 1}}, frame, {{0, 0, 16, 10}, {0, 20, 16, 30}}},
        {"cell outside the clip", {{0, 0x80000000u}}, frame, {{0, 0, 0, 0}}},
        {"bottom row cut away", {{31, 1}}, frame, {{0, 0, 0, 0}}},
        {"clip cuts a band", {{0, 0x7}, {1, 0x7}}, RECT{5, 3, 40, 100}, {{5, 3, 40, 20}}},
        {"last two rows form a band", {{30, 1}, {31, 1}}, RECT{0, 0, 512, 320}, {{0, 300, 16, 320}}},
    };
    for (const Case& c : cases) {
        CVDIRTYGRID grid = MakeGrid(480, 272);
        // The rows are set directly, bypassing MarkRect, so each case fixes the exact masks.
        for (auto [row, mask] : c.rows) grid.Rows[row] = mask;
        EXPECT_EQ(Rects(grid, c.clip), c.expected) << c.name;
    }
}

TEST(DirtyGrid, MarkAllYieldsOneRectangleCutToTheClip)
{
    CVDIRTYGRID grid = MakeGrid(480, 272);
    grid.MarkAll();
    // The marked grid spans 512 x 320, but the single rectangle is cut to the 480 x 272 clip.
    EXPECT_EQ(Rects(grid, RECT{0, 0, 480, 272}), (std::vector<RECT>{{0, 0, 480, 272}}));
    EXPECT_EQ(Rects(grid, RECT{0, 0, 480, 272}).size(), 1u);  // the grid is unchanged by GetRects
    // Area counts whole cells regardless of any clip: 32 x 32 cells of 16 x 10.
    EXPECT_EQ(grid.Area(), 512 * 320);
}

TEST(DirtyGrid, AlternatingRowsGiveTheMostRectangles)
{
    CVDIRTYGRID grid = MakeGrid(480, 272);
    // Alternate rows carry complementary masks, so no two neighbouring rows merge. Every row
    // splits into 16 single-cell runs: 32 rows x 16 = 512 rectangles.
    for (int r = 0; r < 32; ++r) grid.Rows[r] = (r % 2) ? 0xAAAAAAAAu : 0x55555555u;
    EXPECT_EQ(Rects(grid, RECT{0, 0, 512, 320}).size(), 32u * 16u);
}

TEST(DirtyGrid, ClearAreaAndRectEqual)
{
    CVDIRTYGRID grid = MakeGrid(480, 640);
    grid.MarkRect(RECT{0, 0, 16, 20});  // four cells of 16 x 20
    EXPECT_EQ(grid.IsClean(), 0);
    // With 16 x 20 cells, the included right and bottom edges reach column 1 and row 1, so 2 x 2
    // cells are marked and the area is 4 x 320 = 1280.
    EXPECT_EQ(grid.Area(), 4 * 16 * 20);
    grid.Clear();
    EXPECT_EQ(grid.IsClean(), 1);
    EXPECT_EQ(grid.Area(), 0);
    EXPECT_EQ(grid.CellWidth, 16);  // Clear keeps the cell size
    // CvRectEqual returns 1 or 0; a difference in the bottom edge alone already gives 0.
    EXPECT_EQ(CvRectEqual(RECT{1, 2, 3, 4}, RECT{1, 2, 3, 4}), 1);
    EXPECT_EQ(CvRectEqual(RECT{1, 2, 3, 4}, RECT{1, 2, 3, 5}), 0);
}

}  // namespace
