// The scrolling list: item placement in both orientations, the layer's size, the
// eased and steady slides ending on their targets, the refused scrolls, paging,
// the hit test, removing items, Clear and Rewind.
#include "game2/zvscrolllist.h"
#include "tests/game2/game2test.h"

#include "base/sprites/cvsprite.h"
#include "base/sprites/cvspritebase.h"
#include "modules/layers/2dsprite/cvlayer_sprites.h"

#include <vector>

namespace {

using game2::ZVScrollList;

// Item size and gap. One slot along an axis is size plus gap: 20 + 4 = 24 vertically and 40 + 4 =
// 44 horizontally. The expected positions, rectangles and layer sizes below are sums and multiples
// of these.
constexpr int kItemW = 40, kItemH = 20, kSpacing = 4;

// Gives every test a fresh list on top of the Game2Test environment. Tests that loop over cases
// replace the list, so one case's items and scroll position don't carry into the next.
class ScrollList : public g2test::Game2Test {
protected:
    std::unique_ptr<ZVScrollList> list;

    void SetUp() override
    {
        Game2Test::SetUp();
        list = std::make_unique<ZVScrollList>();
    }
    void TearDown() override
    {
        // The list is destroyed before Game2Test::TearDown, so its layer and sprites go while the
        // base environment still stands.
        list.reset();
        Game2Test::TearDown();
    }
    // Makes a blank 40 by 20 sprite on the heap. AddItem takes it over when it accepts it, but a
    // refused sprite stays with the caller, which is why the refusal test holds it in a unique_ptr
    // and releases it only for an accepted add.
    static CVSPRITE* Item()
    {
        auto* sprite = new CVSPRITE;
        sprite->CreateBlank(kItemW, kItemH);
        return sprite;
    }
    // Setup's arguments run gap, X speed, Y speed, orientation, steady flag, item width, item
    // height, and the items are named item0, item1 and so on. An ASSERT inside this void helper
    // returns only from the helper, so after a refused add the calling test goes on with fewer
    // items and fails on its own checks.
    void Make(int orientation, int count, int steady = 0, double speedX = 3, double speedY = 2)
    {
        list->Setup(kSpacing, speedX, speedY, orientation, steady, kItemW, kItemH);
        for (int i = 0; i < count; ++i) ASSERT_TRUE(list->AddItem(Item(), ("item" + std::to_string(i)).c_str()));
    }
    // A slide moves the item layer, not the items, so the scroll position is read from the layer's
    // PosX or PosY.
    int LayerX() const { return list->pItemLayer->PosX; }
    int LayerY() const { return list->pItemLayer->PosY; }
    // Ticks until the scroll ends (at most 100 ticks); answers the positions after each tick.
    std::vector<int> Run(bool vertical)
    {
        std::vector<int> positions;
        // The 100-tick bound makes a scroll that never ends fail on its positions instead of
        // hanging the test. A list that isn't scrolling gives an empty vector.
        for (int t = 0; t < 100 && list->Scrolling(); ++t) {
            list->Tick();
            positions.push_back(vertical ? LayerY() : LayerX());
        }
        return positions;
    }
};

// Item i sits i slots from the origin along the list's axis, at i*24 down or i*44 across, with
// depth 0 and HIT_BOX set, and is also the layer's i-th sprite. FirstVisible counts from 1 and is
// 1 even before Setup.
TEST_F(ScrollList, PlacesItemsAlongItsAxis)
{
    struct Case {
        int orientation;
        std::vector<std::pair<int, int>> places;
    };
    const Case cases[] = {
        {ZVScrollList::kVertical, {{0, 0}, {0, 24}, {0, 48}}},
        {ZVScrollList::kHorizontal, {{0, 0}, {44, 0}, {88, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.orientation);
        list = std::make_unique<ZVScrollList>();
        EXPECT_EQ(list->FirstVisible, 1);
        Make(c.orientation, 3);
        ASSERT_EQ(list->ItemCount(), 3);
        EXPECT_EQ(list->ShownCount, 3);
        for (int i = 0; i < 3; ++i) {
            const auto& item = *list->Items[static_cast<size_t>(i)];
            EXPECT_EQ(item.Index, i);
            EXPECT_EQ(item.Name, "item" + std::to_string(i));
            EXPECT_EQ(item.pSprite->PosX, c.places[static_cast<size_t>(i)].first);
            EXPECT_EQ(item.pSprite->PosY, c.places[static_cast<size_t>(i)].second);
            EXPECT_EQ(item.pSprite->PosZ, 0);
            EXPECT_TRUE(item.pSprite->Flags & HIT_BOX);
            EXPECT_EQ(list->pItemLayer->Sprites[i], item.pSprite);
        }
    }
}

// AddItem refuses a sprite before Setup and after a Setup with an orientation value the list
// doesn't take. Either way the item list, the shown count and the layer stay empty, and the sprite
// joins no layer.
TEST_F(ScrollList, RefusesItemsBeforeSetupAndForOtherOrientations)
{
    std::unique_ptr<CVSPRITE> sprite(Item());
    EXPECT_FALSE(list->AddItem(sprite.get(), "early"));
    list->Setup(kSpacing, 1, 1, 3, 0, kItemW, kItemH);
    EXPECT_FALSE(list->AddItem(sprite.get(), "diagonal"));
    EXPECT_EQ(list->ItemCount(), 0);
    EXPECT_EQ(list->ShownCount, 0);
    EXPECT_EQ(list->pItemLayer->Sprites.Count(), 0);
    EXPECT_EQ(sprite->pLayer, nullptr);
    // Names keep 63 characters.
    list->Setup(kSpacing, 1, 1, ZVScrollList::kVertical, 0, kItemW, kItemH);
    // A name longer than 63 characters is cut to its first 63.
    ASSERT_TRUE(list->AddItem(sprite.release(), std::string(80, 'n').c_str()));
    EXPECT_EQ(list->Items[0]->Name, std::string(63, 'n'));
}

// SizeX stays 0 until SizeLayer is called. Along the axis the size is the items plus the gaps
// between them: vertical 3 gives 3*20 + 2*4 = 68 and 0 gives 0, horizontal 3 gives 3*40 + 2*4 =
// 128. Across the axis the size is the item size.
TEST_F(ScrollList, SizesTheLayerToItsItemsAndGaps)
{
    struct Case {
        int orientation, count;
        uint32_t w, h;
    };
    const Case cases[] = {
        {ZVScrollList::kVertical, 0, kItemW, 0},   {ZVScrollList::kVertical, 1, kItemW, 20},
        {ZVScrollList::kVertical, 3, kItemW, 68},  {ZVScrollList::kHorizontal, 1, 40, kItemH},
        {ZVScrollList::kHorizontal, 3, 128, kItemH},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.orientation) + " x " + std::to_string(c.count));
        list = std::make_unique<ZVScrollList>();
        Make(c.orientation, c.count);
        EXPECT_EQ(list->pItemLayer->SizeX, 0u);
        list->SizeLayer();
        EXPECT_EQ(list->pItemLayer->SizeX, c.w);
        EXPECT_EQ(list->pItemLayer->SizeY, c.h);
    }
}

// Each scroll moves one slot, -24 up or -44 left. Steady mode moves the speed each tick with the
// position truncated: 10.5 gives 10, then 21, then 31.5 is held at 24. Eased mode moves 0 on the
// first tick and then a step growing by the speed, so speed 2 gives 0, -2, -6, -12, -20, and the
// next step to -30 is held at -24. A step that would pass the target ends exactly on it, as speed
// 100 does in one tick.
TEST_F(ScrollList, SlidesEasedOrSteadyEndingOnTheTarget)
{
    struct Case {
        const char* name;
        int orientation, steady;
        double speed;
        int direction;
        std::vector<int> positions;
    };
    const Case cases[] = {
        {"eased up", ZVScrollList::kVertical, 0, 2, ZVScrollList::kUp, {0, -2, -6, -12, -20, -24}},
        {"eased down", ZVScrollList::kVertical, 0, 2, ZVScrollList::kDown, {0, 2, 6, 12, 20, 24}},
        {"steady up", ZVScrollList::kVertical, 1, 5, ZVScrollList::kUp, {-5, -10, -15, -20, -24}},
        {"steady fraction", ZVScrollList::kVertical, 1, 10.5, ZVScrollList::kDown, {10, 21, 24}},
        {"eased left", ZVScrollList::kHorizontal, 0, 3, ZVScrollList::kLeft, {0, -3, -9, -18, -30, -44}},
        {"steady right", ZVScrollList::kHorizontal, 1, 11, ZVScrollList::kRight, {11, 22, 33, 44}},
        {"one step past", ZVScrollList::kHorizontal, 1, 100, ZVScrollList::kLeft, {-44}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        list = std::make_unique<ZVScrollList>();
        Make(c.orientation, 4, c.steady, c.speed, c.speed);
        list->SetVisibleCount(2);
        list->Paged = 0;
        ASSERT_EQ(list->StartScroll(c.direction), 1);
        const bool vertical = c.orientation == ZVScrollList::kVertical;
        EXPECT_EQ(Run(vertical), c.positions);
        // When a scroll ends, Scrolling turns false and both step values are back at 0.
        EXPECT_FALSE(list->Scrolling());
        EXPECT_EQ(list->StepX, 0);
        EXPECT_EQ(list->StepY, 0);
        // The next scroll starts from where this one ended.
        ASSERT_EQ(list->StartScroll(c.direction), 1);
        Run(vertical);
        EXPECT_EQ(vertical ? LayerY() : LayerX(), 2 * c.positions.back());
    }
}

TEST_F(ScrollList, RefusesScrollsThatCannotRun)
{
    Make(ZVScrollList::kVertical, 3);
    list->SetVisibleCount(3);
    // With every item visible StartScroll answers 0, and Next then leaves FirstVisible at 1.
    EXPECT_EQ(list->StartScroll(ZVScrollList::kUp), 0);  // every item visible
    list->Next();
    EXPECT_FALSE(list->Scrolling());
    EXPECT_EQ(list->FirstVisible, 1);

    list->SetVisibleCount(2);
    // A direction off the list's axis answers 0. An unknown direction value answers 1 yet starts
    // nothing. While the vertical axis already slides, a scroll the other way answers 0 and leaves
    // the target and the down flag as they were.
    EXPECT_EQ(list->StartScroll(ZVScrollList::kLeft), 0);   // the other axis
    EXPECT_EQ(list->StartScroll(ZVScrollList::kRight), 0);
    EXPECT_EQ(list->StartScroll(7), 1);                    // no direction: answered 1, nothing runs
    EXPECT_FALSE(list->Scrolling());
    ASSERT_EQ(list->StartScroll(ZVScrollList::kUp), 1);
    EXPECT_EQ(list->TargetY, -24);
    EXPECT_EQ(list->StartScroll(ZVScrollList::kDown), 0);  // the axis already scrolls
    EXPECT_EQ(list->TargetY, -24);
    EXPECT_EQ(list->ScrollingDown, 0u);

    // A speed of 0 or less on the axis never reaches a target: no scroll.
    for (double speed : {0.0, -2.0}) {
        list = std::make_unique<ZVScrollList>();
        // Only the X speed counts for a horizontal list: a Y speed of 5 doesn't let a zero or
        // negative X speed scroll, even in steady mode.
        Make(ZVScrollList::kHorizontal, 3, 1, speed, 5);
        EXPECT_EQ(list->StartScroll(ZVScrollList::kLeft), 0);
        EXPECT_FALSE(list->Scrolling());
    }
}

// Five items with three visible let FirstVisible run from 1 to 5 - 3 + 1 = 3, and SetVisibleCount
// sets Paged to 1. Each Next moves one slot, so after two real moves the layer stands at -2*24 =
// -48 and further Nexts change nothing.
TEST_F(ScrollList, PagesKeepFirstVisibleInBounds)
{
    Make(ZVScrollList::kVertical, 5);
    list->SetVisibleCount(3);
    EXPECT_EQ(list->Paged, 1u);
    const int expectedNext[] = {2, 3, 3, 3};
    for (int e : expectedNext) {
        list->Next();
        Run(true);
        EXPECT_EQ(list->FirstVisible, e);
    }
    EXPECT_EQ(LayerY(), -48);
    // A Previous while the list still slides does not count.
    list->Previous();
    EXPECT_EQ(list->FirstVisible, 2);
    list->Previous();
    EXPECT_EQ(list->FirstVisible, 2);
    Run(true);
    const int expectedPrevious[] = {1, 1};
    // Previous stops at 1, and the layer comes back to the origin 0.
    for (int e : expectedPrevious) {
        list->Previous();
        Run(true);
        EXPECT_EQ(list->FirstVisible, e);
    }
    EXPECT_EQ(LayerY(), 0);
}

// GetRect starts at the SetPos point. It is one item wide and the visible count times a slot high,
// 2*24 = 48, so bottom is 98; right and bottom lie outside the rectangle.
TEST_F(ScrollList, HitsItemsInsideItsRectangleWhenStill)
{
    Make(ZVScrollList::kVertical, 4);
    list->SetVisibleCount(2);
    list->SetPos(100, 50);
    const RECT r = list->GetRect();
    EXPECT_EQ(r.left, 100);
    EXPECT_EQ(r.top, 50);
    EXPECT_EQ(r.right, 140);
    EXPECT_EQ(r.bottom, 98);
    // Item 0 covers y 50 to 69, the gap from 70 to 73 hits nothing, and item 1 starts at 74.
    // Points on or past the right and bottom edges, or before the left and top, miss.
    struct Case {
        int x, y, item;  // -1: none
    };
    const Case cases[] = {
        {100, 50, 0}, {139, 69, 0}, {110, 71, -1}, {110, 74, 1}, {110, 93, 1},
        {99, 60, -1}, {140, 60, -1}, {110, 98, -1}, {110, 49, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        const game2::ZVScrollItem* hit = list->HitTest(c.x, c.y);
        if (c.item < 0)
            EXPECT_EQ(hit, nullptr);
        else
            EXPECT_EQ(hit, list->Items[static_cast<size_t>(c.item)].get());
    }
    // HitTest answers null while the list slides. Afterwards the layer is 24 higher, so y 60 is 34
    // into the layer and hits item 1 (24 to 43), and y 80 is 54 in and hits item 2 (48 to 67).
    list->Next();
    EXPECT_EQ(list->HitTest(110, 60), nullptr);  // sliding
    Run(true);
    EXPECT_EQ(list->HitTest(110, 60), list->Items[1].get());  // relative to the moved layer
    EXPECT_EQ(list->HitTest(110, 80), list->Items[2].get());

    // The rectangle uses the visible count, not the item count. This row holds no items, yet it
    // spans 3 slots, 10 + 132 = 142 across, and one item high, 20 + 20 = 40.
    ZVScrollList row;
    row.Setup(kSpacing, 1, 1, ZVScrollList::kHorizontal, 0, kItemW, kItemH);
    row.SetVisibleCount(3);
    row.SetPos(10, 20);
    const RECT rr = row.GetRect();
    EXPECT_EQ(rr.right, 10 + 3 * 44);
    EXPECT_EQ(rr.bottom, 40);
}

// RemoveItem takes a number counted from 1, so RemoveItem(2) removes Items[1]. The sprite leaves
// the layer, and the items after it move one slot back and are renumbered.
TEST_F(ScrollList, RemovingAnItemClosesTheGap)
{
    for (int orientation : {ZVScrollList::kVertical, ZVScrollList::kHorizontal}) {
        SCOPED_TRACE(orientation);
        list = std::make_unique<ZVScrollList>();
        Make(orientation, 4);
        CVSPRITE* third = list->Items[2]->pSprite;
        CVSPRITE* fourth = list->Items[3]->pSprite;
        list->RemoveItem(2);
        ASSERT_EQ(list->ItemCount(), 3);
        EXPECT_EQ(list->pItemLayer->Sprites.Count(), 3);
        EXPECT_EQ(list->Items[1]->pSprite, third);
        EXPECT_EQ(list->Items[1]->Index, 1);
        EXPECT_EQ(list->Items[2]->Index, 2);
        const int place = orientation == ZVScrollList::kVertical ? 24 : 44;
        EXPECT_EQ(orientation == ZVScrollList::kVertical ? third->PosY : third->PosX, place);
        EXPECT_EQ(orientation == ZVScrollList::kVertical ? fourth->PosY : fourth->PosX, 2 * place);
        // A new item goes after the last one, with no gap.
        CVSPRITE* added = Item();
        ASSERT_TRUE(list->AddItem(added, "new"));
        EXPECT_EQ(orientation == ZVScrollList::kVertical ? added->PosY : added->PosX, 3 * place);
        // With four items, 0, -1 and 5 lie outside 1 to 4 and remove nothing, while 4 removes the
        // last item.
        for (int n : {0, -1, 5}) {
            list->RemoveItem(n);
            EXPECT_EQ(list->ItemCount(), 4);
        }
        list->RemoveItem(4);
        ASSERT_EQ(list->ItemCount(), 3);
        // Removing the first item moves the old third item to the origin.
        list->RemoveItem(1);
        EXPECT_EQ(list->Items[0]->pSprite, third);
        EXPECT_EQ(third->PosX, 0);
        EXPECT_EQ(third->PosY, 0);
    }
}

TEST_F(ScrollList, ClearAndRewindReturnToTheOrigin)
{
    Make(ZVScrollList::kHorizontal, 4);
    list->SetVisibleCount(2);
    list->SetPos(30, 60);
    list->Next();
    Run(false);
    EXPECT_EQ(LayerX(), 30 - 44);
    EXPECT_EQ(list->FirstVisible, 2);
    // Rewind puts the layer back at the SetPos point and FirstVisible back to 1, and keeps the
    // items.
    list->Rewind();
    EXPECT_EQ(LayerX(), 30);
    EXPECT_EQ(LayerY(), 60);
    EXPECT_EQ(list->FirstVisible, 1);
    EXPECT_EQ(list->ItemCount(), 4);

    list->Next();
    Run(false);
    // Clear drops every item and layer sprite, puts the layer at its SetPos point and clears
    // Ready, so AddItem is refused until Setup runs again.
    list->Clear();
    EXPECT_EQ(list->ItemCount(), 0);
    EXPECT_EQ(list->pItemLayer->Sprites.Count(), 0);
    EXPECT_EQ(LayerX(), 30);
    EXPECT_EQ(list->FirstVisible, 1);
    EXPECT_EQ(list->ShownCount, 0);
    EXPECT_EQ(list->Ready, 0u);
    std::unique_ptr<CVSPRITE> sprite(Item());
    EXPECT_FALSE(list->AddItem(sprite.get(), "after clear"));
    // Setup again uses the same layer.
    CVLAYER_SPRITES* layer = list->pItemLayer;
    // A second Setup keeps the existing layer, and placement starts again at 0.
    list->Setup(kSpacing, 1, 1, ZVScrollList::kHorizontal, 0, kItemW, kItemH);
    EXPECT_EQ(list->pItemLayer, layer);
    ASSERT_TRUE(list->AddItem(sprite.release(), "again"));
    EXPECT_EQ(list->Items[0]->pSprite->PosX, 0);
}

}  // namespace
