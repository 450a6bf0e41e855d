/*
 * Tests the widget base class through ProbeWidget, with no page set. Layout places a widget from
 * Align, X, Y, its margins and the layer size, then moves the running y past it. Init must run
 * exactly once before Layout. Hit uses the placed rectangle less its left column and top row.
 */
#include "modules/layers/2dsprite/cvlayer_sprites.h"
#include "tests/modules/ui/probewidget.h"
#include "tests/support/testsupport.h"

#include <gtest/gtest.h>

namespace {

using dmtest::ProbeWidget;

// Widget settings, the running y before Layout, then the expected corner and the running y after
// it.
struct LayoutCase {
    int align, x, y, sizeX, sizeY, noHeight;
    int runningY;
    int placedX, placedY, nextY;
};

class WidgetLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(WidgetLayout, PlacesByAlignMarginsAndLayerSize)
{
    const LayoutCase& c = GetParam();
    CVLAYER_SPRITES layer;
    layer.SizeX = 480;
    layer.SizeY = 272;
    ProbeWidget widget(nullptr);
    widget.Init();
    widget.Align = c.align;
    widget.X = c.x;
    widget.Y = c.y;
    widget.SizeX = c.sizeX;
    widget.SizeY = c.sizeY;
    widget.NoHeight = c.noHeight;
    int y = c.runningY;
    widget.Layout(&layer, y);
    EXPECT_EQ(widget.PlacedX, c.placedX);
    EXPECT_EQ(widget.PlacedY, c.placedY);
    EXPECT_EQ(y, c.nextY);
}

// With the default margins of 5 at the sides and 1 above and below, a widget without Y lands 1
// below the running y, and y grows by the height plus both margins: from 20 to 21, then 21 + 10 +
// 1 = 32. Right-aligned: 480 - 5 - 100 = 375. An own Y of -30 gives 272 - 30 = 242 and moves y to
// -30 + 12 = -18.
INSTANTIATE_TEST_SUITE_P(
    Cases, WidgetLayout,
    ::testing::Values(
        // Centred without X on a 480-pixel layer: 5 + (480 - 5 - 5 - 100) / 2.
        LayoutCase{2, -1, -1, 100, 10, 0, 20, 190, 21, 32},
        LayoutCase{1, -1, -1, 100, 10, 0, 0, 5, 1, 12},
        LayoutCase{4, -1, -1, 100, 10, 0, 0, 5, 1, 12},
        LayoutCase{3, -1, -1, 100, 10, 0, 0, 375, 1, 12},
        // A centred widget wider than the room: the halving truncates toward zero.
        LayoutCase{2, -1, -1, 601, 10, 0, 0, -60, 1, 12},
        // Own X by Align; a negative X counts from the right edge whatever the Align.
        LayoutCase{1, 40, -1, 100, 10, 0, 0, 40, 1, 12},
        LayoutCase{2, 240, -1, 101, 10, 0, 0, 190, 1, 12},
        LayoutCase{3, 240, -1, 100, 10, 0, 0, 140, 1, 12},
        LayoutCase{3, -20, -1, 100, 10, 0, 0, 460, 1, 12},
        LayoutCase{1, -20, -1, 100, 10, 0, 0, 460, 1, 12},
        // Own Y; a negative Y other than -1 counts from the bottom; y still grows.
        LayoutCase{1, -1, 50, 10, 10, 0, 50, 5, 50, 62},
        LayoutCase{1, -1, -30, 10, 10, 0, -30, 5, 242, -18},
        // NoHeight: the running y stays.
        LayoutCase{1, -1, -1, 10, 10, 1, 7, 5, 8, 7},
        // Extreme values wrap instead of overflowing.
        LayoutCase{3, INT32_MIN + 1, -1, 0, INT32_MAX, 0, INT32_MAX, static_cast<int32_t>(480u + 0x80000001u),
                   INT32_MIN, static_cast<int32_t>(0x7FFFFFFFu + 1u + 0x7FFFFFFFu + 1u)},
        LayoutCase{2, INT32_MAX, INT32_MIN, INT32_MIN, 1, 0, 0, static_cast<int32_t>(0x7FFFFFFFu + 0x40000000u),
                   static_cast<int32_t>(0x80000000u + 272u), 3}));

// Layout on a widget not yet inited is fatal with a report naming Inited; a second Init is fatal
// with !Inited.
TEST(WidgetLayout, NeedsAnInitedWidget)
{
    dmtest::ReportCapture reports;
    CVLAYER_SPRITES layer;
    ProbeWidget widget(nullptr);
    int y = 0;
    DM_EXPECT_FATAL(widget.Layout(&layer, y), 1);
    ASSERT_FALSE(reports.Boxes().empty());
    EXPECT_NE(reports.Boxes().back().text.find(L"\nInited\n"), std::wstring::npos);
    widget.Init();
    DM_EXPECT_FATAL(widget.Init(), 1);
    EXPECT_NE(reports.Boxes().back().text.find(L"!Inited"), std::wstring::npos);
}

// The widget covers x from 11 to 39 and y from 21 to 59: 10 and 40 miss, 20 and 60 miss. A widget
// of size 0 hits nothing, not even its own corner.
TEST(WidgetHit, LeftColumnAndTopRowDoNotCount)
{
    ProbeWidget widget(nullptr);
    widget.Place(10, 20, 30, 40);
    struct Point {
        int x, y;
        bool hit;
    };
    const Point points[] = {{10, 25, false}, {11, 25, true}, {39, 25, true}, {40, 25, false}, {20, 20, false},
                            {20, 21, true}, {20, 59, true}, {20, 60, false}, {11, 21, true}};
    for (const Point& p : points) EXPECT_EQ(widget.Hit(UiPackPoint(p.x, p.y)), p.hit) << p.x << "," << p.y;
    // The halves of the point are unsigned 16-bit: -1 is 65535.
    widget.Place(-100, -100, 70000, 70000);
    EXPECT_TRUE(widget.Hit(UiPackPoint(-1, -1)));
    widget.Place(0, 0, 0, 0);
    EXPECT_FALSE(widget.Hit(UiPackPoint(0, 0)));
}

// The 5 and 1 margins set here are the values the layout table above relies on.
TEST(WidgetBase, ConstructorDefaults)
{
    ProbeWidget widget(nullptr, UIKIND_SELECT, L"name");
    EXPECT_EQ(widget.Magic, UIOBJECT_MAGIC);
    EXPECT_EQ(widget.Name, L"name");
    EXPECT_EQ(widget.Align, 1);
    EXPECT_EQ(widget.MarginLeft, 5);
    EXPECT_EQ(widget.MarginTop, 1);
    EXPECT_EQ(widget.MarginRight, 5);
    EXPECT_EQ(widget.MarginBottom, 1);
    EXPECT_EQ(widget.X, -1);
    EXPECT_EQ(widget.Y, -1);
    EXPECT_EQ(widget.Enabled, 1);
    EXPECT_EQ(widget.Visible, 1);
    EXPECT_EQ(widget.KeyFocus, 1);
    EXPECT_EQ(widget.Inited, 0);
    EXPECT_EQ(widget.HasFocus, 0);
}

}  // namespace
