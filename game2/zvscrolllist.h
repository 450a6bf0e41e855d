// A row or column of sprite items in a sprite layer of its own, scrolled one item
// at a time with an eased (growing step) or steady slide, optionally in pages of a
// fixed number of visible items, with a hit test that answers the item under a
// point. No menu page makes one; it stands ready for the pages' lists.
#pragma once

#include "platform/wintypes.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CVLAYER_SPRITES;
class CVSPRITE;

namespace game2 {

struct ZVScrollItem {
    CVSPRITE* pSprite;  // owned by the list's layer
    std::string Name;   // at most 63 characters
    int32_t Index;      // from 0, in list order
};

class ZVScrollList {
public:
    // Scroll directions.
    static constexpr int kUp = 1, kRight = 2, kDown = 3, kLeft = 4;
    // Orientations.
    static constexpr int kVertical = 1, kHorizontal = 2;

    ZVScrollList() = default;
    // Deletes the layer with its sprites.
    virtual ~ZVScrollList();
    ZVScrollList(const ZVScrollList&) = delete;
    ZVScrollList& operator=(const ZVScrollList&) = delete;

    // Makes the item layer (size 0 x 0; kept when called again), stores the values, Ready 1.
    virtual void Setup(int spacing, double speedX, double speedY, int orientation, int steady, int itemWidth,
                       int itemHeight);
    // The layer's size: the items and the gaps between them along the axis, one
    // item across it.
    virtual void SizeLayer();
    // Takes the sprite into the layer at the next place along the axis (z 0, HIT_BOX)
    // and appends its record. Before Setup, or with an orientation other than 1 or 2,
    // the sprite is not taken and the answer is false.
    virtual bool AddItem(CVSPRITE* sprite, const char* name);
    // One item forward (up or left) / backward (down or right); in paged mode not
    // past the last page or the first item, and FirstVisible follows a started scroll.
    virtual void Next();
    virtual void Previous();
    // Moves each running scroll one tick toward its target, ending exactly on it.
    virtual void Tick();
    // The item under the window point, or null while scrolling or outside GetRect.
    virtual ZVScrollItem* HitTest(int x, int y);
    // Removes item n (from 1): the later items close the gap.
    virtual void RemoveItem(int n);

    // Starts a scroll in a direction; 0 without effect when every item is visible,
    // the direction is of the other axis, that axis already scrolls or its speed is
    // not above 0. Any other direction value answers 1.
    int StartScroll(int direction);

    void SetVisibleCount(int n);
    void SetPos(int x, int y);
    RECT GetRect() const;
    void Clear();
    void Rewind();
    int ItemCount() const { return static_cast<int>(Items.size()); }
    bool Scrolling() const { return ScrollingUp || ScrollingDown || ScrollingRight || ScrollingLeft; }

    std::vector<std::unique_ptr<ZVScrollItem>> Items;
    CVLAYER_SPRITES* pItemLayer = nullptr;
    uint32_t ScrollingUp = 0, ScrollingDown = 0, ScrollingRight = 0, ScrollingLeft = 0;
    uint32_t Steady = 0;
    int32_t Orientation = 0;
    int32_t OriginX = 0, OriginY = 0;
    double StepY = 0, SpeedY = 0;
    double StepX = 0, SpeedX = 0;
    int32_t TargetY = 0, TargetX = 0;
    int32_t Spacing = 0;
    int32_t ShownCount = 0;
    int32_t FirstVisible = 1;
    int32_t VisibleCount = 0;
    uint32_t Paged = 0;
    int32_t ItemWidth = 0, ItemHeight = 0;
    uint32_t Ready = 0;

private:
    // Where the running scroll on each axis started, and how far it has come.
    int32_t StartY = 0, StartX = 0;
    double TravelY = 0, TravelX = 0;
    // One tick of one axis; answers whether the scroll ended.
    bool Slide(int32_t start, int32_t target, double& travel, double& step, double speed, int32_t& pos);
};

}  // namespace game2
