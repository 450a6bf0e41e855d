/*
 * A scrolling strip of sprite items. Setup creates the item layer and must come before AddItem,
 * which places each sprite one slot further along the axis and records it. Next and Previous call
 * StartScroll, which records a start and a target one slot away; each Tick then moves the layer
 * toward the target until it lands exactly on it. SetVisibleCount turns on paged mode, which
 * tracks FirstVisible from 1 and stops at the ends, and HitTest and GetRect use the visible window
 * at the origin from SetPos. Clear removes the sprites, and Setup is needed again before any more
 * items can be added.
 */
#include "game2/zvscrolllist.h"

#include "base/sprites/cvsprite.h"
#include "base/sprites/cvspritebase.h"
#include "modules/layers/2dsprite/cvlayer_sprites.h"

#include <algorithm>
#include <cmath>

namespace game2 {

namespace {
// Longer item names are cut to this many characters.
constexpr size_t kNameMax = 63;
}  // namespace

ZVScrollList::~ZVScrollList() { delete pItemLayer; }

void ZVScrollList::Setup(int spacing, double speedX, double speedY, int orientation, int steady, int itemWidth,
                         int itemHeight)
{
    // Calling Setup again reuses the existing layer and its sprites, but still resets the layer's
    // size to 0 x 0.
    if (!pItemLayer) pItemLayer = new CVLAYER_SPRITES;
    pItemLayer->SetSize(0, 0);
    Spacing = spacing;
    SpeedX = speedX;
    SpeedY = speedY;
    Orientation = orientation;
    Steady = steady ? 1 : 0;
    ItemWidth = itemWidth;
    ItemHeight = itemHeight;
    Ready = 1;
}

void ZVScrollList::SizeLayer()
{
    if (!pItemLayer) return;
    const int n = ShownCount;
    // For n items this gives n items plus the n-1 gaps between them; for example, 3 items 40 high
    // with spacing 5 give 3*40 + 2*5 = 130, and 0 items give 0. Negative results are clamped to 0
    // before the conversion to unsigned.
    auto along = [n, this](int size) { return n < 1 ? 0 : n * size + (n - 1) * Spacing; };
    if (Orientation == kVertical)
        pItemLayer->SetSize(static_cast<uint32_t>(std::max(ItemWidth, 0)),
                            static_cast<uint32_t>(std::max(along(ItemHeight), 0)));
    else if (Orientation == kHorizontal)
        pItemLayer->SetSize(static_cast<uint32_t>(std::max(along(ItemWidth), 0)),
                            static_cast<uint32_t>(std::max(ItemHeight, 0)));
}

bool ZVScrollList::AddItem(CVSPRITE* sprite, const char* name)
{
    if (!Ready || !pItemLayer || !sprite || (Orientation != kVertical && Orientation != kHorizontal)) return false;
    auto item = std::make_unique<ZVScrollItem>();
    item->pSprite = sprite;
    item->Name = std::string(name ? name : "").substr(0, kNameMax);
    // Index is the count before the push, so items are numbered from 0.
    item->Index = ItemCount();
    // The sprite goes ShownCount slots along, each slot being an item size plus the spacing; for
    // example, the third vertical item, 40 high with spacing 5, goes at y 90.
    if (Orientation == kVertical)
        pItemLayer->AddSprite(sprite, 0, (Spacing + ItemHeight) * ShownCount, 0, 0, HIT_BOX, 0);
    else
        pItemLayer->AddSprite(sprite, (Spacing + ItemWidth) * ShownCount, 0, 0, 0, HIT_BOX, 0);
    Items.push_back(std::move(item));
    ++ShownCount;
    return true;
}

int ZVScrollList::StartScroll(int direction)
{
    if (direction < kUp || direction > kLeft) return 1;
    // With VisibleCount at least the item count there is nothing to scroll; outside paged mode
    // VisibleCount stays 0, so any list with items can scroll.
    if (!pItemLayer || VisibleCount >= ItemCount()) return 0;
    const bool vertical = direction == kUp || direction == kDown;
    if (vertical != (Orientation == kVertical)) return 0;
    if (vertical) {
        // A scroll already running on this axis is not restarted, and a speed of 0 or less would
        // never reach the target.
        if (ScrollingUp || ScrollingDown || SpeedY <= 0) return 0;
        StartY = pItemLayer->PosY;
        TravelY = 0;
        if (direction == kUp) {
            ScrollingUp = 1;
            // Scrolling up moves the layer one slot toward smaller y; for example, from y 100 with
            // height 40 and spacing 5 the target is 55.
            TargetY = StartY - Spacing - ItemHeight;
        } else {
            ScrollingDown = 1;
            TargetY = StartY + Spacing + ItemHeight;
        }
    } else {
        if (ScrollingRight || ScrollingLeft || SpeedX <= 0) return 0;
        StartX = pItemLayer->PosX;
        TravelX = 0;
        if (direction == kRight) {
            ScrollingRight = 1;
            TargetX = StartX + Spacing + ItemWidth;
        } else {
            ScrollingLeft = 1;
            TargetX = StartX - Spacing - ItemWidth;
        }
    }
    return 1;
}

void ZVScrollList::Next()
{
    // The last page begins at item ItemCount - VisibleCount + 1; for example, with 10 items and 4
    // visible, Next stops once FirstVisible reaches 7.
    if (Paged && FirstVisible >= ItemCount() - VisibleCount + 1) return;
    const int started = StartScroll(Orientation == kVertical ? kUp : kLeft);
    // FirstVisible moves only when a scroll actually started, so a press during a running scroll
    // is not counted.
    if (Paged && started) ++FirstVisible;
}

void ZVScrollList::Previous()
{
    if (Paged && FirstVisible <= 1) return;
    const int started = StartScroll(Orientation == kVertical ? kDown : kRight);
    if (Paged && started) --FirstVisible;
}

// In steady mode the travel grows by speed every tick. In eased mode it grows by step, and step
// itself grows by speed, so with speed 2 the travel runs 0, 2, 6, 12, 20, 30, 42, 56. Against a
// distance of 45 the eighth tick ends exactly on the target. The travel is truncated to whole
// pixels, and step returns to 0 so the next eased scroll starts slowly again.
bool ZVScrollList::Slide(int32_t start, int32_t target, double& travel, double& step, double speed, int32_t& pos)
{
    const int32_t distance = std::abs(target - start);
    if (Steady) {
        travel += speed;
    } else {
        travel += step;
        step += speed;
    }
    const bool done = travel >= distance;
    const int32_t moved = done ? distance : static_cast<int32_t>(travel);
    pos = target >= start ? start + moved : start - moved;
    if (done) step = 0;
    return done;
}

void ZVScrollList::Tick()
{
    if (!pItemLayer) return;
    int32_t x = pItemLayer->PosX, y = pItemLayer->PosY;
    if (ScrollingUp || ScrollingDown) {
        // Only one axis moves per tick, and a vertical scroll is checked first. The position is
        // always start plus travel, so rounding never builds up.
        if (Slide(StartY, TargetY, TravelY, StepY, SpeedY, y)) ScrollingUp = ScrollingDown = 0;
    } else if (ScrollingRight || ScrollingLeft) {
        if (Slide(StartX, TargetX, TravelX, StepX, SpeedX, x)) ScrollingRight = ScrollingLeft = 0;
    } else {
        // With no scroll running, the layer is neither moved nor invalidated.
        return;
    }
    pItemLayer->SetPos(x, y);
    pItemLayer->Invalidate();
}

ZVScrollItem* ZVScrollList::HitTest(int x, int y)
{
    if (!pItemLayer || Scrolling()) return nullptr;
    // The point must fall inside the visible window. It is then made relative to the layer's
    // position before the sprites are tested, and the first item hit in list order wins.
    const RECT r = GetRect();
    if (x < r.left || x >= r.right || y < r.top || y >= r.bottom) return nullptr;
    for (const auto& item : Items)
        if (item->pSprite->HitTest(x - pItemLayer->PosX, y - pItemLayer->PosY, 0, 0)) return item.get();
    return nullptr;
}

void ZVScrollList::RemoveItem(int n)
{
    if (n < 1 || n > ItemCount()) return;
    const size_t at = static_cast<size_t>(n - 1);
    CVSPRITE* removed = Items[at]->pSprite;
    // Each later sprite takes the position of the one before it, carrying the freed slot down the
    // list; with items at y 0, 45 and 90, removing the first moves the others to 0 and 45. Index
    // drops by one, so numbering still starts at 0.
    int32_t px = removed->PosX, py = removed->PosY, pz = removed->PosZ;
    for (size_t k = at + 1; k < Items.size(); ++k) {
        CVSPRITE* sprite = Items[k]->pSprite;
        const int32_t ox = sprite->PosX, oy = sprite->PosY, oz = sprite->PosZ;
        sprite->SetPos(px, py, pz);
        px = ox;
        py = oy;
        pz = oz;
        --Items[k]->Index;
    }
    pItemLayer->DeleteSprite(removed);
    Items.erase(Items.begin() + static_cast<std::ptrdiff_t>(at));
    if (ShownCount > 0) --ShownCount;
}

void ZVScrollList::SetVisibleCount(int n)
{
    VisibleCount = n;
    // Setting a visible count turns paged mode on; this method never turns it off.
    Paged = 1;
}

void ZVScrollList::SetPos(int x, int y)
{
    // The origin is kept so that Clear and Rewind can move the layer back and GetRect can place
    // the window.
    if (pItemLayer) pItemLayer->SetPos(x, y);
    OriginX = x;
    OriginY = y;
}

RECT ZVScrollList::GetRect() const
{
    if (Orientation == kVertical)
        return RECT{OriginX, OriginY, OriginX + ItemWidth, (ItemHeight + Spacing) * VisibleCount + OriginY};
    return RECT{OriginX, OriginY, (ItemWidth + Spacing) * VisibleCount + OriginX, OriginY + ItemHeight};
}

void ZVScrollList::Clear()
{
    if (!Items.empty() && pItemLayer) {
        for (const auto& item : Items) pItemLayer->DeleteSprite(item->pSprite);
        Items.clear();
    }
    if (pItemLayer) pItemLayer->SetPos(OriginX, OriginY);
    FirstVisible = 1;
    ShownCount = 0;
    // With Ready at 0, AddItem refuses until Setup runs again. The layer, its size, VisibleCount
    // and Paged are all kept.
    Ready = 0;
}

void ZVScrollList::Rewind()
{
    // Rewind leaves the scrolling flags alone, so a running scroll carries on from its recorded
    // start.
    if (pItemLayer) pItemLayer->SetPos(OriginX, OriginY);
    FirstVisible = 1;
}

}  // namespace game2
